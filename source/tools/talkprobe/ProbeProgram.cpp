/*
 * Picks one of three runs from the parsed command line and turns the end of each into an exit
 * status. A help request is answered before parsing, and a line that does not parse becomes a
 * usage report. The prompt session takes the folder and globals file from argv by position rather
 * than from the parsed line, and it returns 0 even after an exception, unless a source is
 * unreadable or lacks its slot line. The played run sends the machine's messages to standard error
 * and maps the play outcome onto the ExitStatus values. Exploration is handed to RunExplore.
 */
#include "tools/talkprobe/ProbeProgram.hpp"
#include "tools/talkprobe/AnswerScript.hpp"
#include "tools/talkprobe/CommandLine.hpp"
#include "tools/talkprobe/ConversationDebugger.hpp"
#include "tools/talkprobe/ExploreCommand.hpp"
#include "tools/talkprobe/ProgramSupport.hpp"
#include "base/HelpRequest.hpp"
#include "base/Trace.hpp"
#include "base/TraceSink.hpp"

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

using namespace Talkprobe;

namespace
{
   /// the prompt session, as it has always run: every message on standard
   /// output and the exit status 0
   int RunPrompt(int argc, char* argv[], const Talkprobe::CommandLine& line)
   {
      Trace("talkprobe - Ultima Underworld conversation script debugger\n\n");

      // Fewer than two arguments after the program name means the folder or the globals file is
      // missing: the syntax is printed and the status is still 0.
      if (argc < 3)
      {
         Trace("syntax: talkprobe <underworld-folder> <bglobals-file>\n");
         Trace("example: talkprobe \"c:\\uw1\" \"save1\\bglobals.dat\"\n\n");
         return 0;
      }

      Trace("underworld folder: %s\n", argv[1]);
      Trace("private globals:   %s\n\n", argv[2]);

      try
      {
         ConversationDebugger debugger;
         debugger.LoadGameData(argv[1], argv[2]);
         if (!line.sourceFile.empty())
         {
            // the prompt has no slot yet: the source names its own
            std::optional<Uint16> slot = SlotNamedBySource(line.sourceFile);
            if (!slot.has_value())
               return ReportUsageError("--source: " + line.sourceFile +
                  " does not begin with \"; conversation for PARTNER (SLOT)\"");
            debugger.SetSource(*slot, line.sourceFile);
            Trace("conversation %u comes from %s\n\n", unsigned(*slot), line.sourceFile.c_str());
         }
         debugger.Run();
      }
      catch (const Talkprobe::SourceError& error)
      {
         return ReportSourceError(error);
      }
      catch (const std::exception& ex)
      {
         // A failed check's own report comes first, then the generic line; both go to standard
         // output, and control falls through to return 0.
         TellFailedCheck(ex, Base::StandardOutputTrace());
         Trace("caught an exception: \"%s\"\n", ex.what());
      }
      catch (...)
      {
         Trace("caught an unknown exception, exiting!\n");
      }

      return 0;
   }

   // The order matters: the source is set before the conversation is read, so the slot is compiled
   // from it; the --set names are checked against that conversation's imports before the values
   // are given to the debugger.
   int RunPlay(const Talkprobe::CommandLine& line)
   {
      // standard output holds the conversation alone: the machine's own
      // messages (the functions it carries out, bad code) go beside it
      ConversationDebugger debugger(Base::StandardErrorTrace());
      try
      {
         debugger.LoadGameData(line.gameFolder, line.globalsFile, false);
         if (!line.sourceFile.empty())
            debugger.SetSource(line.slot, line.sourceFile);
         debugger.SetTraceLines(line.trace);
         std::optional<Conv::LoadedConversation> conversation = debugger.ReadConversation(line.slot);
         if (!conversation)
            return ReportUsageError("--play: slot " + std::to_string(line.slot) + " holds no conversation");
         // An unknown --set name throws UsageError, which the handler below turns into
         // statusUsage.
         CheckGlobalNames(line.globalValues, { &conversation->importedGlobals });

         debugger.SetGlobalValues(line.globalValues);
         debugger.StartConversation(std::move(*conversation));

         Talkprobe::AnswerScript script(line.answers);
         ConversationDebugger::PlayOutcome outcome = debugger.Play(script, line.maxSteps);
         // Standard output is flushed before anything goes to standard error, so the
         // conversation's text comes out ahead of the warning where both streams share a terminal.
         std::fflush(stdout);
         // Unused answers only bring a warning: the status still comes from the outcome alone.
         if (script.GetUnusedCount() > 0)
            std::fprintf(stderr, "talkprobe: %s of the answers were not used\n",
               std::to_string(script.GetUnusedCount()).c_str());

         switch (outcome)
         {
         case ConversationDebugger::playEnded: return statusEnded;
         case ConversationDebugger::playFailed: return statusFailed;
         case ConversationDebugger::playAnswersRanOut: return statusAnswersRanOut;
         case ConversationDebugger::playStepLimit: return statusStepLimit;
         }
         // Reached only for an outcome that none of the four cases names.
         return statusFailed;
      }
      catch (const Talkprobe::UsageError& error)
      {
         return ReportUsageError(error.what());
      }
      catch (const Talkprobe::AnswerMismatch& mismatch)
      {
         // An answer that does not fit the played menu counts as a command line that cannot be
         // carried out, so the status is statusUsage.
         return ReportUsageError(mismatch.message);
      }
      catch (const Talkprobe::SourceError& error)
      {
         return ReportSourceError(error);
      }
      catch (const std::exception& ex)
      {
         // Unlike the prompt session, an exception here ends the run with statusFailed.
         TellFailedCheck(ex, Base::StandardOutputTrace());
         Trace("caught an exception: \"%s\"\n", ex.what());
         return statusFailed;
      }
   }
} // unnamed namespace

int RunTalkprobe(int argc, char* argv[])
{
   // The program name is skipped. Help goes to standard output, and a failed flush of it turns the
   // status into statusFailed.
   if (Base::AsksForHelp(argc - 1, argv + 1))
   {
      std::fputs(Talkprobe::GetHelp().c_str(), stdout);
      return std::fflush(stdout) == 0 ? statusEnded : statusFailed;
   }

   Talkprobe::CommandLine line;
   try
   {
      // Only the arguments after the program name are parsed.
      line = Talkprobe::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
   }
   catch (const Talkprobe::UsageError& error)
   {
      return ReportUsageError(error.what());
   }

   switch (line.mode)
   {
   case Talkprobe::CommandLine::modePlay:
      return RunPlay(line);
   case Talkprobe::CommandLine::modeExplore:
      return RunExplore(line);
   default:
      // The prompt session also takes any mode that is neither play nor explore.
      return RunPrompt(argc, argv, line);
   }
}
