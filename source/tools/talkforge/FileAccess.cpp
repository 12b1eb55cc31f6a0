#include "tools/talkforge/FileAccess.hpp"
#include "base/Exception.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace Talkforge
{
   namespace
   {
      struct FileCloser
      {
         void operator()(FILE* file) const { std::fclose(file); }
      };
      using FilePtr = std::unique_ptr<FILE, FileCloser>;

      std::vector<Uint8> ReadStream(FILE* stream, const std::string& name)
      {
         std::vector<Uint8> bytes;
         Uint8 buffer[65536];
         size_t count = 0;
         while ((count = std::fread(buffer, 1, sizeof(buffer), stream)) > 0)
            bytes.insert(bytes.end(), buffer, buffer + count);
         if (std::ferror(stream))
            throw Base::Exception(name + ": cannot read (" + SystemReason() + ")");
         return bytes;
      }
   } // unnamed namespace

   std::string SystemReason()
   {
      return std::strerror(errno);
   }

   std::vector<Uint8> ReadWholeFile(const std::string& path)
   {
      FilePtr file(std::fopen(path.c_str(), "rb"));
      if (file == nullptr)
         throw Base::Exception(path + ": cannot read (" + SystemReason() + ")");

      // one read of the whole length where the file tells it; a stream of unknown length in pieces
      long length = std::fseek(file.get(), 0, SEEK_END) == 0 ? std::ftell(file.get()) : -1;
      if (length < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0)
         return ReadStream(file.get(), path);
      std::vector<Uint8> bytes(static_cast<size_t>(length));
      if (!bytes.empty() && std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
         throw Base::Exception(path + ": cannot read (" + SystemReason() + ")");
      return bytes;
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
      std::vector<Uint8> bytes = path == "-" ? ReadStream(stdin, "standard input") : ReadWholeFile(path);
      return std::string(bytes.begin(), bytes.end());
   }

} // namespace Talkforge
