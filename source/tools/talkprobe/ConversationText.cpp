/*
 * Holds a conversation's text, either source or listing, together with its line table. The
 * constructor maps each code range's start to its line. Functions parses the text on first use and
 * keeps the functions sorted by start position, and FindFunction and FunctionAt search that list.
 * PositionOfLine and Location go from text lines to code positions and printed locations.
 * ListingTextOf builds one from a loaded conversation's listing.
 */
#include "tools/talkprobe/ConversationText.hpp"
#include "conv/CodeGraph.hpp"
#include "conv/ListingParser.hpp"
#include "conv/SlotListing.hpp"

#include <algorithm>
#include <memory>

namespace Talkprobe
{
   namespace
   {
      /// the names the statements assign a string literal to
      void CollectTextVariables(const std::vector<std::unique_ptr<Conv::ListingStatement>>& statements,
         std::set<std::string>& names)
      {
         // The walk recurses into bodies, else bodies, and cases, so assignments nested at any
         // depth are found.
         for (const std::unique_ptr<Conv::ListingStatement>& statement : statements)
         {
            const Conv::ListingExpression* target = statement->target.get();
            if (statement->kind == Conv::ListingStatement::expression && target != nullptr &&
               statement->value != nullptr && statement->value->kind == Conv::ListingExpression::string)
            {
               // For an element target, the name taken is the text of its first operand.
               const bool element = target->kind == Conv::ListingExpression::element && !target->operands.empty();
               names.insert(element ? target->operands[0]->text : target->text);
            }
            CollectTextVariables(statement->body, names);
            CollectTextVariables(statement->elseBody, names);
            for (const Conv::ListingStatement::Case& each : statement->cases)
               CollectTextVariables(each.body, names);
         }
      }
   } // unnamed namespace

   ConversationText::ConversationText(std::string file, Conv::LineTable lines, Conv::ListingContext context)
      : m_file(std::move(file)), m_lines(std::move(lines)), m_context(std::move(context))
   {
      // Positions where no range starts hold 0. A range start shared by two lines keeps the line
      // that CodeLines gives last.
      for (unsigned int line : m_lines.CodeLines())
      {
         for (const Conv::CodeRange& range : m_lines.RangesOf(line))
         {
            if (m_lineStarts.size() <= range.begin)
               m_lineStarts.resize(range.begin + 1, 0);
            m_lineStarts[range.begin] = line;
         }
      }
   }

   const std::vector<TextFunction>& ConversationText::Functions() const
   {
      if (!m_functionsRead)
      {
         // The flag is set before reading, so a text that fails to parse is not parsed again and
         // simply has no functions.
         m_functionsRead = true;
         ReadFunctions();
      }
      return m_functions;
   }

   void ConversationText::ReadFunctions() const
   {
      std::string text;
      // Lines are numbered from 1, and the rejoined text keeps that numbering, so the parser's
      // places match the line table.
      for (unsigned int line = 1; line <= m_lines.LineCount(); ++line)
         text += m_lines.LineText(line) + "\n";
      try
      {
         // Each function's syntax pointer points into m_program, which must therefore live as long
         // as m_functions.
         m_program = Conv::ParseListing(text);
      }
      catch (const Conv::ListingError&)
      {
         // a listing the decompiler could not write in the language: its
         // lines still stop and show, its variables go by their positions
         return;
      }

      std::vector<unsigned int> codeLines = m_lines.CodeLines();
      for (const Conv::ListingFunction& syntax : m_program->functions)
      {
         TextFunction function;
         function.name = syntax.name;
         function.headLine = syntax.place.line;
         function.syntax = &syntax;
         CollectTextVariables(syntax.body, function.textVariables);
         // The closing line is used unless it comes before the head line.
         const unsigned int last = std::max(syntax.closingPlace.line, syntax.place.line);
         std::optional<Uint32> start;
         for (unsigned int line : codeLines)
         {
            if (line < function.headLine || line > last)
               continue;
            Uint32 begin = m_lines.RangesOf(line).front().begin;
            start = start.has_value() ? std::min(*start, begin) : begin;
            if (function.firstLine == 0 && line > function.headLine)
               function.firstLine = line;
         }
         // A function with no code lines in its span is left out.
         if (!start.has_value())
            continue;
         function.start = static_cast<Uint16>(*start);
         // When the head line is the function's only code line, execution starts on it.
         if (function.firstLine == 0)
            function.firstLine = function.headLine;
         m_functions.push_back(function);
      }
      // Because of this order, FunctionAt can keep the last function whose start is not past the
      // position.
      std::sort(m_functions.begin(), m_functions.end(),
         [](const TextFunction& a, const TextFunction& b) { return a.start < b.start; });
   }

   std::string ConversationText::Location(unsigned int line) const
   {
      return m_file + ":" + std::to_string(line) + ": " + m_lines.LineText(line);
   }

   // Takes the first line in CodeLines' order that is not before the given line, reports it in
   // codeLine, and returns the start of its first range. A line past every code line gives
   // nothing.
   std::optional<Uint16> ConversationText::PositionOfLine(unsigned int line, unsigned int& codeLine) const
   {
      for (unsigned int candidate : m_lines.CodeLines())
      {
         if (candidate >= line)
         {
            codeLine = candidate;
            return static_cast<Uint16>(m_lines.RangesOf(candidate).front().begin);
         }
      }
      return std::nullopt;
   }

   bool ConversationText::IsNamed(const std::string& file) const
   {
      if (file == m_file)
         return true;
      size_t separator = m_file.find_last_of("/\\");
      // For example, a text file "dir/a.src" is named by "dir/a.src" or "a.src".
      return separator != std::string::npos && file == m_file.substr(separator + 1);
   }

   const TextFunction* ConversationText::FindFunction(const std::string& name) const
   {
      const std::vector<TextFunction>& functions = Functions();
      auto found = std::find_if(functions.begin(), functions.end(),
         [&name](const TextFunction& function) { return function.name == name; });
      // If several functions share the name, the first with the lowest start wins; a missing name
      // gives nullptr.
      return found == functions.end() ? nullptr : &*found;
   }

   const TextFunction* ConversationText::FunctionAt(Uint16 position) const
   {
      // A position before the first function's start gives nullptr.
      const TextFunction* holder = nullptr;
      for (const TextFunction& function : Functions())
      {
         if (function.start <= position)
            holder = &function;
      }
      return holder;
   }

   ConversationText ListingTextOf(const Conv::LoadedConversation& conversation, const std::string& partner,
      const std::vector<std::string>& strings, const Conv::SlotNames& names)
   {
      std::unique_ptr<Conv::CodeGraph> graph;
      std::string note;
      Conv::LineTable lines;
      // Only the line table is kept; the note and the graph are discarded, and the text's file
      // name is "listing".
      Conv::SlotListingText(conversation, partner, strings, names, note, graph, &lines);
      return ConversationText("listing", std::move(lines), Conv::ListingContextOf(conversation, strings));
   }

} // namespace Talkprobe
