#pragma once

#include "base/Exception.hpp"

#include <string>
#include <vector>

namespace Base
{
   /// Writes a game text on one line, as the strings text, the listing and a
   /// conversation's source all write it: "\"" for a quote, "\\" for a
   /// backslash, "\n", "\r" and "\t", "\xHH" for the other bytes below 32
   /// and for 127. Bytes from 0x80 up are the game's own characters and stay
   /// as they are. The quote is escaped everywhere, so that a text reads the
   /// same in a line of its own and between the quotes of a literal.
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
   /// to its end: "\"", "\\", "\n", "\r", "\t" and "\xHH"; a quote of its
   /// own is taken too, as texts written before the quote was escaped hold
   /// it. "|", the game's end mark, is no character of a text. A mistake
   /// throws EscapeError with its column.
   std::string UnescapeText(const std::string& line, size_t start);

   /// Reads the escaped text of a literal from just after its opening quote
   /// to its closing quote, which a quote of its own is: "\"" within it is a
   /// quote. Returns the position of the closing quote, npos when the line
   /// has none. A mistake (an unknown escape, a control byte written as it
   /// is) throws EscapeError with its column.
   size_t UnescapeLiteral(const std::string& line, size_t start, std::string& text);

   /// The columns (from 1) where a UTF-8 character of two or more bytes
   /// starts in the line, from the position "start" on: an editor that writes
   /// UTF-8 stores "é" as two bytes, which the game's font (one byte a
   /// character) shows as two characters.
   std::vector<size_t> Utf8Columns(const std::string& line, size_t start);

   /// the warning for a UTF-8 character at the place ("file:line:column")
   std::string Utf8Warning(const std::string& place, const std::string& line, size_t column);

} // namespace Base
