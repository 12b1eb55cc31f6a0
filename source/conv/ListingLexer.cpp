// The tokens of a listing: the decompiler's lines cut into names, numbers,
// texts and symbols, with the whole lines it prints for unfolded code.
#include "conv/ListingLexer.hpp"
#include "base/StringFunctions.hpp"
#include "conv/ListingForms.hpp"
#include "conv/ListingNames.hpp"
#include "conv/Opcodes.hpp"
#include "base/TextEscapes.hpp"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace Conv
{
   namespace
   {
      /// the texts of the symbols, longest first
      constexpr std::string_view c_symbols[] =
      {
         "||", "&&", ">=", "<=", "==", "!=", "+=", "-=", "*=", "/=", "%=", "++", "--",
         "(", ")", "{", "}", "[", "]", ";", ",", ":", "=", "+", "-", "*", "/", "%", "!", ">", "<",
      };

      /// Cuts the listing into tokens, line by line. The lines that the
      /// decompiler prints for code it did not fold are tokens of their own.
      class Lexer
      {
      public:
         explicit Lexer(const std::string& text)
         {
            size_t lineStart = 0;
            unsigned int lineNumber = 0;
            // the decompiler's messages come before the listing's
            // "; conversation for" line; a source written without that line
            // is all language
            bool inListing = !HasListingHead(text);
            while (lineStart <= text.size())
            {
               size_t lineEnd = text.find('\n', lineStart);
               if (lineEnd == std::string::npos)
                  lineEnd = text.size();
               std::string line = text.substr(lineStart, lineEnd - lineStart);
               if (!line.empty() && line.back() == '\r')
                  line.pop_back();
               ++lineNumber;

               if (!inListing && line.starts_with(ListingNames::c_listingHead))
                  inListing = true;
               else if (inListing)
                  AddLine(line, lineNumber);

               if (lineEnd == text.size())
                  break;
               lineStart = lineEnd + 1;
            }

            if (m_commentOpened.line != 0)
               throw ListingError(m_commentOpened, "the end of the comment (*/) that begins here");

            ListingToken last;
            last.kind = ListingToken::end;
            // the line after the last one, where the text ends; an empty
            // text ends where it begins
            last.place = { text.empty() || text.back() == '\n' ? lineNumber : lineNumber + 1, 1 };
            m_tokens.push_back(last);
         }

         std::vector<ListingToken> Take() { return std::move(m_tokens); }

      private:
         static bool HasListingHead(const std::string& text)
         {
            return text.starts_with(ListingNames::c_listingHead) ||
               text.find("\n" + std::string(ListingNames::c_listingHead)) != std::string::npos;
         }

         /// a byte that no text of the language holds outside a literal: a
         /// file that is not text ends here, at its first such byte
         static void CheckTextByte(char ch, SourcePlace place)
         {
            unsigned char byte = static_cast<unsigned char>(ch);
            if ((byte < 0x20 && ch != '\t' && ch != '\r') || byte == 0x7F)
            {
               char hex[8];
               std::snprintf(hex, sizeof(hex), "%02x", byte);
               throw ListingError(place, std::string("text, not the byte 0x") + hex);
            }
         }

         void AddLine(const std::string& line, unsigned int lineNumber)
         {
            size_t at = 0;
            if (m_commentOpened.line != 0)
            {
               // the rest of a comment over lines
               at = SkipComment(line, 0, lineNumber);
               if (at == line.size())
                  return;
            }
            else
            {
               std::string trimmed(Base::String::Trimmed(line));
               unsigned int indent = static_cast<unsigned int>(line.find_first_not_of(" \t"));
               SourcePlace place = { lineNumber, indent + 1 };

               if (trimmed.empty() || trimmed[0] == ';')
               {
                  for (size_t index = 0; index < line.size(); ++index)
                     CheckTextByte(line[index], { lineNumber, static_cast<unsigned int>(index + 1) });
                  return;
               }

               if (AddSpecialLine(trimmed, place))
                  return;
            }

            while (at < line.size())
            {
               char ch = line[at];
               SourcePlace here = { lineNumber, static_cast<unsigned int>(at + 1) };
               CheckTextByte(ch, here);
               if (ch == ' ' || ch == '\t' || ch == '\r')
               {
                  ++at;
                  continue;
               }

               if (ch == '/' && at + 1 < line.size() && line[at + 1] == '/')
               {
                  // a comment to the end of the line
                  for (size_t index = at; index < line.size(); ++index)
                     CheckTextByte(line[index], { lineNumber, static_cast<unsigned int>(index + 1) });
                  break;
               }
               if (ch == '/' && at + 1 < line.size() && line[at + 1] == '*')
               {
                  m_commentOpened = here;
                  at = SkipComment(line, at + 2, lineNumber);
                  continue;
               }

               ListingToken token;
               token.place = here;
               if (ch == '"')
               {
                  bool semicolonAfter = false;
                  at = ReadString(line, at, token, semicolonAfter);
                  m_tokens.push_back(std::move(token));
                  if (semicolonAfter)
                  {
                     ListingToken semicolon;
                     semicolon.kind = ListingToken::symbol;
                     semicolon.text = ";";
                     semicolon.place = here;
                     m_tokens.push_back(semicolon);
                  }
                  continue;
               }
               if (std::isdigit(static_cast<unsigned char>(ch)) != 0)
               {
                  size_t stop = at;
                  while (stop < line.size() && std::isdigit(static_cast<unsigned char>(line[stop])) != 0)
                     ++stop;
                  token.kind = ListingToken::number;
                  token.text = line.substr(at, stop - at);
                  token.value = token.text.size() > 9 ? 99999999 : std::strtol(token.text.c_str(), nullptr, 10);
                  at = stop;
                  m_tokens.push_back(std::move(token));
                  continue;
               }
               if (ListingNames::IsNameStart(ch))
               {
                  size_t stop = at;
                  while (stop < line.size() && ListingNames::IsNameChar(line[stop]))
                     ++stop;
                  token.kind = ListingToken::identifier;
                  token.text = line.substr(at, stop - at);
                  at = stop;
                  m_tokens.push_back(std::move(token));
                  continue;
               }

               bool matched = false;
               for (std::string_view symbol : c_symbols)
               {
                  if (line.compare(at, symbol.size(), symbol) == 0)
                  {
                     token.kind = ListingToken::symbol;
                     token.text = symbol;
                     at += symbol.size();
                     m_tokens.push_back(std::move(token));
                     matched = true;
                     break;
                  }
               }
               if (!matched)
               {
                  // a byte past ASCII is named by its number: the message
                  // must not carry a broken character of its own
                  char text[16];
                  std::snprintf(text, sizeof(text), static_cast<unsigned char>(ch) < 0x80 ? "character '%c'" :
                     "byte 0x%02x", static_cast<unsigned char>(ch));
                  throw ListingError(here, std::string("a statement, not the ") + text);
               }
            }
         }

         /// the position after the "*/" that closes the open comment, or the
         /// line's end when the comment goes on past it
         size_t SkipComment(const std::string& line, size_t from, unsigned int lineNumber)
         {
            size_t close = line.find("*/", from);
            size_t stop = close == std::string::npos ? line.size() : close;
            for (size_t index = from; index < stop; ++index)
               CheckTextByte(line[index], { lineNumber, static_cast<unsigned int>(index + 1) });
            if (close == std::string::npos)
               return line.size();
            m_commentOpened = SourcePlace();
            return close + 2;
         }

         /// raw instruction lines, "expression:" lines and the labels of
         /// raw items; true when the line is one of them
         bool AddSpecialLine(const std::string& trimmed, SourcePlace place)
         {
            ListingToken token;
            token.place = place;

            static const std::string c_expression = ListingNames::c_expressionMark;
            if (trimmed.starts_with(c_expression))
            {
               // "expression: TEXT (value-of); level=N"
               size_t kindAt = trimmed.rfind(" (");
               size_t levelAt = trimmed.rfind("; level=");
               if (kindAt == std::string::npos || levelAt == std::string::npos || levelAt < kindAt)
                  throw ListingError(place, "an expression line: \"expression: TEXT (value-of); level=N\"");
               std::string kind = trimmed.substr(kindAt + 2, levelAt - kindAt - 3);
               if (kind != "value-of" && kind != "address-of")
                  throw ListingError(place, "(value-of) or (address-of) in the expression line");
               token.kind = ListingToken::expressionLine;
               token.text = trimmed.substr(c_expression.size(), kindAt - c_expression.size());
               token.address = kind == "address-of";
               m_tokens.push_back(std::move(token));
               return true;
            }

            // "XXXX MNEMONIC[ operand]": four hexadecimal digits and a name
            // in capitals
            if (trimmed.size() > 5 && trimmed[4] == ' ' && std::isxdigit(static_cast<unsigned char>(trimmed[0])) &&
               std::isxdigit(static_cast<unsigned char>(trimmed[1])) && std::isxdigit(static_cast<unsigned char>(trimmed[2])) &&
               std::isxdigit(static_cast<unsigned char>(trimmed[3])) && std::isupper(static_cast<unsigned char>(trimmed[5])))
            {
               size_t nameEnd = trimmed.find(' ', 5);
               std::string mnemonic = trimmed.substr(5, nameEnd == std::string::npos ? std::string::npos : nameEnd - 5);
               for (Uint16 opcode = 0; opcode < c_numOpcodes; ++opcode)
               {
                  if (mnemonic == g_opcodeTable[opcode].mnemonic)
                  {
                     token.kind = ListingToken::instructionLine;
                     token.opcode = opcode;
                     token.text = nameEnd == std::string::npos ? std::string() :
                        std::string(Base::String::Trimmed(std::string_view(trimmed).substr(nameEnd)));
                     m_tokens.push_back(std::move(token));
                     return true;
                  }
               }
               throw ListingError(place, "the name of an instruction, not \"" + mnemonic + "\"");
            }

            // the label of a raw item: "name:" alone on its line
            if (trimmed.size() > 1 && trimmed.back() == ':' && ListingNames::IsNameStart(trimmed[0]))
            {
               std::string name = trimmed.substr(0, trimmed.size() - 1);
               bool plain = true;
               for (char ch : name)
                  plain = plain && ListingNames::IsNameChar(ch);
               // "default:" begins a switch's last part; a label named as
               // another word is refused by the parser
               if (plain && name != WordText(ListingWord::defaultCase))
               {
                  token.kind = ListingToken::rawLabelLine;
                  token.text = name;
                  m_tokens.push_back(std::move(token));
                  return true;
               }
            }
            return false;
         }

         /// a string literal from its opening quote to the quote that
         /// closes it, with the escapes of Base::EscapeText
         size_t ReadString(const std::string& line, size_t open, ListingToken& token, bool& semicolonAfter)
         {
            std::string text;
            size_t close = std::string::npos;
            try
            {
               close = Base::UnescapeLiteral(line, open + 1, text);
            }
            catch (const Base::EscapeError& error)
            {
               throw ListingError({ token.place.line, static_cast<unsigned int>(error.Column()) }, error.what());
            }
            if (close == std::string::npos)
               throw ListingError({ token.place.line, token.place.column }, "the closing quote of the text on its line");

            token.kind = ListingToken::string;
            token.text = text;

            // the string's number: "text" /* N */, or "text"; // N; at the
            // end of an assignment
            size_t next = close + 1;
            std::string after = line.substr(next);
            if (after.starts_with(" /* "))
            {
               size_t stop = after.find(" */");
               std::string number = stop == std::string::npos ? std::string() : after.substr(4, stop - 4);
               if (IsDigits(number) && number.size() < 6)
               {
                  token.value = std::strtol(number.c_str(), nullptr, 10);
                  return next + stop + 3;
               }
            }
            else if (after.starts_with("; // "))
            {
               std::string number(Base::String::Trimmed(std::string_view(after).substr(5)));
               if (!number.empty() && number.back() == ';')
                  number.pop_back();
               if (IsDigits(number) && number.size() < 6)
               {
                  token.value = std::strtol(number.c_str(), nullptr, 10);
                  // the statement's ";" stays, the comment goes
                  semicolonAfter = true;
                  return line.size();
               }
            }
            return next;
         }

         std::vector<ListingToken> m_tokens;
         /// where the comment over lines that is open began; line 0 when none is
         SourcePlace m_commentOpened;
      };

   } // unnamed namespace

   bool IsDigits(const std::string& text)
   {
      if (text.empty())
         return false;
      for (char ch : text)
      {
         if (std::isdigit(static_cast<unsigned char>(ch)) == 0)
            return false;
      }
      return true;
   }

   std::vector<ListingToken> ReadListingTokens(const std::string& text)
   {
      Lexer lexer(text);
      return lexer.Take();
   }

} // namespace Conv
