#pragma once

#include "tools/talkprobe/AnswerSource.hpp"
#include "tools/talkprobe/ConsoleAnswers.hpp"
#include "tools/talkprobe/LineStep.hpp"
#include "tools/talkprobe/ProbeGame.hpp"
#include "conv/CodeVM.hpp"
#include "conv/ICodeCallback.hpp"
#include "conv/TraceSink.hpp"

#include <SDL_stdinc.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// The console debugger of conversation scripts: the conversation machine and
/// its host in one object. It runs one conversation at a time under the
/// user's commands, prints the script's texts and menus and reads the answers
/// from standard input; game functions and game globals are only reported.
/// A conversation can also be played without commands, its answers taken
/// from a script (Play).
class ConversationDebugger : public Conv::CodeVM, public Conv::ICodeCallback
{
public:
   /// the machine's messages (the functions it carries out, bad code) go
   /// to the sink; the prompt session prints them among its own lines
   explicit ConversationDebugger(Conv::TraceSink machineMessages = Base::StandardOutputTrace());
   ~ConversationDebugger() override;

   /// loads the game strings and the private globals of the conversations;
   /// tells each step when asked to
   void LoadGameData(const std::string& underworldFolder, const std::string& globalsFile,
      bool reportProgress = true);

   /// the command loop; returns when the user quits or input ends
   void Run();

   /// how a played conversation stopped
   enum PlayOutcome
   {
      playEnded,            ///< it ran to its end
      playFailed,           ///< the machine stopped on an error
      playAnswersRanOut,    ///< a menu or question found no answer left
      playStepLimit,        ///< the step limit stopped it
   };

   /// values of imported globals for the runs, in place of the 0 that the
   /// game's globals read as otherwise
   void SetGlobalValues(std::map<std::string, Uint16> values) { m_globalValues = std::move(values); }

   /// From now on the slot's conversation is compiled from the source file.
   void SetSource(Uint16 slot, const std::string& sourceFile) { m_game.SetSource(slot, sourceFile); }

   /// --trace: Play prints "FILE:LINE: text" before each statement runs
   void SetTraceLines(bool trace) { m_traceLines = trace; }

   /// reads the slot's conversation; prints why there is none and lets a
   /// source's Talkprobe::SourceError through. Loading reads
   /// nothing else, so that the imports can be checked before a run.
   std::optional<Conv::LoadedConversation> ReadConversation(Uint16 slot);

   /// loads the conversation and starts its run, printing what the prompt
   /// session prints after "conv"
   void StartConversation(Conv::LoadedConversation conversation);

   /// runs the started conversation to its end without a prompt, the answers
   /// taken from the source; at most maxSteps instructions. The machine's
   /// local strings start with the conversation's texts, so that a typed
   /// answer is compared with them as in the game. Prints what the
   /// prompt session prints for the same answers. An answer that does not
   /// fit its menu ends the run with Talkprobe::AnswerMismatch.
   PlayOutcome Play(Talkprobe::AnswerSource& answers, std::uint64_t maxSteps);

   /// prints the listing line of the instruction at position; the number of
   /// code words it occupies, 0 when nothing could be listed
   unsigned int ListInstruction(Uint16 position);

   // Conv::CodeVM
   void ImportedFunc(const char* functionName) override;
   Uint16 GetGlobal(const char* globalName) override;
   void SetGlobal(const char* globalName, Uint16 value) override;

   // Conv::ICodeCallback
   void Say(Uint16 index) override;
   Uint16 BablMenu(const std::vector<Uint16>& answers) override;
   Uint16 ExternalFunc(const char* name, ConvStack& stack) override;

protected:
   /// what a command asks the loop to do next
   enum CommandResult
   {
      commandGoOn,      ///< the later checks see the command too
      commandNext,      ///< the iteration ends; prompt again
      commandQuit,      ///< leave the command loop
   };

   CommandResult Dispatch(const std::string& command, std::string& lastCommand, int& pendingSteps);

   void LoadConversation(const std::string& command);
   void PrintInfo();
   void ListInstructions(const std::string& command);
   void DumpStack();
   void ToggleBreakpoint(const std::string& command);
   /// sets or deletes the breakpoint at the position, telling which
   void TogglePosition(Uint16 position);
   void Execute(std::string& lastCommand, int& pendingSteps);

   // the source level (DebuggerSource.cpp)
   void PrintSourceHelp();
   /// "FILE:LINE: text" of the line where the machine stands, if on one
   void ShowCurrentLine();
   void ShowSource(const std::string& argument);
   /// break FILE:LINE or break FUNCTION; false for an argument that is
   /// neither (no ":" and no function's name)
   bool ToggleSourceBreakpoint(const std::string& argument);
   void StartLineStep(Talkprobe::LineStep::Kind kind, int& pendingSteps);
   void PrintVariable(const std::string& name);
   void PrintLocals();
   void PrintBacktrace();

   /// runs one instruction; an exception is reported, and false returned
   bool StepReported();

   /// tells that the run has come to its end
   void ReportEnd();

   /// text of a string index in the conversation's string block
   std::string GetText(Uint16 index) const;

   void PrintAnswers(const std::vector<Uint16>& answers);

   /// asks until an answer from 1 to answerCount is typed and returns it;
   /// every value read also goes to the result register when asked to
   Uint16 AskAnswer(size_t answerCount, bool storeInResultRegister);

   Talkprobe::ProbeGame m_game;

   /// code positions, in the order they were added, without duplicates
   std::vector<Uint16> m_breakpoints;

   /// a conversation has been loaded successfully at least once
   bool m_conversationLoaded = false;

   bool m_verbose = false;

   Talkprobe::ConsoleAnswers m_consoleAnswers;

   /// where the answers come from; not owned
   Talkprobe::AnswerSource* m_answers = &m_consoleAnswers;

   /// imported globals' values by name
   std::map<std::string, Uint16> m_globalValues;

   bool m_traceLines = false;

   /// the step by lines the run carries out; none for a step by instructions
   std::optional<Talkprobe::LineStep> m_lineStep;

   /// the loaded conversation's text: its source or its listing
   std::shared_ptr<const Talkprobe::ConversationText> m_text;
};
