/*
 * Reads and writes gettext PO text. ReadPoFile runs PoReader, a line-driven state machine: each
 * line is sorted into a comment, a quoted continuation or a keyword. Keywords move the stage from
 * none through context and id to translation, and m_target points at the string that the next
 * quoted pieces are appended to. A message is stored only when a comment, the next message or the
 * end of the text closes it; at that point it is checked for UTF-8 and for duplicates, and the
 * entry with no context and an empty id becomes the header. WritePoFile goes the other way using
 * the same escape table, and PoHeaderField pulls one "Field: value" line out of the header.
 */
#include "tools/talkforge/PoFile.hpp"
#include "base/Exception.hpp"
#include "base/StringFunctions.hpp"

#include <map>

namespace Talkforge
{
   namespace
   {
      /// the escapes of a PO string and the bytes they stand for, as gettext reads and writes them
      struct NamedEscape
      {
         char letter;
         char byte;
      };
      // Reading maps letter to byte and writing maps byte to letter with this one table, so each
      // byte listed here round-trips through its letter; without the '"' and '\\' entries, Quoted
      // would write those two bytes bare.
      const NamedEscape c_namedEscapes[] =
      {
         { 'n', '\n' }, { 't', '\t' }, { 'r', '\r' }, { 'a', '\a' }, { 'b', '\b' }, { 'f', '\f' }, { 'v', '\v' },
         { '\\', '\\' }, { '"', '"' },
      };

      // '\n' never reaches here because lines are already split on it; '\r' counts as blank, so a
      // CRLF line end after the closing quote is skipped between strings.
      bool IsBlank(char ch)
      {
         return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\f' || ch == '\v';
      }

      bool IsValidUtf8(std::string_view text)
      {
         // The loop relies on ReadUtf8Character moving position past each character it reads; an
         // empty text is valid.
         size_t position = 0;
         while (position < text.size())
         {
            if (!Base::String::ReadUtf8Character(text, position).has_value())
               return false;
         }
         return true;
      }

      /// Reads the PO text line by line; a message is complete once its msgstr
      /// has been read, and is taken when the next message or the end starts.
      class PoReader
      {
      public:
         PoReader(std::string_view text, const std::string& fileName)
            : m_text(text), m_fileName(fileName)
         {
         }

         PoFile Read()
         {
            // A last line without '\n' is still read, and a text ending in '\n' adds no extra
            // empty line; m_lineNumber is 1 for the first line.
            size_t start = 0;
            while (start < m_text.size())
            {
               size_t end = m_text.find('\n', start);
               std::string_view line = m_text.substr(start, end == std::string_view::npos ?
                  std::string_view::npos : end - start);
               start = end == std::string_view::npos ? m_text.size() : end + 1;
               ++m_lineNumber;
               ReadLine(line);
            }
            // The end of the text closes the last message, so a trailing msgid without msgstr
            // fails here rather than being dropped.
            FinishMessage();
            return std::move(m_file);
         }

      private:
         /// where the message being read stands
         enum Stage { stageNone, stageContext, stageId, stageTranslation };

         [[noreturn]] void Fail(size_t line, const std::string& what) const
         {
            throw Base::Exception(m_fileName + ":" + std::to_string(line) + ": " + what);
         }

         void ReadLine(std::string_view line)
         {
            size_t first = 0;
            while (first < line.size() && IsBlank(line[first]))
               ++first;
            line.remove_prefix(first);
            if (line.empty())
               return;
            if (line.front() == '#')
               ReadComment(line);
            else if (line.front() == '"')
               ReadContinuation(line);
            else
               ReadKeyword(line);
         }

         void ReadComment(std::string_view line)
         {
            // a comment stands before a message: the message read so far is complete
            FinishMessage();
            std::string_view rest = line.substr(1);
            // A bare "#" has kind ' ' and so is read like "# ": as an empty translator comment.
            char kind = rest.empty() ? ' ' : rest.front();
            // Obsolete entries are only counted, one per "#~ msgid" line: "#~ msgid \"old\"" and
            // "#~msgid\"x\"" both count, while "#~ msgid_plural" does not, because '_' is neither
            // blank nor a quote. Their msgstr lines are ignored.
            if (kind == '~')
            {
               std::string_view obsolete = rest.substr(1);
               while (!obsolete.empty() && IsBlank(obsolete.front()))
                  obsolete.remove_prefix(1);
               if (obsolete.substr(0, 5) == "msgid" && (obsolete.size() == 5 || IsBlank(obsolete[5]) ||
                  obsolete[5] == '"'))
                  ++m_file.obsoleteCount;
            }
            else if (kind == ',')
            {
               // Flags are split on commas and trimmed, so "#, c-format, fuzzy" sets m_fuzzy; once
               // set, it stays set until StartMessage hands it on.
               for (std::string_view flags = rest.substr(1); !flags.empty();)
               {
                  size_t comma = flags.find(',');
                  std::string flag(flags.substr(0, comma));
                  Base::String::TrimStart(flag);
                  Base::String::TrimEnd(flag);
                  m_fuzzy = m_fuzzy || flag == "fuzzy";
                  flags = comma == std::string_view::npos ? std::string_view() : flags.substr(comma + 1);
               }
            }
            else if (kind == '.')
               m_notes.emplace_back(WithoutOneBlank(rest.substr(1)));
            else if (kind != ':' && kind != '|' && !m_headerRead && m_file.messages.empty())
               m_headerComments.emplace_back(WithoutOneBlank(rest));
         }

