#pragma once

#include <SDL_stdinc.h>

#include <optional>
#include <string_view>

namespace Talkprobe
{
   /// A code position as the prompt's commands take it ("list 1a", "break
   /// 0x1a"): hexadecimal digits, after 0x or not, with white space around
   /// them; a longer number keeps its last four digits, as positions have
   /// always been read. Nothing for any other text: a command given garbage
   /// must not act on position 0.
   std::optional<Uint16> ReadCodePosition(std::string_view text);

} // namespace Talkprobe
