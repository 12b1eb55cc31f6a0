/*
 * Reads and writes the names file, which maps each conversation slot to the writer's names for its
 * functions, parameters, locals, arrays and labels. Read hands the text to a fresh Reader. The
 * Reader goes line by line, skips blank and ";" lines, and sends each entry to Entry by its first
 * word. A "slot" line sets m_slot, which every later entry fills until the next slot line. Every
 * rule throws Error with the current line number. Write produces the same line forms in map order,
 * so its output reads back into the same maps.
 */
#include "conv/NamesFile.hpp"
#include "conv/ListingNames.hpp"
#include "base/StringFunctions.hpp"

#include <algorithm>
#include <cctype>
#include <optional>
#include <sstream>
#include <vector>

namespace Conv
{
   namespace NamesFile
   {
      const char* const c_path = "data/cnv.names";

      namespace
      {
         // Every line starts with ";", so Read skips this head when the written file is read back.
         const char* const c_head =
            "; The names that writers gave in the conversations' sources, which the code does not keep.\n"
            "; talkforge conv compile writes this file beside cnv.ark; talkcarve and talkforge conv\n"
            "; decompile print the names in place of the positional ones while the code still fits them.\n";

         // Splits on any run of whitespace, so spacing between the words of an entry is free, but
         // a name can never contain a space.
         std::vector<std::string> Words(const std::string& line)
         {
            std::istringstream stream(line);
            std::vector<std::string> words;
            for (std::string word; stream >> word;)
               words.push_back(word);
            return words;
         }

         /// a name of the writer's: a C identifier, no word of the language
         bool IsWriterName(const std::string& name)
         {
            // A name must not be empty, must start with a name-start character, may hold only name
            // characters, and must not be a keyword.
            return !name.empty() && !ListingNames::IsKeyword(name) && ListingNames::IsNameStart(name[0]) &&
               std::all_of(name.begin(), name.end(), ListingNames::IsNameChar);
         }

         /// reads the lines of one text; each rule throws with its line
         class Reader
         {
         public:
            // m_line is counted before any check, so the first line reports as 1. The trailing
            // '\r' is dropped so that files with CRLF line ends read the same. m_names is moved
            // out, which is why Read makes a fresh Reader for each call.
            std::map<Uint16, SlotNames> Read(const std::string& text)
            {
               std::istringstream stream(text);
               for (std::string line; std::getline(stream, line);)
               {
                  ++m_line;
                  if (!line.empty() && line.back() == '\r')
                     line.pop_back();
                  std::vector<std::string> words = Words(line);
                  if (words.empty() || words[0].starts_with(";"))
                     continue;
                  Entry(words);
               }
               return std::move(m_names);
            }

         private:
            void Entry(const std::vector<std::string>& words)
            {
               const std::string& kind = words[0];
               // The slot number must be decimal, at most 65535, and given once per file. m_slot
               // points into the std::map, whose nodes stay in place when later slots are
               // inserted, so the pointer stays valid.
               if (kind == "slot")
               {
                  Expect(words.size() == 2, "slot N");
                  std::optional<unsigned int> slot = Decimal(words[1]);
                  Expect(slot.has_value() && *slot <= 0xFFFF, "a slot from 0 to 65535");
                  Expect(m_names.count(static_cast<Uint16>(*slot)) == 0, "slot " + words[1] + " once");
                  m_slot = &m_names[static_cast<Uint16>(*slot)];
                  return;
               }
               Expect(m_slot != nullptr, "\"slot N\" before the names of its conversation");
               if (kind == "function" || kind == "label")
               {
                  Expect(words.size() == 3, kind + " XXXX NAME");
                  Uint16 position = Position(words[1]);
                  const std::string& name = Name(words[2]);
                  // operator[] creates the entry when it is absent, and an empty string means not
                  // yet named. A second name for the same position therefore fails the check
                  // below.
                  std::string& entry = kind == "label" ? m_slot->labels[position] : m_slot->functions[position].name;
                  Expect(entry.empty(), "one name for the " + kind + " at " + words[1]);
                  entry = name;
                  return;
               }
               if (kind == "param" || kind == "local" || kind == "array")
               {
                  Expect(words.size() == 4, kind + " XXXX N NAME");
                  FunctionNames& function = m_slot->functions[Position(words[1])];
                  std::optional<unsigned int> number = Decimal(words[2]);
                  Expect(number.has_value() && *number >= 1 && *number <= 0x7FFF, "a number from 1 to 32767");
                  // Parameters and locals live in separate maps, so "param 029e 1" and "local 029e
                  // 1" can both appear. "local" and "array" share the locals map, so giving both
                  // for one number throws. Only an array's number is added to arrays, which is
                  // what Write uses to tell the two apart.
                  std::string& entry = kind == "param" ? function.params[*number] : function.locals[*number];
                  Expect(entry.empty(), "one name for " + kind + " " + words[2] + " of " + words[1]);
                  entry = Name(words[3]);
                  if (kind == "array")
                     function.arrays.push_back(*number);
                  return;
               }
               Expect(false, "slot, function, param, local, array or label");
            }