         static std::string WithoutOneBlank(std::string_view text)
         {
            // Only the single space after the marker is removed, so "# text" and "#text" both give
            // "text", and WritePoFile writes "# " back in front.
            if (!text.empty() && text.front() == ' ')
               text.remove_prefix(1);
            while (!text.empty() && text.back() == '\r')
               text.remove_suffix(1);
            return std::string(text);
         }

         void ReadKeyword(std::string_view line)
         {
            size_t wordEnd = 0;
            // The keyword ends at a blank or at an opening quote, so "msgid\"x\"" is read as msgid
            // followed by its string.
            while (wordEnd < line.size() && !IsBlank(line[wordEnd]) && line[wordEnd] != '"')
               ++wordEnd;
            std::string_view word = line.substr(0, wordEnd);
            std::string_view strings = line.substr(wordEnd);

            if (word == "msgid_plural" || word.substr(0, 7) == "msgstr[")
               Fail(m_lineNumber, "plural forms (" + std::string(word) + ") have no place in the game's strings, "
                  "which hold one text each");
            // msgctxt always opens a new message; msgid opens one only when a msgctxt has not just
            // opened it.
            if (word == "msgctxt")
            {
               FinishMessage();
               StartMessage();
               m_stage = stageContext;
               m_message.context.emplace();
               m_target = &*m_message.context;
            }
            else if (word == "msgid")
            {
               if (m_stage != stageContext)
               {
                  FinishMessage();
                  StartMessage();
               }
               m_stage = stageId;
               m_idLine = m_lineNumber;
               m_target = &m_message.id;
            }
            else if (word == "msgstr")
            {
               // msgstr must follow msgid's strings directly; a second msgstr finds
               // stageTranslation and fails.
               if (m_stage != stageId)
                  Fail(m_lineNumber, "msgstr without the msgid before it");
               m_stage = stageTranslation;
               m_message.translationLine = m_lineNumber;
               m_target = &m_message.translation;
            }
            else
               Fail(m_lineNumber, "expected msgctxt, msgid, msgstr, a string in quotes or a comment; found \"" +
                  std::string(word) + "\"");

            size_t first = 0;
            while (first < strings.size() && IsBlank(strings[first]))
               ++first;
            // At least one quoted string must stand on the keyword's own line; any further lines
            // come through ReadContinuation.
            if (first == strings.size() || strings[first] != '"')
               Fail(m_lineNumber, std::string(word) + " without its string in quotes");
            ReadStrings(strings.substr(first));
         }

         void ReadContinuation(std::string_view line)
         {
            // After a message is taken the stage is stageNone, so a stray quoted line at that
            // point fails here.
            if (m_stage == stageNone)
               Fail(m_lineNumber, "a string without msgctxt, msgid or msgstr before it");
            ReadStrings(line);
         }

         /// one or more strings in quotes, and blanks between them
         void ReadStrings(std::string_view line)
         {
            // Several strings on one line are joined, so "ab" "cd" appends abcd to the target.
            size_t position = 0;
            while (position < line.size())
            {
               if (IsBlank(line[position]))
               {
                  ++position;
                  continue;
               }
               // Anything other than blanks after a string, such as a trailing comment, fails.
               if (line[position] != '"')
                  Fail(m_lineNumber, "expected the line to end after the string");
               position = ReadString(line, position + 1);
            }
         }

         /// the string after the opening quote; returns the position after its closing quote
         size_t ReadString(std::string_view line, size_t position)
         {
            while (position < line.size())
            {
               char ch = line[position++];
               if (ch == '"')
                  return position;
               if (ch == '\0')
                  Fail(m_lineNumber, "a string cannot hold the byte 0");
               if (ch != '\\')
               {
                  *m_target += ch;
                  continue;
               }
               // A backslash as the last character of the line cannot close the string, so the
               // loop breaks to the missing-quote failure.
               if (position == line.size())
                  break;
               *m_target += ReadEscape(line, position);
            }
            Fail(m_lineNumber, "the string has no closing quote");
         }

