/*
 * Runs the prompt of the debugger: Run reads a line, repeats the last command on an empty one,
 * lowers the case of the command's word and hands it to Dispatch. Dispatch tests the line against
 * the command words in turn, and the tests are not exclusive: a branch that does not return lets
 * the later tests run on the same line. Commands that run code only set pendingSteps, and Execute
 * then spends it one Step at a time. A run stops on an interrupt, a failed step, a line step's
 * target, the conversation's end or a breakpoint.
 */
#include "tools/talkprobe/ConversationDebugger.hpp"
#include "tools/talkprobe/CodePositionText.hpp"
#include "tools/talkprobe/ConsoleInput.hpp"
#include "tools/talkprobe/Interrupt.hpp"
#include "tools/talkprobe/ProgramSupport.hpp"
#include "base/StringFunctions.hpp"
#include "base/Trace.hpp"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <exception>
#include <optional>

namespace
{
   // the commands of the instruction level; "help source" prints those of the source level
   const char* const c_helpText =
      "talkprobe - help\n\n"
      "help       h shows this help\n"
      "conv n       loads a conversation (conv slot n in decimal, not hex)\n"
      "reg        r shows registers\n"
      "info       i shows info about the virtual machine, including breakpoints\n"
      "list [n]   l lists instructions from code memory 0x<n> on (or from current ip)\n"
      "dump       d dumps complete stack\n"
      "step       s advances an instruction\n"
      "cont       c continues until a breakpoint occurs\n"
      "break n    b toggles a breakpoint at code pos 0x<n>\n"
      "verbose    v toggles verboseness of debugger\n"
      "reset        resets virtual machine (e.g. after an exception)\n"
      "exit/quit  x quits the debugger\n\n"
      "short keys can be used for the commands, e.g. 's' for step\n"
      "some commands are only available, when a conversation is loaded\n\n";

   // ListInstructions strips "list" and then "l" with it, so both "list 40" and "l 40" leave " 40"
   // for the position
   void RemoveAll(std::string& text, const std::string& part)
   {
      // the search starts again from the beginning after each erase, so a part formed by joining
      // the text around an erased one goes too: "llistist" loses "list" twice and ends empty
      for (size_t pos = text.find(part); pos != std::string::npos; pos = text.find(part))
         text.erase(pos, part.size());
   }

   /// the n of "step n": a decimal number from 1 on; 0 (nothing to run) for
   /// anything else, which is said
   int ReadStepCount(const std::string& text)
   {
      // end is set to the first character strtol does not read
      char* end = nullptr;
      long count = std::strtol(text.c_str(), &end, 10);
      // no digits at all, text after them ("3x"), 0 or less and more than an int are refused: "5"
      // gives 5, while "0" and "-2" give 0; trailing white space is already gone, since Run trims
      // the line's end
      if (end == text.c_str() || *end != '\0' || count < 1 || count > INT_MAX)
      {
         Trace("step n: n is a decimal number of instructions from 1 on\n");
         return 0;
      }
      // the range test above keeps this cast from losing digits
      return static_cast<int>(count);
   }

   /// the argument of "list n" or "break n" without the white space around it
   std::string Trimmed(std::string text)
   {
      // used for the emptiness tests and the messages; the parse itself is given the argument as
      // written
      Base::String::TrimStart(text);
      Base::String::TrimEnd(text);
      return text;
   }

   /// the position the argument names; a message naming the command, and
   /// nothing, for garbage
   std::optional<Uint16> ReadArgumentPosition(const char* command, const std::string& argument)
   {
      // the caller tests has_value; the message shows the argument trimmed
      std::optional<Uint16> position = Talkprobe::ReadCodePosition(argument);
      if (!position.has_value())
         Trace("%s n: n is a code position in hexadecimal, not \"%s\"\n", command,
            Trimmed(argument).c_str());
      return position;
   }
} // unnamed namespace

