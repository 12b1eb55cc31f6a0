#pragma once
// A Lua source document window as the frame sees it: a debug window with the
// name of the file it shows. Lua windows are registered apart from the other
// debug windows and receive no notifications.

#include "DebugWindowBase.hpp"

#include <string>

class LuaSourceWindow : public DebugWindowBase
{
public:
   const std::wstring& GetFileName() const { return m_fileName; }
   void SetFileName(const std::wstring& fileName) { m_fileName = fileName; }

private:
   std::wstring m_fileName;
};
