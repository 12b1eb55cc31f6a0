#include "tools/talkprobe/CodePositionText.hpp"
#include "base/StringFunctions.hpp"

#include <string>

namespace Talkprobe
{
   std::optional<Uint16> ReadCodePosition(std::string_view text)
   {
      std::string digits(text);
      Base::String::TrimStart(digits);
      Base::String::TrimEnd(digits);
      // the help writes positions as 0x<n>, and they have always been read so
      if (digits.starts_with("0x") || digits.starts_with("0X"))
         digits.erase(0, 2);

      std::optional<unsigned int> value = Base::String::ParseHex(digits);
      if (!value.has_value())
         return std::nullopt;
      return static_cast<Uint16>(*value);
   }

} // namespace Talkprobe
