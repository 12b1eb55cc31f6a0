#pragma once
// The project the debugger works on: for now the name of the game's project
// file in the host's game folder, which is not read.

#include <string>

class ProjectManager
{
public:
   void LoadProject(const std::wstring& projectFileName) { m_projectFileName = projectFileName; }
   bool IsProjectLoaded() const { return !m_projectFileName.empty(); }
   const std::wstring& GetProjectFileName() const { return m_projectFileName; }

private:
   std::wstring m_projectFileName;
};
