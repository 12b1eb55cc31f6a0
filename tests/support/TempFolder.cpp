/*
 * Creates a uniquely named folder below the system's temporary folder on construction, and removes
 * it with everything in it on destruction. Files and links are placed by joining their relative
 * names onto the stored path, so they are removed along with the folder.
 */
#include "support/TempFolder.hpp"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

namespace TestSupport
{
   TempFolder::TempFolder()
   {
      // Shared by every instance in the process, so two folders made in the same clock tick still
      // get different names. The process id keeps separate test processes apart.
      static std::atomic<unsigned int> s_counter{ 0 };
      auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();

      for (int attempt = 0; attempt < 100; ++attempt)
      {
         fs::path candidate = fs::temp_directory_path() /
            ("grottix-test-" + std::to_string(::getpid()) + "-" + std::to_string(ticks) + "-" +
               std::to_string(s_counter++));
         std::error_code error;
         // The error_code form returns false instead of throwing when the name is taken, so the
         // loop simply tries the next counter value.
         if (fs::create_directory(candidate, error))
         {
            m_path = candidate.string() + "/";
            return;
         }
      }
      throw std::runtime_error("couldn't create a temporary folder");
   }

   TempFolder::~TempFolder()
   {
      std::error_code error;
      // The error_code overload keeps a failed removal from throwing out of the destructor.
      fs::remove_all(m_path, error);
   }

   std::string TempFolder::WriteFile(const std::string& relativeName, const std::string& content) const
   {
      return WriteFile(relativeName, std::vector<unsigned char>(content.begin(), content.end()));
   }

   std::string TempFolder::LinkFolder(const std::string& relativeTarget, const std::string& relativeLink) const
   {
      std::error_code error;
      fs::create_directory_symlink(fs::path(m_path) / relativeTarget, fs::path(m_path) / relativeLink, error);
      return error ? error.message() : std::string();
   }

   std::string TempFolder::WriteFile(const std::string& relativeName, const std::vector<unsigned char>& content) const
   {
      fs::path path = fs::path(m_path) / relativeName;
      std::error_code error;
      // Errors here are ignored on purpose: a parent that could not be made makes the stream below
      // fail, and that raises the exception instead.
      fs::create_directories(path.parent_path(), error);

      std::ofstream stream(path, std::ios::binary | std::ios::trunc);
      stream.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
      if (!stream)
         throw std::runtime_error("couldn't write test file " + path.string());
      return path.string();
   }

} // namespace TestSupport
