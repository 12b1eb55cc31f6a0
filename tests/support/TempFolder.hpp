#pragma once

#include <string>
#include <vector>

namespace TestSupport
{
   /// A fresh folder below the system's temporary folder, removed with
   /// everything in it when the object goes away.
   class TempFolder
   {
   public:
      TempFolder();
      ~TempFolder();
      TempFolder(const TempFolder&) = delete;
      TempFolder& operator=(const TempFolder&) = delete;

      /// the folder with a trailing "/", ready to be used as a prefix
      const std::string& Path() const { return m_path; }

      /// writes a file below the folder, creating its parent folders; returns its full path
      std::string WriteFile(const std::string& relativeName, const std::string& content) const;
      std::string WriteFile(const std::string& relativeName, const std::vector<unsigned char>& content) const;

      /// makes a symbolic link below the folder to a folder below it; the
      /// system's reason when it can't (a system or file system without
      /// such links), else the empty text
      std::string LinkFolder(const std::string& relativeTarget, const std::string& relativeLink) const;

   private:
      std::string m_path;
   };

} // namespace TestSupport
