/*
 * Maps code words to listing lines in both directions. m_lineOfWord gives each word its line,
 * m_ranges gives each line its sorted word ranges, and m_lines holds the text that SetText splits.
 * Add fills both maps, and the lookups only read them.
 */
#include "conv/LineTable.hpp"
#include "base/Assert.hpp"

namespace Conv
{
   void LineTable::SetText(const std::string& text)
   {
      m_lines.clear();
      size_t start = 0;
      // A trailing newline adds no empty last line, while "a\n\nb" yields three lines, the middle
      // one empty.
      while (start < text.size())
      {
         size_t end = text.find('\n', start);
         if (end == std::string::npos)
            end = text.size();
         m_lines.push_back(text.substr(start, end - start));
         start = end + 1;
      }
   }

   void LineTable::Add(unsigned int line, Uint32 begin, Uint32 length)
   {
      GxAssert(line != 0);
      // Returning early stores no empty range.
      if (length == 0)
         return;
      Uint32 end = begin + length;
      // New words are filled with 0, meaning they belong to no line yet.
      if (m_lineOfWord.size() < end)
         m_lineOfWord.resize(end, 0);
      for (Uint32 position = begin; position < end; ++position)
      {
         GxAssert(m_lineOfWord[position] == 0);
         m_lineOfWord[position] = line;
      }

      // an instruction that follows the line's last one extends its range
      std::vector<CodeRange>& ranges = m_ranges[line];
      // For example, ranges {[4,6)} followed by Add(line, 6, 2) become {[4,8)}.
      if (!ranges.empty() && ranges.back().end == begin)
         ranges.back().end = end;
      else
      {
         ranges.push_back({ begin, end });
         // instructions reach a line in code order nearly always; a jump
         // back (the test of a loop) can add one before the others
         for (size_t index = ranges.size() - 1; index > 0 && ranges[index - 1].begin > ranges[index].begin; --index)
            std::swap(ranges[index - 1], ranges[index]);
      }
   }

   std::optional<unsigned int> LineTable::LineAt(Uint32 position) const
   {
      if (position >= m_lineOfWord.size() || m_lineOfWord[position] == 0)
         return std::nullopt;
      return m_lineOfWord[position];
   }

   const std::vector<CodeRange>& LineTable::RangesOf(unsigned int line) const
   {
      // A static empty vector lets a line without code still return a reference.
      static const std::vector<CodeRange> c_none;
      auto ranges = m_ranges.find(line);
      return ranges == m_ranges.end() ? c_none : ranges->second;
   }

   std::vector<unsigned int> LineTable::CodeLines() const
   {
      std::vector<unsigned int> lines;
      // The map's key order makes the result ascending.
      for (const auto& [line, ranges] : m_ranges)
         lines.push_back(line);
      return lines;
   }

   const std::string& LineTable::LineText(unsigned int line) const
   {
      static const std::string c_empty;
      return line >= 1 && line <= m_lines.size() ? m_lines[line - 1] : c_empty;
   }

} // namespace Conv