         // position points at the letter after the backslash. Named escapes come first. Octal
         // takes at most three digits: "\101" gives 65, and in "\1012" the '2' stays plain text.
         // Hex takes digits until the value passes 0xff: "\x41" gives 65, and "\x100" fails as
         // more than one byte. "\x" without digits, or a letter such as "\8", leaves digits at 0
         // and fails as unknown.
         char ReadEscape(std::string_view line, size_t& position)
         {
            const size_t backslash = position - 1;
            char letter = line[position++];
            for (const NamedEscape& escape : c_namedEscapes)
            {
               if (escape.letter == letter)
                  return escape.byte;
            }
            unsigned int value = 0;
            size_t digits = 0;
            if (letter >= '0' && letter <= '7')
            {
               value = static_cast<unsigned int>(letter - '0');
               for (digits = 1; digits < 3 && position < line.size() && line[position] >= '0' &&
                  line[position] <= '7'; ++digits)
                  value = value * 8 + static_cast<unsigned int>(line[position++] - '0');
            }
            else if (letter == 'x')
            {
               for (; position < line.size() && Base::String::HexDigitValue(line[position]) >= 0; ++digits)
               {
                  value = value * 16 + static_cast<unsigned int>(Base::String::HexDigitValue(line[position++]));
                  if (value > 0xff)
                     break;
               }
            }
            if (value > 0xff)
               Fail(m_lineNumber, "the escape " + std::string(line.substr(backslash, position - backslash)) +
                  " stands for more than one byte");
            if (digits == 0)
               Fail(m_lineNumber, "unknown escape \\" + std::string(1, letter) +
                  " (a string knows \\n \\t \\r \\a \\b \\f \\v \\\\ \\\" and octal and \\x bytes)");
            if (value == 0)
               Fail(m_lineNumber, "a string cannot hold the byte 0");
            return static_cast<char>(value);
         }

         // The pending fuzzy flag and notes move into the new message and are cleared, so they
         // never carry over to a later one; line records the first keyword's line.
         void StartMessage()
         {
            m_message = PoMessage();
            m_message.line = m_lineNumber;
            m_message.fuzzy = m_fuzzy;
            m_message.notes = std::move(m_notes);
            m_fuzzy = false;
            m_notes.clear();
         }

         [[noreturn]] void FailIncomplete() const
         {
            if (m_stage == stageContext)
               Fail(m_message.line, "msgctxt without the msgid after it");
            Fail(m_idLine, "the message has no msgstr");
         }

         /// takes the message read so far, which must be complete
         void FinishMessage()
         {
            // A message still in its context or id stage is incomplete and fails; only a message
            // in stageTranslation is stored. m_target is cleared so that no later text is appended
            // to a finished message.
            if (m_stage == stageContext || m_stage == stageId)
               FailIncomplete();
            if (m_stage == stageTranslation)
               TakeMessage();
            m_stage = stageNone;
            m_target = nullptr;
         }

         void TakeMessage()
         {
            // The checks run on whole texts, after all continuation pieces are joined, so a
            // character split across two quoted pieces still passes.
            if (m_message.context.has_value() && !IsValidUtf8(*m_message.context))
               Fail(m_message.line, "msgctxt is not UTF-8");
            if (!IsValidUtf8(m_message.id))
               Fail(m_idLine, "msgid is not UTF-8");
            if (!IsValidUtf8(m_message.translation))
               Fail(m_message.translationLine, "msgstr is not UTF-8");

            // The leading letter keeps "no context" apart from "empty context": "n\4hi" versus
            // "c\4hi", while a context "x" gives "cx\4hi". A duplicate fails, naming the line
            // where the first one began.
            std::string key = (m_message.context.has_value() ? "c" + *m_message.context : "n") + '\4' +
               m_message.id;
            if (auto [earlier, added] = m_lines.emplace(key, m_message.line); !added)
               Fail(m_message.line, "the message is defined on line " + std::to_string(earlier->second) +
                  " already");

            // Only the entry with no msgctxt and an empty msgid becomes the header; a second such
            // entry has already failed the duplicate check above.
            if (!m_message.context.has_value() && m_message.id.empty())
            {
               m_headerRead = true;
               m_file.header = std::move(m_message.translation);
               m_file.headerComments = std::move(m_headerComments);
               CheckCharset();
               return;
            }
            m_file.messages.push_back(std::move(m_message));
         }

         void CheckCharset() const
         {
            // Only a charset given in Content-Type is checked, and without one the text is taken
            // as UTF-8; the comparison ignores case, so charset=utf-8 passes.
            std::optional<std::string> type = PoHeaderField(m_file.header, "Content-Type");
            size_t charset = type.has_value() ? type->find("charset=") : std::string::npos;
            if (charset == std::string::npos)
               return;
            std::string name = type->substr(charset + 8);
            Base::String::TrimEnd(name);
            std::string upper = name;
            Base::String::Uppercase(upper);
            if (upper != "UTF-8")
               Fail(m_message.line, "the file's charset is " + name + "; talkforge reads UTF-8 (convert the file: "
                  "msgconv --to-code=UTF-8)");
         }

