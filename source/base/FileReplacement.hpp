#pragma once

#include <cstddef>
#include <string>

namespace Base::FileSystem
{
   /// The step of a replacement that failed.
   enum ReplaceStep
   {
      stepWrite,       ///< creating or writing the new file
      stepFlush,       ///< flushing the new file to the disk, or closing it
      stepMove,        ///< renaming the new file over the old one
      stepFlushFolder, ///< flushing the folder after the rename (POSIX)
   };

   /// A new version of a file, written beside it and moved over it, so that a
   /// crash, a full disk or a failing device at any moment leaves the old
   /// file or the new one whole at its name, never a mix of them:
   ///
   /// 1. the bytes go to a new file beside the old one (constructor, Write);
   /// 2. the new file is flushed to the disk and closed (Finish: fsync;
   ///    FlushFileBuffers on Windows);
   /// 3. it is renamed over the old one (MoveIntoPlace; on Windows MoveFileExW
   ///    replacing the old file and writing through);
   /// 4. the folder is flushed, so that the rename is on the disk as well
   ///    (MoveIntoPlace; POSIX, where a name lives in its folder).
   ///
   /// Without the flush a crash after the rename can leave an empty or torn
   /// file under the old name, since the system may write the rename before
   /// the data.
   ///
   /// Each step returns false when it fails, and every later step then fails
   /// at once; FailureMessage() names the file and the system's reason. A new
   /// file that did not take its place is removed, at the failure or when the
   /// object goes away.
   ///
   /// ReplaceFileBytes does it all for one file; writers that replace several files
   /// together (talkforge's FileReplacer) finish every new file first and then
   /// move them into place one after the other.
   class FileReplacement
   {
   public:
      /// creates the file newPath (emptied when it exists) that is to take the
      /// place of path
      FileReplacement(const std::string& path, const std::string& newPath);
#if defined(_WIN32)
      /// the same for names that the system code page cannot spell
      FileReplacement(const std::wstring& path, const std::wstring& newPath);
#endif
      ~FileReplacement();
      FileReplacement(const FileReplacement&) = delete;
      FileReplacement& operator=(const FileReplacement&) = delete;

      /// appends the bytes to the new file
      bool Write(const void* bytes, size_t count);
      /// flushes the new file to the disk and closes it
      bool Finish();
      /// renames the finished file over the old one and flushes the folder;
      /// a failure of the folder's flush comes after the rename, the new file
      /// then stands in the old one's place
      bool MoveIntoPlace();

      bool Failed() const { return m_failed; }
      ReplaceStep FailedStep() const { return m_failedStep; }
      /// errno; GetLastError() on Windows
      unsigned long ErrorCode() const { return m_errorCode; }
      /// the file the failed step worked on: NewPath() for writing and
      /// flushing, Path() for the rename and the folder's flush
      const std::string& FailedFile() const;
      /// "cannot write (reason)", "cannot flush to the disk (reason)", "cannot
      /// replace (reason)" or "replaced, but its folder cannot be flushed to
      /// the disk (reason)"
      std::string FailureReason() const;
      /// FailedFile() + ": " + FailureReason()
      std::string FailureMessage() const;

      const std::string& Path() const { return m_path; }
      const std::string& NewPath() const { return m_newPath; }

   private:
      /// records the failure of a step and removes the new file
      bool Fail(ReplaceStep step, unsigned long errorCode);
      void Open();
      void CloseQuietly();
      void RemoveNewFile();

      std::string m_path;    ///< for messages, and the system's name on POSIX
      std::string m_newPath;
#if defined(_WIN32)
      std::wstring m_widePath;
      std::wstring m_wideNewPath;
      void* m_file = nullptr; ///< HANDLE
#else
      int m_file = -1;
#endif
      bool m_created = false;  ///< the new file exists, made by this object
      bool m_finished = false;
      bool m_moved = false;
      bool m_failed = false;
      ReplaceStep m_failedStep = stepWrite;
      unsigned long m_errorCode = 0;
   };

   /// the system's words for an error code (errno; GetLastError() on Windows),
   /// on one line
   std::string SystemReason(unsigned long errorCode);

   /// Replaces the file at path by the bytes through a new file at newPath,
   /// all four steps; throws Base::Exception with the FailureMessage() of the
   /// step that failed.
   void ReplaceFileBytes(const std::string& path, const std::string& newPath, const void* bytes, size_t count);

} // namespace Base::FileSystem
