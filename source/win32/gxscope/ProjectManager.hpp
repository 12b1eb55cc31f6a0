#pragma once
// The project the debugger works on: whether the host's game folder holds a
// project, and its name. The project file itself is not read.

#include <string>

class ProjectManager
{
public:
   virtual ~ProjectManager() = default;

   void LoadProject(const std::wstring& projectFileName)
   {
      m_projectFileName = projectFileName;
      m_loaded = true;
   }

   bool IsProjectLoaded() const { return m_loaded; }
   const std::wstring& GetProjectName() const { return m_projectName; }
   const std::wstring& GetProjectFileName() const { return m_projectFileName; }

private:
   std::wstring m_projectName = L"Unknown";
   std::wstring m_projectFileName;
   bool m_loaded = false;
};
