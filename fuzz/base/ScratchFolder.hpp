#pragma once

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace FuzzSupport
{
   /// A folder of this process for the files a target writes for every
   /// input, removed at exit. A memory-backed folder spares the disk
   /// (truncating a file there can wait for the device); the temporary folder
   /// serves otherwise.
   struct ScratchFolder
   {
      explicit ScratchFolder(const std::string& name)
      {
         std::error_code error;
         std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error) &&
            ::access("/dev/shm", W_OK) == 0 ? std::filesystem::path("/dev/shm") :
            std::filesystem::temp_directory_path();
         path = (base / (name + "-" + std::to_string(::getpid()))).string() + "/";
         std::filesystem::create_directories(path);
      }

      ~ScratchFolder()
      {
         std::error_code error;
         std::filesystem::remove_all(path, error);
      }

      /// writes a file of the folder anew (its own folders made), without a
      /// stream's buffer; a target that can't write its input tests nothing,
      /// so a failure ends the run
      void Write(const std::string& relativeName, const void* data, size_t size) const
      {
         const std::string file = path + relativeName;
         int handle = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
         if (handle < 0 && errno == ENOENT)
         {
            // the first write into a folder of its own
            std::error_code error;
            std::filesystem::create_directories(std::filesystem::path(file).parent_path(), error);
            handle = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
         }
         if (handle < 0)
            std::abort();
         const char* bytes = static_cast<const char*>(data);
         while (size > 0)
         {
            ssize_t written = ::write(handle, bytes, size);
            if (written <= 0)
               std::abort();
            bytes += written;
            size -= static_cast<size_t>(written);
         }
         ::close(handle);
      }

      ScratchFolder(const ScratchFolder&) = delete;
      ScratchFolder& operator=(const ScratchFolder&) = delete;

      std::string path;
   };
} // namespace FuzzSupport
