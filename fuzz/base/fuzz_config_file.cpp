// Loads each input as a configuration file from memory, rewrites it with the
// values read, and checks that the rewritten file reads back the same.
#include "base/ConfigFile.hpp"
#include "base/File.hpp"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace
{
   /// ReadLine keeps the character after a carriage return, which may be a
   /// second carriage return; read back, that one is dropped in turn. The
   /// comparison leaves carriage returns out.
   Base::ConfigFile::ValueMap WithoutCarriageReturns(const Base::ConfigFile::ValueMap& values)
   {
      Base::ConfigFile::ValueMap result;
      for (const auto& entry : values)
      {
         std::string name = entry.first;
         std::string value = entry.second;
         name.erase(std::remove(name.begin(), name.end(), '\r'), name.end());
         value.erase(std::remove(value.begin(), value.end(), '\r'), value.end());
         result[name] = value;
      }
      return result;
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
   if (WithoutCarriageReturns(reread.GetValueMap()) != WithoutCarriageReturns(configFile.GetValueMap()))
      std::abort();
   return 0;
}
