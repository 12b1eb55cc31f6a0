/*
 * Converts between the game's strings and gettext PO files. WriteStringsTemplate turns each
 * non-empty string into a message keyed by a "BBBB:N" msgctxt from StringContext, with its decoded
 * text, its notes and its placeholder list; ApplyTranslations reads the contexts back with
 * ReadStringContext, checks each translated message and encodes it into its string. Placeholders
 * is the check both directions share: a translation must keep exactly msgid's set.
 */
#include "tools/talkforge/StringsPo.hpp"
#include "base/Exception.hpp"
#include "base/StringFunctions.hpp"

#include <GrottixVersion.hpp>

#include <map>

namespace Talkforge
{
   namespace
   {
      bool IsLetter(char ch)
      {
         return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
      }

      bool IsDigit(char ch)
      {
         return ch >= '0' && ch <= '9';
      }

      // Joins in the set's sorted order with single blanks: {"@SS1", "@GI3"} gives "@GI3 @SS1".
      std::string Joined(const std::set<std::string>& words)
      {
         std::string text;
         for (const std::string& word : words)
            text += (text.empty() ? "" : " ") + word;
         return text;
      }

      // The usual PO template header with fields left for the translator, plus the tool's version
      // and the table's name, so a file records which table its text was decoded with.
      std::string TemplateHeader(const CharacterTable& table, const std::string& gameName)
      {
         return "Project-Id-Version: " + gameName + "\n"
            "Report-Msgid-Bugs-To: \n"
            "PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\n"
            "Last-Translator: FULL NAME <EMAIL@ADDRESS>\n"
            "Language-Team: LANGUAGE <LL@li.org>\n"
            "Language: \n"
            "MIME-Version: 1.0\n"
            "Content-Type: text/plain; charset=UTF-8\n"
            "Content-Transfer-Encoding: 8bit\n"
            "X-Generator: talkforge " GROTTIX_VERSION " (Grottix)\n"
            "X-Character-Table: " + table.Name() + "\n";
      }

      /// why a translation's placeholders are not msgid's: "@SS1 is missing, @GI4 is not in msgid"
      std::string PlaceholderDifference(const std::set<std::string>& expected, const std::set<std::string>& found)
      {
         std::set<std::string> missing;
         std::set<std::string> extra;
         for (const std::string& placeholder : expected)
         {
            if (found.count(placeholder) == 0)
               missing.insert(placeholder);
         }
         for (const std::string& placeholder : found)
         {
            if (expected.count(placeholder) == 0)
               extra.insert(placeholder);
         }
         // Missing ones come first; e.g. expected {@GI3, @SS1} and found {@GI3, @GI4} gives "@SS1
         // is missing, @GI4 is not in msgid".
         std::string text;
         if (!missing.empty())
            text += Joined(missing) + (missing.size() == 1 ? " is" : " are") + " missing";
         if (!extra.empty())
            text += (text.empty() ? "" : ", ") + Joined(extra) + (extra.size() == 1 ? " is" : " are") +
               " not in msgid";
         return text;
      }
   } // unnamed namespace

   std::set<std::string> Placeholders(std::string_view text)
   {
      std::set<std::string> placeholders;
      for (size_t at = text.find('@'); at != std::string_view::npos; at = text.find('@', at + 1))
      {
         // Needs two letters and at least one more character after the "@"; a lone "@", or "@GI"
         // at the text's end, is passed over.
         if (at + 3 >= text.size() || !IsLetter(text[at + 1]) || !IsLetter(text[at + 2]))
            continue;
         size_t end = at + 3;
         // One optional sign may come before the digits, as in "@PI-2"; with no digit after it, as
         // in "@GI-x" or "@GIx", nothing is taken.
         if (text[end] == '-' || text[end] == '+')
            ++end;
         size_t digits = end;
         while (end < text.size() && IsDigit(text[end]))
            ++end;
         if (end > digits)
            placeholders.emplace(text.substr(at, end - at));
      }
      return placeholders;
   }

   std::string StringContext(Uint16 block, Uint16 number)
   {
      // Four hex digits, a colon and the decimal number: block 0x0e01, string 8 gives "0e01:8",
      // the form ReadStringContext accepts.
      return Base::String::Hex4(block) + ":" + std::to_string(number);
   }

