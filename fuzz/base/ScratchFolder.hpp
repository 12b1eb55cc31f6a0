#pragma once

#include <filesystem>
#include <string>
#include <system_error>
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

      ScratchFolder(const ScratchFolder&) = delete;
      ScratchFolder& operator=(const ScratchFolder&) = delete;

      std::string path;
   };
} // namespace FuzzSupport