// breakpoints and verbose mode start anew on each Run; the loop is left only by commandQuit or by
// EndOfInput, which the console or the answers of a menu throw
void ConversationDebugger::Run()
{
   Trace("type \"help\" to see all commands\n");
   m_breakpoints.clear();
   m_verbose = false;

   // lastCommand is what an empty line repeats; pendingSteps is 0 for nothing to run, a count of
   // instructions left, or -1 for running until something stops it
   std::string lastCommand;
   int pendingSteps = 0;

   try
   {
      for (;;)
      {
         Trace("\n");
         // the instruction at the current position is shown before each prompt, so a step's result
         // is seen at once
         if (m_conversationLoaded)
            ListInstruction(m_instructionPointer);

         Trace(">");
         std::string command = Talkprobe::ReadConsoleLine();

         // trailing white space, a carriage return among it, is dropped: "s " is "s", and a line
         // of blanks repeats the last command
         while (!command.empty() && std::isspace(static_cast<unsigned char>(command.back())))
            command.pop_back();

         // after "step 3" an empty line runs three more instructions
         if (command.empty())
            command = lastCommand;
         else
            lastCommand = command;

         // the command's word is read in any case; its arguments keep
         // theirs: a source file's or a variable's name
         std::transform(command.begin(), std::find(command.begin(), command.end(), ' '), command.begin(),
            [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });

         // only commandQuit leaves; commandNext and commandGoOn both go back to the prompt
         if (Dispatch(command, lastCommand, pendingSteps) == commandQuit)
            return;
      }
   }
   catch (const Talkprobe::EndOfInput&)
   {
      Trace("\nend of input; leaving talkprobe.\n");
   }
}

// the tests fall through unless a branch returns: after "reset" or "dump", for example, the later
// tests still run, and Execute runs only where a test set pendingSteps
ConversationDebugger::CommandResult ConversationDebugger::Dispatch(const std::string& command,
   std::string& lastCommand, int& pendingSteps)
{
   const size_t size = command.size();

   if (command == "help" || (size == 1 && (command == "h" || command == "?")))
      Trace("%s", c_helpText);

   if (command == "help source")
   {
      PrintSourceHelp();
      return commandNext;
   }

   // any line starting with "conv" is a load; it comes before the test for a loaded conversation,
   // so one can be loaded at any time
   if (command.starts_with("conv"))
   {
      LoadConversation(command);
      return commandNext;
   }

   // the registers are shown even before any conversation is loaded
   if (command == "reg" || command == "r")
      Trace("registers:\ninstrp: %04x   stackp: %04x   basep: %04x   result_reg: %04x\n",
         m_instructionPointer, m_stack.GetStackPointer(), m_basePointer, m_resultRegister);

   if (command == "info" || command == "i")
   {
      if (!m_conversationLoaded)
      {
         Trace("no conversation loaded yet.\n");
         return commandNext;
      }
      PrintInfo();
   }

   if (command == "verbose" || command == "v")
   {
      m_verbose = !m_verbose;
      Trace("verbose: %s\n", m_verbose ? "on" : "off");
      return commandNext;
   }

   // quitting is tested before the loaded check, so the debugger can be left without a
   // conversation
   if (command == "exit" || command == "x" || command == "quit" || command == "q")
      return commandQuit;

   // each command below needs a loaded conversation
   if (!m_conversationLoaded)
   {
      Trace("no conversation loaded yet; please use \"conv\" to load one.\n");
      return commandNext;
   }

   // Init seats the machine again on the game's globals, and every breakpoint is dropped with it
   if (command == "reset")
   {
      Trace("re-init'ing virtual machine.\n");
      Init(this, m_game.GetGlobals());
      Trace("deleting all breakpoints.\n");
      m_breakpoints.clear();
   }

   // "list" with anything after it, or a bare "l"; "l 40" is not matched here
   if (command.starts_with("list") || command == "l")
   {
      ListInstructions(command);
      return commandNext;
   }

   if (command == "dump" || command == "d")
      DumpStack();

   // "n" has always been a step of one instruction, and stays one
   if (command == "step" || command == "s" || command == "n")
      pendingSteps = 1;

   // the argument starts at the first space, or is empty where there is none: "src 40" gives "
   // 40", which ShowSource trims
   if (command == "source" || command == "src" || command.starts_with("source ") || command.starts_with("src "))
   {
      ShowSource(command.substr(std::min(command.size(), command.find(' '))));
      return commandNext;
   }
   if (command == "print" || command == "p" || command.starts_with("print ") || command.starts_with("p "))
   {
      PrintVariable(command.substr(std::min(command.size(), command.find(' '))));
      return commandNext;
   }
   if (command == "locals")
   {
      PrintLocals();
      return commandNext;
   }
   if (command == "backtrace" || command == "bt")
   {
      PrintBacktrace();
      return commandNext;
   }
   // each of these sets pendingSteps to -1, unless the conversation was loaded without its text
   if (command == "next")
      StartLineStep(Talkprobe::LineStep::over, pendingSteps);
   if (command == "into")
      StartLineStep(Talkprobe::LineStep::into, pendingSteps);
   if (command == "finish")
      StartLineStep(Talkprobe::LineStep::out, pendingSteps);

   // tested after the exact "step", so "step 5" sets 5; a bad count sets 0 and nothing runs
   if (command.starts_with("step ") || command.starts_with("s "))
      pendingSteps = ReadStepCount(command.substr(command.find(' ') + 1));

   // -1 is never counted down: the run goes on until something stops it
   if (command == "cont" || command == "c")
      pendingSteps = -1;

   // "break" with no argument also lands here and changes nothing
   if (command.starts_with("break") || command == "b")
      ToggleBreakpoint(command);

   // lastCommand is passed so that a failed step can clear it
   if (pendingSteps != 0)
      Execute(lastCommand, pendingSteps);

   return commandGoOn;
}

