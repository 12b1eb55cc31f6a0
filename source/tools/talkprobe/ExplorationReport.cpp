/*
 * Turns explorations into text. FormatExplorationReport reads one conversation through the
 * pointers of a ReportSubject, which it dereferences without checks. It prints the counts of
 * paths, states and endings, a replay command for each failed or cut path, the non-empty texts no
 * path says or offers, and the called functions no path entered. ExplorationTotals::Add sums the
 * same counts over many explorations for FormatTotals, and FormatAnswersOption builds the
 * --answers argument that the replay lines use.
 */
#include "tools/talkprobe/ExplorationReport.hpp"
#include "tools/talkprobe/CalledFunctions.hpp"
#include "conv/CodeGraph.hpp"
#include "base/StringFunctions.hpp"

#include <cctype>

namespace Talkprobe
{
   namespace
   {
      // Count, a space and the word chosen by the count: 1 gives "1 text", while 0 and 3 give "0
      // texts" and "3 texts".
      std::string Plural(size_t count, const char* one, const char* many)
      {
         return std::to_string(count) + " " + (count == 1 ? one : many);
      }

      std::string EndingCounts(const std::array<size_t, c_endingKinds>& counts)
      {
         std::string text;
         for (size_t kind = 0; kind < c_endingKinds; ++kind)
         {
            // Kinds follow the enum's order, each as its count and the kind's name, joined by ", "
            // with nothing before the first.
            text += (kind == 0 ? "" : ", ") + std::to_string(counts[kind]) + " " +
               GetEndingName(static_cast<EndingKind>(kind));
         }
         return text;
      }

      /// a text on one line: line breaks and other control bytes escaped
      std::string OneLine(const std::string& text)
      {
         std::string line;
         // The byte is taken unsigned, so bytes of 0x80 and above stay as they are and only 0x00
         // to 0x1f are escaped; a tab (0x09) becomes \x09.
         for (unsigned char ch : text)
         {
            if (ch == '\n')
               line += "\\n";
            else if (ch < 0x20)
               line += Base::String::Format("\\x%02x", ch);
            else
               line += static_cast<char>(ch);
         }
         return line;
      }

      /// by string index: what the paths say and the menus offer
      std::vector<bool> ShownTexts(const Exploration& exploration, size_t textCount)
      {
         std::vector<bool> shown(textCount, false);
         auto show = [&shown](const std::vector<Uint16>& indices)
         {
            for (Uint16 index : indices)
            {
               // Indices past the string block are skipped rather than written out of range.
               if (index < shown.size())
                  shown[index] = true;
            }
         };

         show(exploration.start.said);
         for (const Wait& wait : exploration.waits)
         {
            show(wait.menu);
            for (const Choice& choice : wait.choices)
               show(choice.stretch.said);
         }
         return shown;
      }
   } // unnamed namespace

   void ExplorationTotals::Add(const Exploration& exploration)
   {
      ++conversations;
      // Each explored path leaves one ending, so the endings count the paths; each wait is a
      // distinct state.
      paths += exploration.endings.size();
      states += exploration.waits.size();
      for (size_t kind = 0; kind < c_endingKinds; ++kind)
         endings[kind] += exploration.CountEndings(static_cast<EndingKind>(kind));
   }

   std::string FormatAnswersOption(const std::vector<std::string>& answers)
   {
      std::string list;
      for (size_t i = 0; i < answers.size(); ++i)
         list += (i == 0 ? "" : ",") + answers[i];

      // An empty list is not plain: it goes out quoted as '' so the option still has its argument.
      bool plain = !list.empty();
      for (unsigned char ch : list)
         plain = plain && (std::isalnum(ch) || ch == ',' || ch == '.' || ch == '_' || ch == '-' || ch == '+');
      if (plain)
         return "--answers " + list;

      std::string quoted = "'";
      // Inside single quotes only the quote itself needs care: it closes the quotes, adds an
      // escaped quote and opens them again, so it's becomes 'it'\''s'.
      for (char ch : list)
         quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
      return "--answers " + quoted + "'";
   }

   std::string FormatExplorationReport(const ReportSubject& subject)
   {
      const Exploration& exploration = *subject.exploration;
      // The slot goes out in decimal and in hex, slot 26 as "conversation 26 (0x001a)".
      std::string report = Base::String::Format("conversation %u (0x%04x): %s\n", unsigned(subject.slot),
         unsigned(subject.slot), subject.partner.c_str());
      report += "paths explored: " + std::to_string(exploration.endings.size()) + "\n";
      report += "distinct states: " + std::to_string(exploration.waits.size()) + "\n";

      std::array<size_t, c_endingKinds> counts = {};
      for (size_t kind = 0; kind < c_endingKinds; ++kind)
         counts[kind] = exploration.CountEndings(static_cast<EndingKind>(kind));
      report += "endings: " + EndingCounts(counts) + "\n";

      for (const Ending& ending : exploration.endings)
      {
         // Ended, loop and joined paths are only counted; failed and cut ones get a line each,
         // with a command that plays them again.
         if (ending.kind != endingFailed && ending.kind != endingCut)
            continue;
         report += Base::String::Format("%s at %04x: %s\n   --play %u %s%s\n", GetEndingName(ending.kind),
            unsigned(ending.position), OneLine(ending.reason).c_str(), unsigned(subject.slot),
            FormatAnswersOption(exploration.AnswersOf(ending)).c_str(), subject.replayOptions.c_str());
      }

      // the empty texts are nothing to see anyway
      std::vector<bool> shown = ShownTexts(exploration, subject.texts->size());
      std::vector<size_t> neverShown;
      for (size_t index = 0; index < subject.texts->size(); ++index)
      {
         // shown has one entry per text, so the index is in range.
         if (!(*subject.texts)[index].empty() && !shown[index])
            neverShown.push_back(index);
      }
      report += "never shown: " + (neverShown.empty() ? std::string("none") : Plural(neverShown.size(), "text", "texts")) + "\n";
      for (size_t index : neverShown)
         report += "   " + std::to_string(index) + ": " + OneLine((*subject.texts)[index]) + "\n";

      std::vector<Uint16> neverEntered;
      for (Uint16 function : FindCalledFunctions(*subject.code))
      {
         // A function counts as entered when the instruction at its position ran; a position past
         // ranCode never ran.
         if (function >= exploration.ranCode.size() || !exploration.ranCode[function])
            neverEntered.push_back(function);
      }
      report += "never entered: " +
         (neverEntered.empty() ? std::string("none") : Plural(neverEntered.size(), "function", "functions")) + "\n";
      for (Uint16 function : neverEntered)
         report += Base::String::Format("   %s (%04x)\n", Conv::CodeGraph::GetFunctionName(function).c_str(),
            unsigned(function));

      return report;
   }

   std::string FormatTotals(const ExplorationTotals& totals)
   {
      // One conversation with 4 paths and 3 waits gives "all slots: 1 conversation, 4 paths, 3
      // distinct states; endings: " and then the counts by kind.
      return "all slots: " + Plural(totals.conversations, "conversation", "conversations") + ", " +
         std::to_string(totals.paths) + " paths, " + std::to_string(totals.states) + " distinct states; endings: " +
         EndingCounts(totals.endings) + "\n";
   }

} // namespace Talkprobe