   std::optional<std::pair<Uint16, Uint16>> ReadStringContext(std::string_view context)
   {
      // Six to ten characters: four hex digits, the colon and one to five decimal digits.
      if (context.size() < 6 || context.size() > 10 || context[4] != ':')
         return std::nullopt;
      std::optional<unsigned int> block = Base::String::ParseHex(context.substr(0, 4));
      std::string_view digits = context.substr(5);
      // A leading zero is refused, so "0e01:08" names nothing and each string has exactly one
      // context.
      if (!block.has_value() || (digits.size() > 1 && digits.front() == '0'))
         return std::nullopt;
      unsigned int number = 0;
      for (char ch : digits)
      {
         if (!IsDigit(ch))
            return std::nullopt;
         number = number * 10 + static_cast<unsigned int>(ch - '0');
      }
      // Five digits can reach 99999, above any Uint16 number.
      if (number > 0xFFFF)
         return std::nullopt;
      return std::make_pair(static_cast<Uint16>(*block), static_cast<Uint16>(number));
   }

   std::string WriteStringsTemplate(const GameKit::StringBlocks& strings, const StringNotes& notes,
      const CharacterTable& table, const std::string& gameName)
   {
      PoFile file;
      file.headerComments =
      {
         "The strings of " + gameName + ", from data/strings.pak, for translation.",
         "msgctxt names each string: its block in hexadecimal, a colon and its number in the block.",
         "A placeholder such as @GI3 or @SS1 stands for what the game puts there when it shows the",
         "text: keep each one in the translation, in any order.",
      };
      file.header = TemplateHeader(table, gameName);
      for (const auto& [block, texts] : strings)
      {
         for (size_t number = 0; number < texts.size(); ++number)
         {
            // Empty strings get no message, so they never receive a translation.
            if (texts[number].empty())
               continue;
            PoMessage message;
            message.context = StringContext(block, static_cast<Uint16>(number));
            message.id = table.Decode(texts[number]);
            message.notes = notes.Of(block, static_cast<Uint16>(number));
            // Placeholders are taken from the decoded text, the same text ApplyTranslations
            // compares a translation against.
            std::set<std::string> placeholders = Placeholders(message.id);
            if (!placeholders.empty())
               message.notes.push_back("placeholders: " + Joined(placeholders));
            file.messages.push_back(std::move(message));
         }
      }
      return WritePoFile(file);
   }

   TranslationCounts ApplyTranslations(const PoFile& file, GameKit::StringBlocks& strings,
      const CharacterTable& table, const std::string& fileName)
   {
      TranslationCounts counts;
      counts.obsolete = file.obsoleteCount;
      // Each named string with the line of its message, to find a string named twice.
      std::map<std::pair<Uint16, Uint16>, size_t> named;
      for (const PoMessage& message : file.messages)
      {
         const std::string place = fileName + ":" + std::to_string(message.line);
         if (!message.context.has_value())
            throw Base::Exception(place + ": a message without msgctxt names no string of the game (expected "
               "msgctxt \"BBBB:N\", the block in hexadecimal and the string's number)");
         std::optional<std::pair<Uint16, Uint16>> string = ReadStringContext(*message.context);
         auto block = string.has_value() ? strings.find(string->first) : strings.end();
         if (block == strings.end() || string->second >= block->second.size())
            throw Base::Exception(place + ": msgctxt \"" + *message.context + "\" names no string of the game");
         // Checked before the untranslated and fuzzy skips, so a duplicate is an error even when
         // neither message changes anything.
         if (auto [earlier, added] = named.emplace(*string, message.line); !added)
            throw Base::Exception(place + ": msgctxt \"" + *message.context + "\" names the string of line " +
               std::to_string(earlier->second) + " again");

         // Empty and fuzzy messages keep the game's text and are only counted; their translation
         // is not checked.
         if (message.translation.empty())
         {
            ++counts.untranslated;
            continue;
         }
         if (message.fuzzy)
         {
            ++counts.fuzzy;
            continue;
         }

         // Errors in the translation itself point at the msgstr line, errors in the context at the
         // message's first line.
         const std::string translationPlace = fileName + ":" + std::to_string(message.translationLine);
         std::set<std::string> expected = Placeholders(message.id);
         std::set<std::string> found = Placeholders(message.translation);
         if (expected != found)
            throw Base::Exception(translationPlace + ": the placeholders differ from msgid's: " +
               PlaceholderDifference(expected, found));
         // Placeholders are compared in UTF-8 before encoding; a character the table cannot write
         // stops the import.
         CharacterTable::Encoded encoded = table.Encode(message.translation);
         if (encoded.unwritable.has_value())
            throw Base::Exception(translationPlace + ": " + DescribeCharacter(*encoded.unwritable) +
               " has no byte in the character table (" + table.Name() + "); give --charset FILE with a "
               "line for it");
         if (encoded.bytes.find('|') != std::string::npos)
            throw Base::Exception(translationPlace + ": \"|\" ends a string in the game's file; a string "
               "cannot hold one");
         // Strings change one by one as messages pass, so a later exception leaves the earlier
         // ones already written.
         block->second[string->second] = std::move(encoded.bytes);
         ++counts.translated;
      }
      return counts;
   }

} // namespace Talkforge
