#pragma once

#include <SDL_stdinc.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Conv
{
   /// The code words [begin, end) of a conversation.
   struct CodeRange
   {
      Uint32 begin = 0;
      Uint32 end = 0;

      bool operator==(const CodeRange&) const = default;
   };

   /// Which line of a listing or a source each code position belongs to:
   /// the decompiler's listing writer and the listing compiler each keep one
   /// beside the code they read or make, so that a debugger can stop on a
   /// line and tell the line of a position. A statement line has the code
   /// positions it covers; a position belongs to one line at most. Lines are
   /// counted from 1.
   class LineTable
   {
   public:
      /// the text of the listing or source, whose lines the table numbers
      void SetText(const std::string& text);

      /// The words [begin, begin + length) belong to the line; words already
      /// in the table are a failed check: a position belongs to one line.
      void Add(unsigned int line, Uint32 begin, Uint32 length);

      /// the line the position belongs to; none for a position of no line
      std::optional<unsigned int> LineAt(Uint32 position) const;

      /// the ranges of the line's positions, ascending; empty for a line
      /// without code
      const std::vector<CodeRange>& RangesOf(unsigned int line) const;

      /// the lines that have code, ascending
      std::vector<unsigned int> CodeLines() const;

      /// the number of lines of the text
      size_t LineCount() const { return m_lines.size(); }

      /// the line's text without its line break; empty beyond the text
      const std::string& LineText(unsigned int line) const;

   private:
      std::vector<std::string> m_lines;
      std::map<unsigned int, std::vector<CodeRange>> m_ranges;
      /// per code word, its line; 0 for none
      std::vector<unsigned int> m_lineOfWord;
   };

} // namespace Conv
