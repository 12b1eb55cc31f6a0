#pragma once

#include <string>

namespace Talkforge
{
   /// Writes a game text on one line: "\n" for a line feed, "\\" for a
   /// backslash, "\r" and "\t", "\xHH" for the other control bytes. Bytes from
   /// 0x80 up are the game's own characters and stay as they are.
   std::string EscapeText(const std::string& text);

} // namespace Talkforge
