/*
 * Escapes a game text onto one line for the strings text.
 */
#include "tools/talkforge/TextEscapes.hpp"

#include <cstdio>

namespace Talkforge
{
   std::string EscapeText(const std::string& text)
   {
      std::string escaped;
      escaped.reserve(text.size());
      for (char ch : text)
      {
         unsigned char byte = static_cast<unsigned char>(ch);
         switch (ch)
         {
         case '\\': escaped += "\\\\"; break;
         case '\n': escaped += "\\n"; break;
         case '\r': escaped += "\\r"; break;
         case '\t': escaped += "\\t"; break;
         default:
            // Other control bytes and DEL become two lowercase hex digits, e.g. byte 0x07 gives
            // "\x07"; bytes from 0x80 up pass through unchanged.
            if (byte < 0x20 || byte == 0x7F)
            {
               char hex[8];
               std::snprintf(hex, sizeof(hex), "\\x%02x", byte);
               escaped += hex;
            }
            else
               escaped += ch;
         }
      }
      return escaped;
   }

} // namespace Talkforge
