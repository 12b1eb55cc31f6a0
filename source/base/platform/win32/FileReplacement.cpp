/*
 * Writes a replacement file at a new path and then moves it over the target path on Windows, in
 * the same steps as the POSIX version: Open creates the new file, Write appends, Finish flushes
 * and closes it, and MoveIntoPlace moves it over the target. Each path is kept both narrow and
 * wide, converted through the system's ANSI code page, and the wide form goes to the system calls.
 * Writing, flushing and moving go through the table of CurrentReplacementCalls, so that tests can
 * make them fail.
 */
#include "base/FileReplacement.hpp"
#include "base/platform/win32/ReplacementCalls.hpp"

#include <windows.h>

namespace Base::FileSystem
{
   namespace
   {
      std::wstring Widen(const std::string& text)
      {
         if (text.empty())
            return std::wstring();
         // The first call, without a buffer, gives the length the wide text needs; the second
         // fills a string of that length.
         int length = ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
         std::wstring wide(static_cast<size_t>(length), L'\0');
         ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
         return wide;
      }

      std::string Narrow(const std::wstring& text)
      {
         if (text.empty())
            return std::string();
         int length = ::WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
            nullptr, nullptr);
         std::string narrow(static_cast<size_t>(length), '\0');
         ::WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), narrow.data(), length,
            nullptr, nullptr);
         return narrow;
      }

      /// WriteFile takes a DWORD count
      const size_t c_maxWriteChunk = 1u << 30;
   } // unnamed namespace

   ReplacementCalls& CurrentReplacementCalls()
   {
      // Made on first use with the system's own calls; handing out a reference lets a test put
      // other calls in for the whole program.
      static ReplacementCalls s_calls;
      return s_calls;
   }

   FileReplacement::FileReplacement(const std::string& path, const std::string& newPath)
      : m_path(path),
      m_newPath(newPath),
      m_widePath(Widen(path)),
      m_wideNewPath(Widen(newPath))
   {
      Open();
   }

   FileReplacement::FileReplacement(const std::wstring& path, const std::wstring& newPath)
      : m_path(Narrow(path)),
      m_newPath(Narrow(newPath)),
      m_widePath(path),
      m_wideNewPath(newPath)
   {
      Open();
   }

   void FileReplacement::Open()
   {
      // CREATE_ALWAYS makes the file or empties an existing one; share mode 0 keeps other opens
      // out while it is written.
      HANDLE file = ::CreateFileW(m_wideNewPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
         FILE_ATTRIBUTE_NORMAL, nullptr);
      if (file == INVALID_HANDLE_VALUE)
         Fail(stepWrite, ::GetLastError());
      else
      {
         m_file = file;
         m_created = true;
      }
   }

   bool FileReplacement::Write(const void* bytes, size_t count)
   {
      if (m_failed)
         return false;
      const char* data = static_cast<const char*>(bytes);
      while (count > 0)
      {
         // A count larger than a DWORD holds is written in pieces of at most 1 GB, so 3 GB goes
         // out in three calls.
         DWORD chunk = static_cast<DWORD>(count < c_maxWriteChunk ? count : c_maxWriteChunk);
         DWORD written = 0;
         if (!CurrentReplacementCalls().writeFile(m_file, data, chunk, &written, nullptr))
            return Fail(stepWrite, ::GetLastError());
         // a disk that takes less than asked without a word is full
         if (written == 0)
            return Fail(stepWrite, ERROR_DISK_FULL);
         data += written;
         count -= written;
      }
      return true;
   }

   bool FileReplacement::Finish()
   {
      if (m_failed)
         return false;
      if (m_finished)
         return true;
      if (!CurrentReplacementCalls().flushFileBuffers(m_file))
         return Fail(stepFlush, ::GetLastError());
      HANDLE file = m_file;
      // The handle is cleared before CloseHandle, so CloseQuietly never closes it again, even when
      // closing fails.
      m_file = nullptr;
      if (!::CloseHandle(file))
         return Fail(stepFlush, ::GetLastError());
      m_finished = true;
      return true;
   }

   bool FileReplacement::MoveIntoPlace()
   {
      if (!Finish())
         return false;
      if (m_moved)
         return true;
      // writing through: the call returns once the new name is on the disk,
      // which takes the place of the folder's flush on POSIX
      if (!CurrentReplacementCalls().moveFileExW(m_wideNewPath.c_str(), m_widePath.c_str(),
         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
         return Fail(stepMove, ::GetLastError());
      m_moved = true;
      return true;
   }

   void FileReplacement::CloseQuietly()
   {
      if (m_file != nullptr)
         ::CloseHandle(m_file);
      m_file = nullptr;
   }

   void FileReplacement::RemoveNewFile()
   {
      // Only a file that Open made is deleted, and m_created is cleared so that a second call does
      // nothing.
      if (m_created)
         ::DeleteFileW(m_wideNewPath.c_str());
      m_created = false;
   }

   std::string SystemReason(unsigned long errorCode)
   {
      char* buffer = nullptr;
      DWORD length = ::FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
         FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, errorCode, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
      // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text itself, which is why
      // LocalFree follows; a code the system has no words for gives "error " and the code in
      // decimal.
      std::string text = length > 0 && buffer != nullptr ? std::string(buffer, length) : std::string();
      if (buffer != nullptr)
         ::LocalFree(buffer);
      // the system ends its words with a full stop and a line break
      while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.'))
         text.pop_back();
      return text.empty() ? "error " + std::to_string(errorCode) : text;
   }

} // namespace Base::FileSystem
