// Loads each input as a configuration file from memory, rewrites it with the
// values read, and checks that the rewritten file reads back the same.
#include "base/ConfigFile.hpp"
#include "base/Exception.hpp"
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
   // every line of a name is rewritten with the value the file ends with, so
   // the rewritten text grows with lines times value: a few kilobytes of input
   // are enough to reach every path without megabytes of output
   if (size == 0 || size > 4096)
      return 0;

   Base::ConfigFile configFile;
   Base::File input(Base::MakeRWopsPtr(SDL_RWFromConstMem(data, static_cast<int>(size))));
   configFile.Load(input);

   // the rewrite refuses a block too small for its text; the block doubles
   // until the text fits
   std::vector<char> output(2 * size + 16);
   long length = 0;
   for (;;)
   {
      Base::File rewritten(Base::MakeRWopsPtr(SDL_RWFromMem(output.data(), static_cast<int>(output.size()))));
      input.Seek(0, Base::seekBegin);
      try
      {
         configFile.Rewrite(input, rewritten);
         length = rewritten.Tell();
         break;
      }
      catch (const Base::FileSystemException&)
      {
         output.resize(2 * output.size());
      }
   }
   if (length <= 0)
      return 0;

   Base::ConfigFile reread;
   Base::File rereadInput(Base::MakeRWopsPtr(SDL_RWFromConstMem(output.data(), static_cast<int>(length))));
   reread.Load(rereadInput);
   if (IsPlainText(data, size) && reread.GetValueMap() != configFile.GetValueMap())
      std::abort();
   return 0;
}
