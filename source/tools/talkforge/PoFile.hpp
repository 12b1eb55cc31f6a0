#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Talkforge
{
   /// One message of a gettext PO file.
   struct PoMessage
   {
      std::optional<std::string> context; ///< msgctxt
      std::string id; ///< msgid
      std::string translation; ///< msgstr; empty: not translated
      bool fuzzy = false; ///< "#, fuzzy": a guess of msgmerge's that no translator has checked yet
      /// "#." comments, for the translator, one line each
      std::vector<std::string> notes;
      size_t line = 0; ///< the line of its first keyword, from 1
      size_t translationLine = 0; ///< the line of msgstr
   };

   /// A PO file: the header entry (msgid "") and the messages after it, in
   /// their order. Every text is UTF-8.
   struct PoFile
   {
      /// "# " comments above the header entry, one line each
      std::vector<std::string> headerComments;
      /// the header entry's msgstr: "Field: value\n" lines
      std::string header;
      std::vector<PoMessage> messages;
      /// the obsolete messages ("#~ msgid"), which are passed over
      size_t obsoleteCount = 0;
   };

   /// Reads PO text as gettext writes and reads it: comments, msgctxt, msgid
   /// and msgstr, each with its strings continued on following lines,
   /// gettext's escapes (\n \t \r \a \b \f \v \\ \" and octal and \x
   /// hexadecimal bytes), "#, fuzzy" and obsolete "#~" messages. It refuses
   /// what the game's strings have no place for, plural forms, and what
   /// gettext refuses: a message without msgstr, an unknown escape, a string
   /// without its closing quote, text that is not UTF-8, a header that names
   /// another charset, a message defined twice. Throws Base::Exception
   /// "fileName:line: what is wrong".
   PoFile ReadPoFile(std::string_view text, const std::string& fileName);

   /// The PO text of the file, in the form gettext's own programs write: a
   /// text holding line breaks is broken into one quoted line after each.
   std::string WritePoFile(const PoFile& file);

   /// the value of a header field ("Content-Type"), nothing without one
   std::optional<std::string> PoHeaderField(const std::string& header, std::string_view field);

} // namespace Talkforge
