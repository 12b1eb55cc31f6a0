#pragma once

#include "conv/LineTable.hpp"
#include "conv/ListingCompiler.hpp"
#include "conv/ListingSyntax.hpp"
#include "conv/LoadedConversation.hpp"
#include "conv/WriterNames.hpp"

#include <SDL_stdinc.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Talkprobe
{
   /// One function of a conversation's text.
   struct TextFunction
   {
      std::string name;
      /// the code position where it starts
      Uint16 start = 0;
      /// the line of its head
      unsigned int headLine = 0;
      /// the line of its first statement: where "break NAME" stops
      unsigned int firstLine = 0;
      /// its parameters and locals as the text declares them
      const Conv::ListingFunction* syntax = nullptr;
      /// the variables and arrays its statements assign a text to ("x =
      /// "..."", "a[1] = "...""): their values are shown as texts
      std::set<std::string> textVariables;
   };

   /// A loaded conversation as a person reads it: the text (a --source file,
   /// or the decompiler's listing as talkforge's decompile writes it), the
   /// line of each code position, its functions and the names of its
   /// variables. A debugger stops on its lines and prints its variables by
   /// its names.
   class ConversationText
   {
   public:
      /// file: the name the lines are shown with, the source's or "listing";
      /// lines: the line table of the text, the text given to it
      ConversationText(std::string file, Conv::LineTable lines, Conv::ListingContext context);
      // the functions point into the parsed text, which a move keeps in place
      ConversationText(const ConversationText&) = delete;
      ConversationText(ConversationText&&) = default;

      const std::string& File() const { return m_file; }
      const Conv::LineTable& Lines() const { return m_lines; }
      const Conv::ListingContext& Context() const { return m_context; }
      /// the conversation's string block, with the texts a source added
      const std::vector<std::string>& Strings() const { return m_context.strings; }

      /// the line of the position; none for a position of no line
      std::optional<unsigned int> LineAt(Uint16 position) const { return m_lines.LineAt(position); }

      /// the line whose code begins (again) at the position, 0 for none: a
      /// statement starts running there
      unsigned int LineStartingAt(Uint16 position) const
      {
         return position < m_lineStarts.size() ? m_lineStarts[position] : 0;
      }

      /// "FILE:LINE: text of the line"
      std::string Location(unsigned int line) const;

      /// the first position of the line's code, or of the next line with
      /// code where the line has none; none past the last code line
      std::optional<Uint16> PositionOfLine(unsigned int line, unsigned int& codeLine) const;

      /// true where "FILE" of "break FILE:LINE" names this text: its whole
      /// name or its last part
      bool IsNamed(const std::string& file) const;

      /// the functions, read from the text when first asked for: a count of
      /// paths per line needs none of them
      const std::vector<TextFunction>& Functions() const;
      const TextFunction* FindFunction(const std::string& name) const;
      /// the function whose code holds the position
      const TextFunction* FunctionAt(Uint16 position) const;

   private:
      void ReadFunctions() const;

      std::string m_file;
      Conv::LineTable m_lines;
      Conv::ListingContext m_context;
      std::vector<unsigned int> m_lineStarts;
      /// the text as the listing's language reads it; none where the
      /// decompiler's listing is not (then only the positional names are known)
      mutable std::optional<Conv::ListingProgram> m_program;
      /// by start position
      mutable std::vector<TextFunction> m_functions;
      mutable bool m_functionsRead = false;
   };

   /// the text of the conversation as the decompiler's listing, with the
   /// writer's names where they fit the code, as talkforge's decompile writes it
   ConversationText ListingTextOf(const Conv::LoadedConversation& conversation, const std::string& partner,
      const std::vector<std::string>& strings, const Conv::SlotNames& names);

} // namespace Talkprobe