            void Expect(bool holds, const std::string& expected) const
            {
               if (!holds)
                  throw Error(m_line, "expected " + expected);
            }

            // Exactly four characters are required, so "29e" is refused even if it parses as
            // hexadecimal.
            Uint16 Position(const std::string& word) const
            {
               std::optional<unsigned int> position = word.size() == 4 ? Base::String::ParseHex(word) : std::nullopt;
               Expect(position.has_value(), "a position of four hexadecimal digits, not \"" + word + "\"");
               return static_cast<Uint16>(*position);
            }

            const std::string& Name(const std::string& word) const
            {
               Expect(IsWriterName(word), "a name that is no word of the language, not \"" + word + "\"");
               return word;
            }

            // Only digits, and at most five of them, so stoul never sees a sign or a value beyond
            // 99999. Leading zeros are accepted: "00001" reads as 1. A five-digit value like 65536
            // passes here and is refused by the caller's range check.
            static std::optional<unsigned int> Decimal(const std::string& word)
            {
               if (word.empty() || word.size() > 5 ||
                  !std::all_of(word.begin(), word.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
               {
                  return std::nullopt;
               }
               return static_cast<unsigned int>(std::stoul(word));
            }

            std::map<Uint16, SlotNames> m_names;
            SlotNames* m_slot = nullptr;
            unsigned int m_line = 0;
         };
      } // unnamed namespace

      std::map<Uint16, SlotNames> Read(const std::string& text)
      {
         return Reader().Read(text);
      }

      std::string Write(const std::map<Uint16, SlotNames>& names)
      {
         std::string text = c_head;
         for (const auto& [slot, slotNames] : names)
         {
            // Slots whose names are empty write nothing, not even their "slot" line.
            if (slotNames.empty())
               continue;
            text += "\nslot " + std::to_string(slot) + "\n";
            // The maps are ordered, so functions come out by ascending start position, each with
            // its name line, then its parameters and locals by number.
            for (const auto& [start, function] : slotNames.functions)
            {
               std::string at = Base::String::Hex4(start);
               if (!function.name.empty())
                  text += "function " + at + " " + function.name + "\n";
               for (const auto& [number, name] : function.params)
                  text += "param " + at + " " + std::to_string(number) + " " + name + "\n";
               for (const auto& [slotNumber, name] : function.locals)
               {
                  // A local whose number was recorded in arrays is written as "array", so reading
                  // the file back rebuilds the same arrays list.
                  bool isArray = std::find(function.arrays.begin(), function.arrays.end(), slotNumber) !=
                     function.arrays.end();
                  text += (isArray ? "array " : "local ") + at + " " + std::to_string(slotNumber) + " " + name + "\n";
               }
            }
            // Labels come after all of the slot's functions, in ascending position order, as Read
            // accepts entries in any order within a slot.
            for (const auto& [position, label] : slotNames.labels)
               text += "label " + Base::String::Hex4(position) + " " + label + "\n";
         }
         return text;
      }
   }

} // namespace Conv
