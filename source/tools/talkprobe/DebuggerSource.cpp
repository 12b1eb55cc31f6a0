// The prompt's commands of the source level: they read the loaded
// conversation's text (its source, or the decompiler's listing) and leave
// the work to ConversationText, LineStep, VariableValues and CallFrames.

#include "tools/talkprobe/ConversationDebugger.hpp"
#include "tools/talkprobe/CallFrames.hpp"
#include "tools/talkprobe/VariableValues.hpp"
#include "base/Trace.hpp"

#include <algorithm>
#include <cstdlib>

namespace
{
   // printed by "help source"; the instruction-level commands are in the plain help
   const char* const c_sourceHelpText =
      "talkprobe - help on the source level\n\n"
      "source [line]  src shows the lines around the current one (or around the line), => at the current\n"
      "break file:line    sets or deletes a breakpoint on a line of the --source file, or of \"listing\"\n"
      "break function     sets or deletes a breakpoint on the function's first statement\n"
      "next             runs to the next line, over calls (n stays a step of one instruction)\n"
      "into             runs to the next line, into calls\n"
      "finish           runs until the current function returns\n"
      "print name     p shows a local, parameter, global, imported global or element (local_2[3])\n"
      "locals           shows every local and parameter of the current function\n"
      "backtrace      bt shows the calls, innermost first\n\n"
      "the lines are those of the --source file, or else of the listing that\n"
      "\"talkforge conv decompile\" writes for the slot\n\n";

   /// lines shown before and after the middle one by "source"
   const unsigned int c_sourceContext = 5;

   // printed by each source command where the conversation has no text
   const char* const c_noText = "the conversation's lines are not known: it was loaded without its text\n";

   std::string TrimmedText(std::string text)
   {
      // only spaces and tabs are trimmed; an all-blank argument ends empty, since the second erase
      // then starts at 0
      text.erase(0, text.find_first_not_of(" \t"));
      text.erase(text.find_last_not_of(" \t") + 1);
      return text;
   }
} // unnamed namespace

void ConversationDebugger::PrintSourceHelp()
{
   Trace("%s", c_sourceHelpText);
}

void ConversationDebugger::ShowCurrentLine()
{
   // nothing is printed where there is no text or the position has no line
   std::optional<unsigned int> line = m_text != nullptr ? m_text->LineAt(m_instructionPointer) : std::nullopt;
   if (line.has_value())
      Trace("%s\n", m_text->Location(*line).c_str());
}

void ConversationDebugger::ShowSource(const std::string& argument)
{
   if (m_text == nullptr)
   {
      Trace("%s", c_noText);
      return;
   }
   std::optional<unsigned int> current = m_text->LineAt(m_instructionPointer);
   unsigned int middle = current.value_or(1);
   std::string written = TrimmedText(argument);
   if (!written.empty())
   {
      char* end = nullptr;
      unsigned long line = std::strtoul(written.c_str(), &end, 10);
      // "12a", "0" and a line past the text's end are refused
      if (*end != '\0' || line == 0 || line > m_text->Lines().LineCount())
      {
         Trace("source LINE: LINE is a line from 1 to %u, not \"%s\"\n",
            unsigned(m_text->Lines().LineCount()), written.c_str());
         return;
      }
      middle = static_cast<unsigned int>(line);
   }

   // the window is the middle line with five on each side, clipped to the text: middle 3 shows 1
   // to 8, and middle 98 of 100 shows 93 to 100
   unsigned int first = middle > c_sourceContext ? middle - c_sourceContext : 1;
   unsigned int last = std::min<unsigned int>(middle + c_sourceContext,
      static_cast<unsigned int>(m_text->Lines().LineCount()));
   for (unsigned int line = first; line <= last; ++line)
   {
      // "=>" marks the current line where it lies in the window
      Trace("%s%5u  %s\n", current == line ? "=>" : "  ", line, m_text->Lines().LineText(line).c_str());
   }
}

// returns true where the argument was dealt with, messages included, and false where the caller is
// to read it as a code position
bool ConversationDebugger::ToggleSourceBreakpoint(const std::string& argument)
{
   if (m_text == nullptr)
      return false;
   std::optional<Uint16> position;
   unsigned int codeLine = 0;
   // the last colon splits, so a file name holding a colon keeps everything before the last one
   size_t colon = argument.rfind(':');
   if (colon != std::string::npos)
   {
      std::string file = argument.substr(0, colon);
      std::string number = argument.substr(colon + 1);
      char* end = nullptr;
      unsigned long line = std::strtoul(number.c_str(), &end, 10);
      // the file is checked before the line number
      if (!m_text->IsNamed(file))
      {
         Trace("break FILE:LINE: FILE is %s, not \"%s\"\n", m_text->File().c_str(), file.c_str());
         return true;
      }
      if (number.empty() || *end != '\0' || line == 0 || line > m_text->Lines().LineCount())
      {
         Trace("break FILE:LINE: LINE is a line from 1 to %u, not \"%s\"\n",
            unsigned(m_text->Lines().LineCount()), number.c_str());
         return true;
      }
      position = m_text->PositionOfLine(static_cast<unsigned int>(line), codeLine);
      if (!position.has_value())
      {
         Trace("break FILE:LINE: no code at or after line %lu\n", line);
         return true;
      }
   }
   else
   {
      const Talkprobe::TextFunction* function = m_text->FindFunction(argument);
      // an unknown name is left to the position parse
      if (function == nullptr)
         return false;
      // the break is on the function's first statement, not its head
      position = m_text->PositionOfLine(function->firstLine, codeLine);
      if (!position.has_value())
      {
         Trace("break FUNCTION: %s has no code\n", argument.c_str());
         return true;
      }
   }

   TogglePosition(*position);
   Trace("%s\n", m_text->Location(codeLine).c_str());
   return true;
}

void ConversationDebugger::StartLineStep(Talkprobe::LineStep::Kind kind, int& pendingSteps)
{
   if (m_text == nullptr)
   {
      Trace("%s", c_noText);
      return;
   }
   // the step remembers where it starts and at which call level, for StopsAt
   m_lineStep.emplace(kind, *m_text, m_instructionPointer, m_callLevel);
   // Execute then runs until StopsAt, a breakpoint, a failure or the end
   pendingSteps = -1;
}

void ConversationDebugger::PrintVariable(const std::string& name)
{
   std::string written = TrimmedText(name);
   if (m_text == nullptr)
      Trace("%s", c_noText);
   else if (written.empty())
      Trace("print NAME: the name of a variable is missing\n");
   else
      Trace("%s\n", Talkprobe::PrintVariable(*m_text, *this, written).c_str());
}

void ConversationDebugger::PrintLocals()
{
   if (m_text == nullptr)
   {
      Trace("%s", c_noText);
      return;
   }
   std::vector<std::string> lines = Talkprobe::PrintLocals(*m_text, *this);
   if (lines.empty())
      Trace("no locals and no parameters here\n");
   for (const std::string& line : lines)
      Trace("%s\n", line.c_str());
}

void ConversationDebugger::PrintBacktrace()
{
   if (m_text == nullptr)
   {
      Trace("%s", c_noText);
      return;
   }
   // the frames are listed innermost first
   for (const std::string& line : Talkprobe::FormatBacktrace(*m_text, Talkprobe::CallFramesOf(*m_text, *this)))
      Trace("%s\n", line.c_str());
}
