#include "tools/talkforge/FileAccess.hpp"
#include "base/Exception.hpp"
#include "base/File.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Talkforge
{
   std::string SystemReason()
   {
      return std::strerror(errno);
   }

   void WriteWholeFile(const std::string& path, const std::vector<Uint8>& bytes)
   {
      FILE* file = std::fopen(path.c_str(), "wb");
      if (file == nullptr)
         throw Base::Exception(path + ": cannot write (" + SystemReason() + ")");

      bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
      written = std::fflush(file) == 0 && written;
      std::string reason = written ? std::string() : SystemReason();
      // a full disk may show only when the file is closed
      if (std::fclose(file) != 0 && written)
      {
         written = false;
         reason = SystemReason();
      }
      // a file cut short is no file to keep beside the original
      if (!written)
      {
         std::remove(path.c_str());
         throw Base::Exception(path + ": cannot write (" + reason + ")");
      }
   }

   std::string ReadTextInput(const std::string& path)
   {
      std::vector<Uint8> bytes = path == "-" ? Base::ReadWholeStream(stdin, "standard input") : Base::ReadWholeFile(path);
      return std::string(bytes.begin(), bytes.end());
   }

} // namespace Talkforge
