/*
 * Writes a replacement file at a new path and then puts it in the place of the target path on
 * POSIX. Open creates or empties the new file, Write appends to it, and Finish flushes it to the
 * disk and closes it. MoveIntoPlace runs Finish itself, renames the new file over the target, and
 * flushes the folder so that the rename lasts. Once a failure is recorded in m_failed, Write and
 * Finish return false. CloseQuietly and RemoveNewFile take down a replacement that is given up.
 */
#include "base/FileReplacement.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Base::FileSystem
{
   namespace
   {
      std::string FolderOf(const std::string& path)
      {
         // The folder of a path, for flushing it: "/a/b" gives "/a", "/b" gives "/", and "b", with
         // no slash, gives the working folder ".".
         size_t slash = path.find_last_of('/');
         if (slash == std::string::npos)
            return ".";
         return slash == 0 ? "/" : path.substr(0, slash);
      }
   } // unnamed namespace

   FileReplacement::FileReplacement(const std::string& path, const std::string& newPath)
      : m_path(path),
      m_newPath(newPath)
   {
      Open();
   }

   void FileReplacement::Open()
   {
      m_file = ::open(m_newPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
      if (m_file < 0)
         Fail(stepWrite, static_cast<unsigned long>(errno));
      else
         m_created = true;
   }

   bool FileReplacement::Write(const void* bytes, size_t count)
   {
      if (m_failed)
         return false;
      const char* data = static_cast<const char*>(bytes);
      while (count > 0)
      {
         // write may take fewer bytes than asked, so the loop goes on from where it stopped; a
         // call interrupted by a signal is tried again.
         ssize_t written = ::write(m_file, data, count);
         if (written < 0 && errno == EINTR)
            continue;
         if (written < 0)
            return Fail(stepWrite, static_cast<unsigned long>(errno));
         // a disk that takes nothing more without a word is full
         if (written == 0)
            return Fail(stepWrite, ENOSPC);
         data += written;
         count -= static_cast<size_t>(written);
      }
      return true;
   }

   bool FileReplacement::Finish()
   {
      if (m_failed)
         return false;
      if (m_finished)
         return true;
      if (::fsync(m_file) != 0)
         return Fail(stepFlush, static_cast<unsigned long>(errno));
      // The descriptor is cleared before close, so CloseQuietly never closes it a second time,
      // even when close fails.
      int file = m_file;
      m_file = -1;
      // the descriptor is gone after an interrupted close as well
      if (::close(file) != 0 && errno != EINTR)
         return Fail(stepFlush, static_cast<unsigned long>(errno));
      m_finished = true;
      return true;
   }

   bool FileReplacement::MoveIntoPlace()
   {
      if (!Finish())
         return false;
      if (m_moved)
         return true;
      if (::rename(m_newPath.c_str(), m_path.c_str()) != 0)
         return Fail(stepMove, static_cast<unsigned long>(errno));
      m_moved = true;

      int folder = ::open(FolderOf(m_path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (folder < 0)
         return Fail(stepFlushFolder, static_cast<unsigned long>(errno));
      int result = ::fsync(folder);
      // errno is kept before close, as close may change it.
      int error = errno;
      ::close(folder);
      // a file system that keeps no folder data of its own to flush says EINVAL
      if (result != 0 && error != EINVAL)
         return Fail(stepFlushFolder, static_cast<unsigned long>(error));
      return true;
   }

   void FileReplacement::CloseQuietly()
   {
      if (m_file >= 0)
         ::close(m_file);
      m_file = -1;
   }

   void FileReplacement::RemoveNewFile()
   {
      if (m_created)
         ::unlink(m_newPath.c_str());
      m_created = false;
   }

   std::string SystemReason(unsigned long errorCode)
   {
      return std::strerror(static_cast<int>(errorCode));
   }

} // namespace Base::FileSystem
