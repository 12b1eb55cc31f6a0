// Loads each input as a configuration file from memory, rewrites it with the
// values read, and checks that the rewritten file reads back the same.
#include "base/ConfigFile.hpp"
#include "base/File.hpp"

#include <cstdlib>
#include <vector>

namespace
{
   /// ReadLine keeps the character after a carriage return, which may be a
   /// second carriage return, so a name or value can hold one that is dropped
   /// when read back; and a zero byte does not survive the rewrite either.
   /// Files with either byte cannot round-trip; for them only the reading and
   /// rewriting themselves are exercised.
   bool IsPlainText(const uint8_t* data, size_t size)
   {
      for (size_t i = 0; i < size; i++)
         if (data[i] == '\r' || data[i] == 0)
            return false;
      return true;
   }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
   if (size == 0 || size > (1 << 20))
      return 0;

   Base::ConfigFile configFile;
   Base::File input(Base::MakeRWopsPtr(SDL_RWFromConstMem(data, static_cast<int>(size))));
   configFile.Load(input);

   // a rewritten line is at most the line, a line break and its comment split off
   std::vector<char> output(4 * size + 16);
   Base::File rewritten(Base::MakeRWopsPtr(SDL_RWFromMem(output.data(), static_cast<int>(output.size()))));
   input.Seek(0, Base::seekBegin);
   configFile.Rewrite(input, rewritten);

   long length = rewritten.Tell();
   if (length <= 0)
      return 0;

   Base::ConfigFile reread;
   Base::File rereadInput(Base::MakeRWopsPtr(SDL_RWFromConstMem(output.data(), static_cast<int>(length))));
   reread.Load(rereadInput);
   if (IsPlainText(data, size) && reread.GetValueMap() != configFile.GetValueMap())
      std::abort();
   return 0;
}
