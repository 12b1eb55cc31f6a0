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

   private:
      std::string m_path;
   };

} // namespace TestSupport
