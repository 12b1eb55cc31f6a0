/*
 * Prints the listing's generated names and fixed texts, and reads the names back. Locals,
 * parameters and globals carry a decimal number, while functions and labels carry four hexadecimal
 * digits. Each printer joins one of the prefix constants with a number, and each reader checks
 * that same prefix and parses what follows it, so a name printed and a name read share one
 * spelling. IsKeyword joins the three type words with the statement words of ListingForms, and the
 * name-character tests follow C's rule for identifiers.
 */
#include "conv/ListingNames.hpp"
#include "conv/ListingForms.hpp"
#include "base/StringFunctions.hpp"

#include <array>
#include <cctype>

namespace Conv
{
   namespace ListingNames
   {
      namespace
      {
         constexpr std::string_view c_local = "local_";
         constexpr std::string_view c_param = "param";
         constexpr std::string_view c_global = "global_";
         constexpr std::string_view c_function = "func_";
         constexpr std::string_view c_label = "label_";

         /// the decimal number after the prefix: one to five digits
         std::optional<unsigned int> DecimalAfter(std::string_view name, std::string_view prefix)
         {
            // An empty tail and a tail longer than five digits are both refused, and at most five
            // decimal digits stay below 100000, so the sum cannot overflow. For example,
            // "local_12" gives 12, while "local_" and "local_123456" give none. The parameter
            // prefix has no "_", so "param3" gives 3.
            if (!name.starts_with(prefix) || name.size() == prefix.size() || name.size() > prefix.size() + 5)
               return std::nullopt;
            unsigned int number = 0;
            for (char ch : name.substr(prefix.size()))
            {
               if (ch < '0' || ch > '9')
                  return std::nullopt;
               number = number * 10 + static_cast<unsigned int>(ch - '0');
            }
            return number;
         }

         /// the position after the prefix: four hexadecimal digits
         std::optional<Uint16> PositionAfter(std::string_view name, std::string_view prefix)
         {
            // Exactly four characters must follow the prefix, and ParseHex decides whether they
            // are valid digits: "func_00A0" passes this check, while "func_A0" and "func_000A0" do
            // not.
            if (!name.starts_with(prefix) || name.size() != prefix.size() + 4)
               return std::nullopt;
            std::optional<unsigned int> value = Base::String::ParseHex(name.substr(prefix.size()));
            if (!value.has_value())
               return std::nullopt;
            return static_cast<Uint16>(*value);
         }
      } // unnamed namespace

      const char* const c_listingHead = "; conversation for";
      const char* const c_referencedMark = " // referenced";
      const char* const c_expressionMark = "expression: ";

      std::string Local(unsigned int slot) { return std::string(c_local) + std::to_string(slot); }
      std::string Param(unsigned int number) { return std::string(c_param) + std::to_string(number); }
      std::string Global(unsigned int position) { return std::string(c_global) + std::to_string(position); }
      std::string Function(Uint16 position) { return std::string(c_function) + Base::String::Hex4(position); }
      std::string Label(Uint16 position) { return std::string(c_label) + Base::String::Hex4(position); }

      std::optional<unsigned int> LocalSlot(std::string_view name) { return DecimalAfter(name, c_local); }
      std::optional<unsigned int> ParamNumber(std::string_view name) { return DecimalAfter(name, c_param); }
      std::optional<unsigned int> GlobalPosition(std::string_view name) { return DecimalAfter(name, c_global); }
      std::optional<Uint16> FunctionPosition(std::string_view name) { return PositionAfter(name, c_function); }
      std::optional<Uint16> LabelPosition(std::string_view name) { return PositionAfter(name, c_label); }

      bool IsKeyword(std::string_view name)
      {
         static constexpr std::array<std::string_view, 3> c_types = { "void", "int", "string" };
         for (std::string_view word : c_types)
         {
            if (name == word)
               return true;
         }
         // the statement words, the last of which is "default"
         for (int word = 0; word <= static_cast<int>(ListingWord::defaultCase); ++word)
         {
            if (name == WordText(static_cast<ListingWord>(word)))
               return true;
         }
         return false;
      }

      bool IsNameStart(char ch)
      {
         // The cast to unsigned char keeps a byte above 127 from reaching isalpha as a negative
         // value, which the standard leaves undefined.
         return std::isalpha(static_cast<unsigned char>(ch)) != 0 || ch == '_';
      }

      bool IsNameChar(char ch)
      {
         return std::isalnum(static_cast<unsigned char>(ch)) != 0 || ch == '_';
      }

      std::string HeadLine(const std::string& partner, unsigned int slot)
      {
         // For example, HeadLine("guard", 3) gives "; conversation for guard (3)".
         return std::string(c_listingHead) + " " + partner + " (" + std::to_string(slot) + ")";
      }

      std::string ReferencedComment(unsigned int count)
      {
         // ReferencedComment(2) gives " // referenced 2 times". The leading space lets it follow a
         // function head directly, and the parser cuts the head's text at c_referencedMark.
         return std::string(c_referencedMark) + " " + std::to_string(count) + " times";
      }
   }

} // namespace Conv
