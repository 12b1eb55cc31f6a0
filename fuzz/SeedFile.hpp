#pragma once

// The one way the programs that make the fuzz targets' seeds write a seed.
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace FuzzSeeds
{
   /// writes the bytes as the whole file; false when they cannot be written
   inline bool WriteSeed(const std::string& path, std::string_view bytes)
   {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      out.close();
      return static_cast<bool>(out);
   }

   inline bool WriteSeed(const std::string& path, const std::vector<unsigned char>& bytes)
   {
      return WriteSeed(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
   }

} // namespace FuzzSeeds
