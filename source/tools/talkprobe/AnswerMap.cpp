/*
 * Draws an explored conversation as a Graphviz digraph: a box for each wait, showing the lines
 * said before it and its menu or question, a box for each kind of ending, and an arrow for each
 * stretch between them, labelled with the answer that leads there. MapWriter goes breadth-first
 * from the start: WriteArrow creates a target's box the first time it is reached, which queues a
 * new wait, and Write then draws the arrows of that wait's choices. Boxes and arrows are gathered
 * in separate strings and joined at the end, boxes first.
 */
#include "tools/talkprobe/AnswerMap.hpp"
#include "base/StringFunctions.hpp"

#include <deque>
#include <map>
#include <tuple>
#include <utility>

namespace Talkprobe
{
   namespace
   {
      /// most characters of a line in a box and on an arrow
      const size_t c_boxLineLength = 56;
      const size_t c_arrowLineLength = 36;

      /// the game's texts are 8-bit: the bytes from 0x80 on go to Graphviz
      /// as character references, which it reads whatever its input's
      /// encoding; line breaks become spaces in a box's line
      std::string Escape(const std::string& text, bool inTooltip)
      {
         std::string escaped;
         for (unsigned char ch : text)
         {
            // A box's label is an HTML-like label and a tooltip is a quoted string; both get
            // entity escapes, but only the tooltip doubles a backslash.
            switch (ch)
            {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\\': escaped += inTooltip ? "\\\\" : "\\"; break;
            case '\n': escaped += inTooltip ? "&#10;" : " "; break;
            default:
               // Bytes from 0x80 up become numeric references, e.g. 0xE9 gives "&#233;"; other
               // control bytes become "&#32;", a space.
               if (ch >= 0x80 || ch < 0x20)
                  escaped += Base::String::Format("&#%u;", unsigned(ch < 0x20 ? ' ' : ch));
               else
                  escaped += static_cast<char>(ch);
            }
         }
         return escaped;
      }

      std::string TextOf(const std::vector<std::string>& texts, Uint16 index)
      {
         // An index past the texts shows as "(text 12)" instead of failing.
         return index < texts.size() ? texts[index] : Base::String::Format("(text %u)", unsigned(index));
      }

      /// a box: its rows and the whole text of each
      struct Box
      {
         std::string id;
         std::vector<std::string> saidLines;
         std::vector<std::string> answerLines;
         std::string footer;
         const char* style = "";
      };

      std::string Row(const std::string& html)
      {
         return "<TR><TD ALIGN=\"LEFT\">" + html + "</TD></TR>";
      }

      std::string FormatBox(const Box& box)
      {
         std::string label = "<TABLE BORDER=\"0\" CELLBORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"1\">";
         std::string tooltip;
         for (const std::string& line : box.saidLines)
         {
            // Each label row is cut to 56 characters, while the tooltip keeps every line whole,
            // joined by line-feed references.
            label += Row("<I>" + Escape(ShortenLine(line, c_boxLineLength), false) + "</I>");
            tooltip += (tooltip.empty() ? "" : "&#10;") + Escape(line, true);
         }
         // A rule is drawn only between said lines and something below them.
         if (!box.saidLines.empty() && (!box.answerLines.empty() || !box.footer.empty()))
            label += "<HR/>";
         for (const std::string& line : box.answerLines)
         {
            label += Row(Escape(ShortenLine(line, c_boxLineLength), false));
            tooltip += (tooltip.empty() ? "" : "&#10;") + Escape(line, true);
         }
         if (!box.footer.empty())
         {
            label += Row("<B>" + Escape(ShortenLine(box.footer, c_boxLineLength), false) + "</B>");
            tooltip += (tooltip.empty() ? "" : "&#10;") + Escape(box.footer, true);
         }
         label += "</TABLE>";
         // style already starts with its own ", ", or is empty.
         return "   " + box.id + " [label=<" + label + ">, tooltip=\"" + tooltip + "\"" + box.style + "];\n";
      }

      std::vector<std::string> SaidLines(const std::vector<std::string>& texts, const std::vector<Uint16>& said)
      {
         std::vector<std::string> lines;
         for (Uint16 index : said)
            lines.push_back(TextOf(texts, index));
         return lines;
      }

