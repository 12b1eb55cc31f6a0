#pragma once
// The path rules of file names that come from the host or from the user:
// "/" becomes "\", folders get a trailing backslash, absolute paths are
// canonicalised and relative ones can be made absolute against the process's
// current folder.

#include <string>

class FilePath
{
public:
   FilePath() = default;
   explicit FilePath(const std::wstring& path) { Set(path); }

   // applies the rules to a new path
   void Set(const std::wstring& path);
   const std::wstring& Get() const { return m_path; }

   // text up to and including the last backslash; empty without one
   std::wstring GetFolderPart() const;
   // a colon as second character, or a leading backslash
   bool IsFolderAbsolute() const;

   // a relative path gets the current folder in front and is canonicalised
   void MakeAbsolute();

   // true when a file or folder of this name exists
   bool Exists() const;

   // "." and ".." parts removed; false when the system cannot do it
   static bool Canonicalize(const std::wstring& path, std::wstring& canonical);

private:
   std::wstring m_path;
};
