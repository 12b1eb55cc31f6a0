/*
 * Carries out --explore. The game is loaded and every conversation to explore is read first, so
 * that the --set names are checked against the imported globals of all of them before any runs. A
 * load, usage or source error ends the run there. Each conversation is then explored with its own
 * copy of the settings, its report is printed followed by the failed checks gathered while it was
 * explored, its map and coverage files are written when asked for, and its counts go into the
 * totals. The exit status is failed when a slot could not be read, a path failed or a file could
 * not be written.
 */
#include "tools/talkprobe/ExploreCommand.hpp"
#include "tools/talkprobe/AnswerMap.hpp"
#include "tools/talkprobe/ConversationExplorer.hpp"
#include "tools/talkprobe/ExplorationReport.hpp"
#include "tools/talkprobe/LineCoverage.hpp"
#include "tools/talkprobe/MapFile.hpp"
#include "tools/talkprobe/ProbeGame.hpp"
#include "tools/talkprobe/ProgramSupport.hpp"
#include "base/FileReplacement.hpp"
#include "base/FileSystem.hpp"
#include "base/StringFunctions.hpp"

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Talkprobe
{
   namespace
   {
      /// the options that play an explored path again as it was explored
      std::string ReplayOptions(const CommandLine& line)
      {
         std::string options;
         // Each given global becomes a --set of its name and number, so a replayed path reads the
         // same values.
         for (const auto& [name, value] : line.globalValues)
            options += " --set " + name + "=" + std::to_string(value);
         // Compared with a default CommandLine's limit, so only a limit the user changed is
         // repeated.
         if (line.maxSteps != CommandLine().maxSteps)
            options += " --max-steps " + std::to_string(line.maxSteps);
         return options;
      }

      void Print(const std::string& text)
      {
         std::fputs(text.c_str(), stdout);
      }

      /// the conversations to explore, read before any is explored, so that
      /// the globals given can be checked against all of them
      struct ReadConversations
      {
         std::vector<Conv::LoadedConversation> conversations;
         bool anyUnreadable = false;
      };

      ReadConversations ReadAll(ProbeGame& game, const std::vector<Uint16>& slots)
      {
         ReadConversations read;
         for (Uint16 slot : slots)
         {
            // A slot that holds nothing is skipped. A source error stops everything and reaches
            // RunExplore, while any other failure is told for its slot and the other slots are
            // still read.
            try
            {
               std::optional<Conv::LoadedConversation> conversation = game.ReadConversation(slot);
               if (conversation)
                  read.conversations.push_back(std::move(*conversation));
            }
            catch (const SourceError&)
            {
               throw;
            }
            catch (const std::exception& ex)
            {
               TellFailedCheck(ex, Base::StandardOutputTrace());
               Print(Base::String::Format("conversation %u (0x%04x) cannot be read: %s\n\n", unsigned(slot),
                  unsigned(slot), ex.what()));
               read.anyUnreadable = true;
            }
         }
         return read;
      }

      /// writes the coverage file of the conversation the safe way (beside,
      /// flushed, renamed); the failure, or the empty text
      std::string WriteCoverage(const CommandLine& line, Uint16 slot, const ConversationText& text,
         const Exploration& exploration)
      {
         std::string path = line.coverageFile;
         if (line.allSlots)
         {
            // With every slot the option names a folder; a separator is added only where it is
            // missing, and the file is named by the slot's Hex4 text followed by .c.cov.
            if (!path.empty() && !Base::FileSystem::IsFolderSeparator(path.back()))
               path += Base::FileSystem::c_folderSeparator;
            path += Base::String::Hex4(slot) + ".c.cov";
         }
         try
         {
            std::string coverage = FormatCoverage(text, exploration.pathsPerGroup);
            Base::FileSystem::ReplaceFileBytes(path, path + ".new", coverage.data(), coverage.size());
            return "";
         }
         catch (const std::exception& ex)
         {
            // The failure comes back as text, so one slot's file does not stop the others.
            return ex.what();
         }
      }
   } // unnamed namespace

   int RunExplore(const CommandLine& line)
   {
      ProbeGame game;
      ReadConversations read;
      try
      {
         game.Load(line.gameFolder, line.globalsFile, false);
         if (!line.sourceFile.empty())
            game.SetSource(line.slot, line.sourceFile);
         read = ReadAll(game, line.allSlots ? game.GetConversationSlots() : std::vector<Uint16>{ line.slot });
         // Only for a single slot is an empty read a usage error; with every slot, a game without
         // conversations just prints zero totals. An unreadable slot was already told and fails
         // the run at the end.
         if (!line.allSlots && read.conversations.empty() && !read.anyUnreadable)
            return ReportUsageError("--explore: slot " + std::to_string(line.slot) + " holds no conversation");

         // Pointers into read.conversations, which does not change after this.
         std::vector<const std::map<Uint16, ImportedItem>*> imports;
         for (const Conv::LoadedConversation& conversation : read.conversations)
            imports.push_back(&conversation.importedGlobals);
         if (!imports.empty())
            CheckGlobalNames(line.globalValues, imports);
      }
      catch (const UsageError& error)
      {
         return ReportUsageError(error.what());
      }
      catch (const SourceError& error)
      {
         return ReportSourceError(error);
      }
      catch (const std::exception& ex)
      {
         TellFailedCheck(ex, Base::StandardOutputTrace());
         Print(std::string("talkprobe: ") + ex.what() + "\n");
         return statusFailed;
      }

      ConversationExplorer::Settings settings;
      settings.words = line.words;
      settings.globalValues = line.globalValues;
      settings.maxMenus = line.maxMenus;
      settings.maxSteps = line.maxSteps;
      // a failed check's report belongs to the conversation whose path it
      // ended: it follows that conversation's report
      std::string checkReports;
      settings.failedChecks = [&checkReports](const std::string& text) { checkReports += text; };

      ExplorationTotals totals;
      bool anyFailed = read.anyUnreadable;
      bool fileFailed = false;
      for (const Conv::LoadedConversation& conversation : read.conversations)
      {
         std::vector<std::string> texts = game.GetBlockTexts(conversation.stringBlock);
         // A copy per conversation, so positionGroups set for one slot's lines never reach the
         // next slot.
         ConversationExplorer::Settings conversationSettings = settings;
         // Made only when coverage is asked for; it is dereferenced at the write below under the
         // same condition.
         std::shared_ptr<const ConversationText> text;
         if (!line.coverageFile.empty())
         {
            // the paths are counted on the lines of the conversation's text
            text = game.GetText(conversation);
            conversationSettings.positionGroups = LinesOfPositions(*text);
         }
         ConversationExplorer explorer(conversation, game.GetGlobals(), texts, conversationSettings);
         Exploration exploration = explorer.Explore();

         ReportSubject subject;
         subject.slot = conversation.slot;
         subject.partner = game.GetPartnerName(conversation.slot);
         // The subject points at this iteration's locals, which live until the report is printed.
         subject.exploration = &exploration;
         subject.code = &conversation.code;
         subject.texts = &texts;
         subject.replayOptions = ReplayOptions(line);
         Print(FormatExplorationReport(subject) + checkReports + "\n");
         checkReports.clear();

         if (!line.mapFile.empty())
         {
            std::string path = line.allSlots ? SlotMapPath(line.mapFile, conversation.slot) : line.mapFile;
            std::string failure = WriteMapFile(path, FormatAnswerMap(exploration, texts,
               subject.partner + " (conversation " + std::to_string(conversation.slot) + ")"));
            if (!failure.empty())
            {
               // stdout is flushed first, so the message follows the report already printed when
               // both streams go to one terminal.
               std::fflush(stdout);
               std::fprintf(stderr, "talkprobe: --map: %s\n", failure.c_str());
               fileFailed = true;
            }
         }

         if (!line.coverageFile.empty())
         {
            std::string failure = WriteCoverage(line, conversation.slot, *text, exploration);
            if (!failure.empty())
            {
               std::fflush(stdout);
               std::fprintf(stderr, "talkprobe: --coverage: %s\n", failure.c_str());
               fileFailed = true;
            }
         }

         totals.Add(exploration);
         // Of the endings, only failed ones fail the run; cut, loop and joined paths do not.
         anyFailed = anyFailed || exploration.CountEndings(endingFailed) > 0;
      }

      // The summing line comes only with every slot.
      if (line.allSlots)
         Print(FormatTotals(totals));
      std::fflush(stdout);
      return anyFailed || fileFailed ? statusFailed : statusEnded;
   }

} // namespace Talkprobe