void ConversationDebugger::LoadConversation(const std::string& command)
{
   // a slot other than 0xFFFF means a conversation is loaded; Done finishes it with the game's
   // globals before another replaces it
   if (m_conversationSlot != 0xFFFF)
      Done(m_game.GetGlobals());

   // the number starts after "conv" and one more character; a bare "conv"
   // has no such position and ends the debugger with the access error
   std::string argument = command.substr(5);
   char* end = nullptr;
   // end stands after the digits: "conv 12" gives slot 12, garbage gives 0, and the value is cut
   // to 16 bits, so 65537 becomes 1
   Uint16 slot = static_cast<Uint16>(std::strtol(argument.c_str(), &end, 10));

   // "conv N FILE.c": the slot's conversation from now on comes from the source
   std::string sourceFile = Trimmed(end);
   // "conv 12 talk.c" leaves " talk.c", whose leading space is required; "conv 12x" leaves "x" and
   // sets no source
   if (!sourceFile.empty() && *end == ' ')
      m_game.SetSource(slot, sourceFile);

   std::optional<Conv::LoadedConversation> conversation;
   try
   {
      // a source that fails to compile is reported and nothing is started
      conversation = ReadConversation(slot);
   }
   catch (const Talkprobe::SourceError& error)
   {
      Trace("%s\n", error.what());
      return;
   }
   if (conversation)
      StartConversation(std::move(*conversation));
}

// a SourceError goes on to LoadConversation, which prints it; any other failure is told here, and
// the empty result prints "not available"
std::optional<Conv::LoadedConversation> ConversationDebugger::ReadConversation(Uint16 slot)
{
   std::optional<Conv::LoadedConversation> conversation;
   try
   {
      conversation = m_game.ReadConversation(slot);
   }
   catch (const Talkprobe::SourceError&)
   {
      throw;
   }
   catch (const std::exception& ex)
   {
      Talkprobe::TellFailedCheck(ex, Base::StandardOutputTrace());
      Trace("caught exception: %s\n", ex.what());
   }

   if (!conversation)
      Trace("conversation %i not available!\n", int(slot));
   return conversation;
}

void ConversationDebugger::StartConversation(Conv::LoadedConversation conversation)
{
   // the slot is taken before the conversation is moved into Load
   const Uint16 slot = conversation.slot;
   // the text is taken before Load consumes the conversation
   m_text = m_game.GetText(conversation);
   Load(std::move(conversation));

   Trace("loaded conversation #%04x.\n", slot);
   Init(this, m_game.GetGlobals());
   Trace("conversation partner: \"%s\"\n", m_game.GetPartnerName(m_conversationSlot).c_str());
   Trace("using strings from string block #%04x\n", m_stringBlock);
   m_conversationLoaded = true;
}

void ConversationDebugger::PrintInfo()
{
   Trace("infos about conversation #%u (string block %04x):\n\n", unsigned(m_conversationSlot), m_stringBlock);
   Trace("code size: %04x, call/ret level: %u, verbose mode: %s\n",
      unsigned(m_code.size()), unsigned(m_callLevel), m_verbose ? "on" : "off");
   Trace("private globals: %04x; imported funcs: %04x; imported globals: %04x\n",
      m_globalsReserved, unsigned(m_mapImportedFunctions.size()), unsigned(m_mapImportedGlobals.size()));

   if (m_breakpoints.empty())
      Trace("no breakpoints set.\n");
   else
   {
      Trace("all breakpoints:\n");
      // the breakpoints are printed eight to a row
      for (size_t i = 0; i < m_breakpoints.size(); ++i)
         Trace("%04x%c", m_breakpoints[i], i % 8 == 7 ? '\n' : ' ');
   }

   Trace("\n");
}

void ConversationDebugger::ListInstructions(const std::string& command)
{
   std::string argument = command;
   RemoveAll(argument, "list");
   RemoveAll(argument, "l");

   // without a number the listing starts at position 0
   Uint16 position = 0;
   // with no argument the five instructions start at position 0
   if (!Trimmed(argument).empty())
   {
      std::optional<Uint16> read = ReadArgumentPosition("list", argument);
      if (!read.has_value())
         return;
      position = *read;
   }
   // ListInstruction gives back the size of the instruction it listed, so the position steps to
   // the next; the 16-bit sum wraps past the end of the code
   for (int line = 0; line < 5; ++line)
      position = Uint16(position + ListInstruction(position));
}

