/*
 * Reads command input as text, from a file or from standard input for "-", and gives the system's
 * reason for the last failure from errno.
 */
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

   std::string ReadTextInput(const std::string& path)
   {
      std::vector<Uint8> bytes = path == "-" ? Base::ReadWholeStream(stdin, "standard input") : Base::ReadWholeFile(path);
      return std::string(bytes.begin(), bytes.end());
   }

} // namespace Talkforge