      /// the label of an answer's arrow: the menu number, or the typed text
      std::string ArrowLabel(const Wait& wait, const Choice& choice)
      {
         // Menu answers label the arrow as they are; a typed word is quoted, and an empty one is
         // shown as "(empty)".
         if (!wait.question)
            return choice.answer;
         return choice.answer.empty() ? "(empty)" : "\"" + choice.answer + "\"";
      }

      class MapWriter
      {
      public:
         MapWriter(const Exploration& exploration, const std::vector<std::string>& texts)
            : m_exploration(exploration), m_texts(texts)
         {
         }

         std::string Write(const std::string& title)
         {
            m_text = "digraph conversation {\n"
               "   graph [label=\"" + Escape(title, true) + "\", labelloc=t, fontname=\"Helvetica\", fontsize=14];\n"
               "   node [shape=box, style=\"rounded,filled\", fillcolor=\"#f4efe4\", color=\"#8a7a5a\", "
               "fontname=\"Helvetica\", fontsize=10];\n"
               "   edge [fontname=\"Helvetica\", fontsize=9, color=\"#5a5040\"];\n"
               "   start [shape=circle, label=\"start\", fillcolor=\"#d8d0c0\", tooltip=\"start\"];\n";

            // The start node's single arrow creates the first box and fills the queue; each popped
            // wait then draws the arrows of its choices.
            WriteArrow("start", m_exploration.start, "");
            while (!m_pending.empty())
            {
               size_t wait = m_pending.front();
               m_pending.pop_front();
               for (const Choice& choice : m_exploration.waits[wait].choices)
                  WriteArrow(m_waitBoxes[wait].id, choice.stretch, ArrowLabel(m_exploration.waits[wait], choice));
            }
            // Arrows come after every box in the output.
            return m_text + m_arrows + "}\n";
         }

      private:
         struct WaitBox
         {
            std::string id;
            /// the lines said on the way to the box's first arrow
            std::vector<Uint16> said;
         };

         /// an arrow for a stretch, to the box of the wait or ending it leads
         /// to; the lines said on the way stand on the arrow when they are
         /// not those of a wait's box
         void WriteArrow(const std::string& from, const Stretch& stretch, const std::string& answer)
         {
            const Ending* ending = stretch.target.isEnding ? &m_exploration.endings[stretch.target.index] : nullptr;
            const bool loop = ending != nullptr && ending->kind == endingLoop;
            // Loop and joined endings lead back to a wait's box rather than to an ending box.
            const bool toWait = ending == nullptr || loop || ending->kind == endingJoined;
            const size_t wait = ending == nullptr ? stretch.target.index : ending->wait;

            // The target box is made first, so a new wait's box records these said lines before
            // the comparison below, and the indexing of m_waitBoxes finds an entry.
            std::string target = toWait ? WaitNode(wait, stretch.said) : EndingNode(*ending, stretch.said);

            std::string label = answer;
            std::string tooltip;
            // Said lines stand on the arrow only when they differ from those in the wait's box,
            // which are the lines of the first arrow that reached it.
            if (toWait && m_waitBoxes[wait].said != stretch.said)
            {
               for (const std::string& line : SaidLines(m_texts, stretch.said))
               {
                  label += (label.empty() ? "" : "\n") + ShortenLine(line, c_arrowLineLength);
                  tooltip += (tooltip.empty() ? "" : "\n") + line;
               }
            }
            // A loop appends to the answer: "2" becomes "2 (loop)", and an empty answer becomes
            // just "loop".
            if (loop)
               label += answer.empty() ? "loop" : " (loop)";

            std::string attributes = "label=\"" + EscapeLines(label) + "\"";
            if (!tooltip.empty())
               attributes += ", labeltooltip=\"" + EscapeLines(tooltip) + "\"";
            if (loop)
               attributes += ", style=dashed, color=\"#a03030\", fontcolor=\"#a03030\"";
            m_arrows += "   " + from + " -> " + target + " [" + attributes + "];\n";
         }

