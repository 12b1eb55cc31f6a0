// The code positions that the prompt's "list n" and "break n" take.

#include "tools/talkprobe/CodePositionText.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

TEST(CodePositionTextTest, ReadsHexadecimalPositionsAndRefusesAnythingElse)
{
   struct
   {
      const char* text;
      std::optional<Uint16> position;
   } cases[] =
   {
      { "1a", 0x001a },
      { "  1A ", 0x001a },
      { "0x1a", 0x001a },
      { "0", 0 },
      { "ffff", 0xffff },
      { "0000ffff", 0xffff },
      { "12345", 0x2345 },           // a longer number keeps 16 bits
      { "123456789", std::nullopt }, // more digits than a number holds
      { "zz", std::nullopt },
      { "1a zz", std::nullopt },     // not the digits up to the garbage
      { "1az", std::nullopt },
      { "-1", std::nullopt },
      { "+1a", std::nullopt },
      { "0x", std::nullopt },
      { "", std::nullopt },
      { "   ", std::nullopt },
   };

   for (const auto& c : cases)
   {
      SCOPED_TRACE(std::string("\"") + c.text + "\"");
      EXPECT_EQ(c.position, Talkprobe::ReadCodePosition(c.text));
   }
}
