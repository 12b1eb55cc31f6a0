/*
 * The platform-independent part of FileReplacement: cleanup on destruction, recording of a
 * failure, and turning the failed step and the system's code into a message. The destructor and
 * Fail remove the new file only while it has not been moved into place, since after the move it is
 * the real file. ReplaceFileBytes shows the order of calls: Write, Finish, MoveIntoPlace, with an
 * Exception carrying the failure message when one of them returns false.
 */
#include "base/FileReplacement.hpp"
#include "base/Exception.hpp"

namespace Base::FileSystem
{
   // The steps that touch the system are in platform/*/FileReplacement.cpp;
   // what they share is here.

   FileReplacement::~FileReplacement()
   {
      if (!m_moved)
      {
         CloseQuietly();
         RemoveNewFile();
      }
   }

   bool FileReplacement::Fail(ReplaceStep step, unsigned long errorCode)
   {
      m_failed = true;
      m_failedStep = step;
      m_errorCode = errorCode;
      // after the rename the new file stands in the old one's place
      if (!m_moved)
      {
         CloseQuietly();
         RemoveNewFile();
      }
      return false;
   }

   const std::string& FileReplacement::FailedFile() const
   {
      // Write and flush failures concern the new file; move and folder-flush failures concern the
      // target path.
      return m_failedStep == stepWrite || m_failedStep == stepFlush ? m_newPath : m_path;
   }

   std::string FileReplacement::FailureReason() const
   {
      std::string reason = " (" + SystemReason(m_errorCode) + ")";
      switch (m_failedStep)
      {
      case stepWrite: return "cannot write" + reason;
      case stepFlush: return "cannot flush to the disk" + reason;
      case stepMove: return "cannot replace" + reason;
      case stepFlushFolder: return "replaced, but its folder cannot be flushed to the disk" + reason;
      }
      return "cannot replace" + reason;
   }

   std::string FileReplacement::FailureMessage() const
   {
      return FailedFile() + ": " + FailureReason();
   }

   void ReplaceFileBytes(const std::string& path, const std::string& newPath, const void* bytes, size_t count)
   {
      FileReplacement file(path, newPath);
      if (!file.Write(bytes, count) || !file.Finish() || !file.MoveIntoPlace())
         throw Exception(file.FailureMessage());
   }

} // namespace Base::FileSystem
