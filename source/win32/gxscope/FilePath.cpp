/*
 * Normalises a path in Set: slashes become backslashes, a trailing backslash is added for existing
 * folders, and absolute paths are canonicalised. MakeAbsolute later puts the current folder in
 * front of a relative path. Canonicalize wraps the system call within its MAX_PATH limit.
 */
#include "FilePath.hpp"

#include <windows.h>
#include <shlwapi.h>
#include <algorithm>

void FilePath::Set(const std::wstring& path)
{
   m_path = path;
   // Slashes are replaced first, so that the backslash tests below and in GetFolderPart see every
   // separator. For example, "C:/game/data", where data is a folder, becomes "C:\game\data\".
   std::replace(m_path.begin(), m_path.end(), L'/', L'\\');

   if (!m_path.empty() && m_path.back() != L'\\')
   {
      // Only a folder that exists gets the backslash; a missing path is left as it is.
      DWORD attributes = ::GetFileAttributesW(m_path.c_str());
      if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
         m_path += L'\\';
   }

   if (IsFolderAbsolute())
   {
      std::wstring canonical;
      if (Canonicalize(m_path, canonical))
         m_path = canonical;
   }
}

std::wstring FilePath::GetFolderPart() const
{
   std::size_t pos = m_path.find_last_of(L'\\');
   if (pos == std::wstring::npos)
      return std::wstring();
   return m_path.substr(0, pos + 1);
}

bool FilePath::IsFolderAbsolute() const
{
   std::wstring folder = GetFolderPart();
   // A drive letter ("C:") or a leading backslash, which also covers "\\" network paths; an empty
   // path is relative.
   return (folder.size() >= 2 && folder[1] == L':') || (!folder.empty() && folder[0] == L'\\');
}

void FilePath::MakeAbsolute()
{
   if (IsFolderAbsolute())
      return;

   // The first call returns the size including the terminator. The second call returns the length
   // without it, so the resize drops the terminator.
   DWORD length = ::GetCurrentDirectoryW(0, nullptr);
   if (length == 0)
      return;

   std::wstring current(length, L'\0');
   length = ::GetCurrentDirectoryW(length, current.data());
   current.resize(length);
   if (!current.empty() && current.back() != L'\\')
      current += L'\\';

   std::wstring absolute = current + m_path;
   std::wstring canonical;
   // If canonicalising fails, the joined path is kept uncanonicalised.
   m_path = Canonicalize(absolute, canonical) ? canonical : absolute;
}

bool FilePath::Exists() const
{
   return !m_path.empty() && ::GetFileAttributesW(m_path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool FilePath::Canonicalize(const std::wstring& path, std::wstring& canonical)
{
   // the system call works on buffers of MAX_PATH characters; longer paths stay as they are
   if (path.size() >= MAX_PATH)
      return false;

   wchar_t buffer[MAX_PATH] = {};
   if (!::PathCanonicalizeW(buffer, path.c_str()))
      return false;

   canonical = buffer;
   return true;
}