         /// a text of several lines in a string of Graphviz's, each line
         /// escaped
         static std::string EscapeLines(const std::string& text)
         {
            // Splits at line feeds, escapes each piece for a quoted string and joins the pieces
            // with a backslash-n pair, the line break Graphviz reads in a label.
            std::string escaped;
            size_t start = 0;
            for (;;)
            {
               size_t end = text.find('\n', start);
               escaped += Escape(text.substr(start, end == std::string::npos ? std::string::npos : end - start), true);
               if (end == std::string::npos)
                  return escaped;
               escaped += "\\n";
               start = end + 1;
            }
         }

         std::string WaitNode(size_t waitIndex, const std::vector<Uint16>& said)
         {
            auto known = m_waitBoxes.find(waitIndex);
            if (known != m_waitBoxes.end())
               return known->second.id;

            const Wait& wait = m_exploration.waits[waitIndex];
            Box box;
            // The id comes from the wait's index, so each wait has one box; the entry added below
            // makes the lookup above find it next time.
            box.id = "w" + std::to_string(waitIndex);
            box.saidLines = SaidLines(m_texts, said);
            if (wait.question)
               box.answerLines.push_back("(a question: the player types a word)");
            // Menu answers are numbered from 1.
            for (size_t number = 0; number < wait.menu.size(); ++number)
               box.answerLines.push_back(std::to_string(number + 1) + ". " + TextOf(m_texts, wait.menu[number]));
            m_text += FormatBox(box);

            m_waitBoxes[waitIndex] = { box.id, said };
            // Queued once, when its box is made, so each wait's arrows are drawn once.
            m_pending.push_back(waitIndex);
            return box.id;
         }

         /// one box for the endings of a kind and reason after the same lines
         std::string EndingNode(const Ending& ending, const std::vector<Uint16>& said)
         {
            // The key holds the said lines too, since they are shown inside the box.
            auto key = std::make_tuple(ending.kind, ending.reason, said);
            auto known = m_endingBoxes.find(key);
            if (known != m_endingBoxes.end())
               return known->second;

            Box box;
            // Ids count the ending boxes made so far: e0, e1 and so on.
            box.id = "e" + std::to_string(m_endingBoxes.size());
            box.saidLines = SaidLines(m_texts, said);
            box.footer = GetEndingName(ending.kind);
            if (!ending.reason.empty())
               box.footer += ": " + ending.reason;
            // Failed endings are red, cut ones grey and dashed, all other kinds green.
            switch (ending.kind)
            {
            case endingFailed: box.style = ", fillcolor=\"#f6cccc\", color=\"#a03030\""; break;
            case endingCut: box.style = ", fillcolor=\"#e4e4e4\", color=\"#808080\", style=\"rounded,filled,dashed\""; break;
            default: box.style = ", fillcolor=\"#d6ecd2\", color=\"#4a7a40\""; break;
            }
            m_text += FormatBox(box);
            m_endingBoxes.emplace(key, box.id);
            return box.id;
         }

         const Exploration& m_exploration;
         const std::vector<std::string>& m_texts;
         std::string m_text;
         std::string m_arrows;
         std::map<size_t, WaitBox> m_waitBoxes;
         std::map<std::tuple<EndingKind, std::string, std::vector<Uint16>>, std::string> m_endingBoxes;
         std::deque<size_t> m_pending;
      };
   } // unnamed namespace

   std::string ShortenLine(const std::string& text, size_t maxLength)
   {
      if (text.size() <= maxLength)
         return text;

      const std::string ellipsis = "...";
      // With maxLength 56 the text keeps at most 53 characters before "..."; a space at or before
      // 53 and after 26 moves the cut there, e.g. a last space at 50 gives 50 characters and the
      // ellipsis.
      size_t cut = maxLength - ellipsis.size();
      size_t space = text.rfind(' ', cut);
      // a cut at a space, unless that leaves too little of the line
      if (space != std::string::npos && space > cut / 2)
         cut = space;
      return text.substr(0, cut) + ellipsis;
   }

   std::string FormatAnswerMap(const Exploration& exploration, const std::vector<std::string>& texts,
      const std::string& title)
   {
      // A fresh writer for each map, since its strings and boxes start empty.
      return MapWriter(exploration, texts).Write(title);
   }

} // namespace Talkprobe