         std::string_view m_text;
         // A reference: the caller's name must outlive the reader, which holds because ReadPoFile
         // uses the reader only as a temporary.
         const std::string& m_fileName;
         size_t m_lineNumber = 0;
         PoFile m_file;

         Stage m_stage = stageNone;
         PoMessage m_message;
         size_t m_idLine = 0;
         // Points into m_message, so it is set only after StartMessage and is cleared by
         // FinishMessage.
         std::string* m_target = nullptr;
         /// what the comments before the next message give it
         bool m_fuzzy = false;
         std::vector<std::string> m_notes;
         std::vector<std::string> m_headerComments;
         bool m_headerRead = false;
         /// the line of each message read, by its context and id
         std::map<std::string, size_t> m_lines;
      };

      /// a text in quotes, escaped as gettext writes it
      std::string Quoted(std::string_view text)
      {
         // Named escapes are tried first; other control bytes and DEL become three octal digits
         // (byte 1 gives \001); bytes from 0x80 up pass through unchanged, which keeps UTF-8
         // intact.
         std::string quoted = "\"";
         for (char ch : text)
         {
            const NamedEscape* named = nullptr;
            for (const NamedEscape& escape : c_namedEscapes)
            {
               if (escape.byte == ch)
                  named = &escape;
            }
            if (named != nullptr)
            {
               quoted += '\\';
               quoted += named->letter;
            }
            else if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f)
               quoted += Base::String::Format("\\%03o", static_cast<unsigned int>(static_cast<unsigned char>(ch)));
            else
               quoted += ch;
         }
         return quoted + "\"";
      }

      /// "keyword TEXT", one quoted line after each line break inside the text
      void WriteField(std::string& out, const char* keyword, std::string_view text)
      {
         out += keyword;
         size_t lineBreak = text.find('\n');
         // A text without a line break, or with its only break at the very end, stays on the
         // keyword's line ("a\n" gives msgid "a\n"). Any other text starts with "" and then puts
         // one quoted line after each break, so "a\nb" becomes "", "a\n", "b".
         if (lineBreak == std::string_view::npos || lineBreak + 1 == text.size())
         {
            out += ' ' + Quoted(text) + '\n';
            return;
         }
         out += " \"\"\n";
         while (!text.empty())
         {
            lineBreak = text.find('\n');
            size_t length = lineBreak == std::string_view::npos ? text.size() : lineBreak + 1;
            out += Quoted(text.substr(0, length)) + '\n';
            text.remove_prefix(length);
         }
      }
   } // unnamed namespace

   PoFile ReadPoFile(std::string_view text, const std::string& fileName)
   {
      return PoReader(text, fileName).Read();
   }

   std::string WritePoFile(const PoFile& file)
   {
      std::string out;
      for (const std::string& comment : file.headerComments)
         out += comment.empty() ? "#\n" : "# " + comment + "\n";
      // The header entry is always written first, even when file.header is empty, and each message
      // after it is preceded by one blank line.
      WriteField(out, "msgid", "");
      WriteField(out, "msgstr", file.header);
      for (const PoMessage& message : file.messages)
      {
         out += '\n';
         for (const std::string& note : message.notes)
            out += "#. " + note + "\n";
         if (message.fuzzy)
            out += "#, fuzzy\n";
         if (message.context.has_value())
            WriteField(out, "msgctxt", *message.context);
         WriteField(out, "msgid", message.id);
         WriteField(out, "msgstr", message.translation);
      }
      return out;
   }

   std::optional<std::string> PoHeaderField(const std::string& header, std::string_view field)
   {
      size_t start = 0;
      while (start < header.size())
      {
         size_t end = header.find('\n', start);
         std::string_view line = std::string_view(header).substr(start, end == std::string::npos ?
            std::string::npos : end - start);
         start = end == std::string::npos ? header.size() : end + 1;
         // The field name must match case-sensitively at the start of a line and be followed
         // directly by ':'. The first such line wins, and its value is trimmed: "Content-Type:
         // text/plain; charset=UTF-8" gives "text/plain; charset=UTF-8", and "Content-Type:" alone
         // gives "".
         if (line.size() > field.size() && line.substr(0, field.size()) == field && line[field.size()] == ':')
         {
            std::string value(line.substr(field.size() + 1));
            Base::String::TrimStart(value);
            Base::String::TrimEnd(value);
            return value;
         }
      }
      return std::nullopt;
   }

} // namespace Talkforge
