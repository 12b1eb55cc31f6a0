/*
 * Builds the lines of listing text for structures, jumps, returns and say from one table of
 * keyword texts. Each form joins a keyword with its condition, value or label. For example,
 * Opening(ListingWord::whileLoop, "x") gives "while (x) {", and Closing of the same word gives "}
 * // end-while".
 */
#include "conv/ListingForms.hpp"
#include "base/TextEscapes.hpp"

#include <array>

namespace Conv
{
   namespace
   {
      /// in the order of ListingWord
      constexpr std::array<const char*, 13> c_wordTexts =
      {
         "say", "exit", "break", "continue", "return", "goto", "if", "else", "while", "do", "switch", "case", "default",
      };

      // A std::string lets the forms join keywords with + and literals. Two const char* values
      // cannot be added.
      std::string Word(ListingWord word)
      {
         return WordText(word);
      }
   } // unnamed namespace

   const char* WordText(ListingWord word)
   {
      // at() throws std::out_of_range for any value past the thirteenth entry, rather than reading
      // beyond the array.
      return c_wordTexts.at(static_cast<size_t>(word));
   }

   namespace ListingLines
   {
      std::string Opening(ListingWord form, const std::string& condition)
      {
         return Word(form) + " (" + condition + ") {";
      }

      std::string DoOpening()
      {
         return Word(ListingWord::doLoop) + " {";
      }

      std::string Closing(ListingWord form)
      {
         return "} // end-" + Word(form);
      }

      std::string FunctionClosing()
      {
         return "} // end-function";
      }

      std::string Else()
      {
         return "} " + Word(ListingWord::elsePart) + " {";
      }

      std::string DoClosing(const std::string& condition)
      {
         // DoClosing("n") gives "} while (n);", the closing that carries a do loop's condition.
         return "} " + Word(ListingWord::whileLoop) + " (" + condition + ");";
      }

      std::string Case(const std::string& value)
      {
         return Word(ListingWord::caseValue) + " " + value + ":";
      }

      std::string Default()
      {
         return Word(ListingWord::defaultCase) + ":";
      }

      std::string Plain(ListingWord word)
      {
         return Word(word) + ";";
      }

      std::string Return(const std::string& value)
      {
         return Word(ListingWord::returnFromFunction) + " " + value + ";";
      }

      std::string Goto(const std::string& label)
      {
         return Word(ListingWord::gotoLabel) + " " + label + ";";
      }

      std::string ConditionalJump(const std::string& condition, const std::string& jump)
      {
         return Word(ListingWord::ifCondition) + " (" + condition + ") " + jump;
      }

      std::string Say(const std::string& text)
      {
         return Word(ListingWord::say) + "(" + Literal(text) + ");";
      }

      std::string Literal(const std::string& text)
      {
         // The text is escaped first and then quoted, so a quote inside the text cannot end the
         // literal early.
         return "\"" + Base::EscapeText(text) + "\"";
      }
   } // namespace ListingLines

} // namespace Conv