void ConversationDebugger::DumpStack()
{
   Uint16 stackPointer = m_stack.GetStackPointer();
   Trace("stackp = %04x\n", stackPointer);
   // with 0xFFFF nothing is dumped; otherwise each entry from 0 through the stack pointer,
   // inclusive, eight to a row, each row headed by its first index
   if (stackPointer != 0xFFFF)
   {
      for (unsigned int i = 0; i <= stackPointer; ++i)
      {
         if (i % 8 == 0)
            Trace("%04x:  ", i);
         Trace("%04x ", m_stack.At(static_cast<Uint16>(i)));
         if (i % 8 == 7)
            Trace("\n");
      }
   }
   Trace("\n");
}

void ConversationDebugger::ToggleBreakpoint(const std::string& command)
{
   size_t space = command.find(' ');
   // a bare "break" or "b" has no space and changes nothing
   if (space == std::string::npos)
      return;

   // nothing after the space, and position 0, change nothing
   std::string argument = command.substr(space);
   if (Trimmed(argument).empty())
      return;
   // a position keeps its meaning; a line or a function's name is read
   // where the argument is no position
   if (!Talkprobe::ReadCodePosition(argument).has_value() && ToggleSourceBreakpoint(Trimmed(argument)))
      return;
   std::optional<Uint16> read = ReadArgumentPosition("break", argument);
   // position 0 is never set or deleted
   if (!read.has_value() || *read == 0)
      return;
   TogglePosition(*read);
}

void ConversationDebugger::TogglePosition(Uint16 position)
{
   // a second toggle of the same position deletes it, so a position is held at most once
   auto iter = std::find(m_breakpoints.begin(), m_breakpoints.end(), position);
   if (iter != m_breakpoints.end())
   {
      m_breakpoints.erase(iter);
      Trace("deleted breakpoint at %04x\n", position);
   }
   else
   {
      m_breakpoints.push_back(position);
      Trace("added breakpoint at %04x\n", position);
   }
}

// a step that throws is reported with the position where it failed; false tells the caller to stop
bool ConversationDebugger::StepReported()
{
   try
   {
      Step();
      return true;
   }
   catch (const std::exception& ex)
   {
      Talkprobe::TellFailedCheck(ex, Base::StandardOutputTrace());
      Trace("caught exception at ip = %04x: %s\n", m_instructionPointer, ex.what());
      return false;
   }
}

void ConversationDebugger::ReportEnd()
{
   Trace("conversation ended (at %04x).\n\n", m_instructionPointer);
}

void ConversationDebugger::Execute(std::string& lastCommand, int& pendingSteps)
{
   // Ctrl+C stops the run before its next instruction, back at the prompt
   Talkprobe::InterruptCatcher catcher;

   // the loop ends when pendingSteps reaches 0; -1 runs until one of the stops below sets it to 0
   while (pendingSteps > 0 || pendingSteps == -1)
   {
      // where the run stops, the line it stands on is shown once
      bool lineShown = false;
      // the request is checked before each instruction, so at most the current instruction
      // completes after Ctrl+C
      if (Talkprobe::TakeInterruptRequest())
      {
         Trace("interrupted at %04x\n", m_instructionPointer);
         pendingSteps = 0;
         break;
      }

      if (!StepReported())
      {
         pendingSteps = 0;
         // an empty line must not run into the same failure again
         lastCommand.clear();
         ShowCurrentLine();
         lineShown = true;
      }
      else if (m_lineStep.has_value() && !m_finished && m_lineStep->StopsAt(m_instructionPointer, m_callLevel))
      {
         pendingSteps = 0;
         ShowCurrentLine();
         lineShown = true;
      }

      // an ended conversation is finished and started again from its beginning, ready to be run
      // once more
      if (m_finished)
      {
         ReportEnd();
         pendingSteps = 0;
         Done(m_game.GetGlobals());
         Init(this, m_game.GetGlobals());
      }

      // the breakpoints are tested on the position after the step, so "cont" from a breakpoint
      // steps off it first instead of stopping at once
      for (Uint16 breakpoint : m_breakpoints)
      {
         if (breakpoint == m_instructionPointer)
         {
            Trace("breakpoint at %04x reached\n", breakpoint);
            pendingSteps = 0;
            if (!lineShown)
               ShowCurrentLine();
            lineShown = true;
         }
      }

      if (pendingSteps > 0)
         --pendingSteps;
   }
   // the line step ends with the run, so a later "step" or "cont" does not stop at its target
   m_lineStep.reset();
}
