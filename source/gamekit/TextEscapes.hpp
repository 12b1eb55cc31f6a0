#pragma once

#include "base/Exception.hpp"

#include <string>
#include <vector>

namespace GameKit
{
   /// Writes a game text on one line: "\n" for a line feed, "\\" for a
   /// backslash, "\r" and "\t", "\xHH" for the other control bytes. Bytes from
   /// 0x80 up are the game's own characters and stay as they are.
   std::string EscapeText(const std::string& text);

   /// a mistake in an escaped text, at a column of its line (from 1)
   class EscapeError : public Base::Exception
   {
   public:
      EscapeError(size_t column, const std::string& message)
         : Base::Exception(message), m_column(column)
      {
      }

      size_t Column() const { return m_column; }

   private:
      size_t m_column;
   };

   /// Reads a text written by EscapeText, from the line's position "start"
   /// to its end: "\n", "\\", "\r", "\t" and "\xHH". "|", the game's end
   /// mark, is no character of a text. A mistake throws EscapeError.
   std::string UnescapeText(const std::string& line, size_t start);

   /// The columns (from 1) where a UTF-8 character of two or more bytes
   /// starts in the line, from the position "start" on: an editor that writes
   /// UTF-8 stores "é" as two bytes, which the game's font (one byte a
   /// character) shows as two characters.
   std::vector<size_t> Utf8Columns(const std::string& line, size_t start);

   /// the warning for a UTF-8 character at the place ("file:line:column")
   std::string Utf8Warning(const std::string& place, const std::string& line, size_t column);

} // namespace GameKit
