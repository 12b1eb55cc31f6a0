// The writer's names put back into a listing. The decompiler names by
// position alone, and every positional name is one token of the listing:
// func_XXXX and label_XXXX name one place of the whole conversation, local_N
// and paramN one of the function whose lines they stand in. So the names go
// in token by token, and the listing is otherwise the decompiler's own.
#include "conv/WriterNames.hpp"
#include "conv/ListingNames.hpp"
#include "base/StringFunctions.hpp"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

namespace Conv
{
   namespace
   {
      /// the name of the function whose head the line is, empty for any
      /// other line: a head starts at the line's start with its type
      std::string HeadName(const std::string& line)
      {
         for (const char* type : { "void ", "int ", "string " })
         {
            std::string prefix = type;
            if (!line.starts_with(prefix))
               continue;
            size_t end = prefix.size();
            while (end < line.size() && ListingNames::IsNameChar(line[end]))
               ++end;
            if (end < line.size() && line[end] == '(')
               return line.substr(prefix.size(), end - prefix.size());
         }
         return std::string();
      }

      /// The line declares a local that the writer named and that the lines
      /// after it declare as an array too: the decompiler declares an
      /// array's first slot both ways, and with the writer's name the two
      /// would declare one name twice. The array's line says it all.
      bool IsDeclaredAsArrayToo(const std::vector<std::string>& lines, size_t index, const FunctionNames& function)
      {
         const std::string& line = lines[index];
         for (const char* type : { "   int ", "   string " })
         {
            if (!line.starts_with(type))
               continue;
            size_t nameAt = std::string(type).size();
            size_t semicolon = line.find(';', nameAt);
            if (semicolon == std::string::npos)
               return false;
            std::string name = line.substr(nameAt, semicolon - nameAt);
            std::optional<unsigned int> slot = ListingNames::LocalSlot(name);
            if (!slot.has_value() || function.locals.count(*slot) == 0)
               return false;
            // the declarations follow the head in a block of their own
            for (size_t next = index + 1; next < lines.size() && lines[next].starts_with("   ") &&
               (lines[next].starts_with("   int ") || lines[next].starts_with("   string ")); ++next)
            {
               if (lines[next].find(" " + name + "[") != std::string::npos)
                  return true;
            }
         }
         return false;
      }
   } // unnamed namespace

   const SlotNames& FittingNames(const std::map<std::string, Uint16>& functionStarts, const SlotNames& names,
      std::string& note)
   {
      static const SlotNames c_none;
      note.clear();
      for (const auto& [start, function] : names.functions)
      {
         bool found = false;
         for (const auto& [name, position] : functionStarts)
            found = found || position == start;
         if (!found)
         {
            note = "the writer's names do not fit the code (no function starts at " + Base::String::Hex4(start) + ")";
            return c_none;
         }
      }
      return names;
   }

   std::string WithWriterNames(const std::string& listing, const std::map<std::string, Uint16>& functionStarts,
      const SlotNames& names, std::vector<unsigned int>* lineOrigins)
   {
      if (lineOrigins != nullptr)
         lineOrigins->clear();
      if (names.empty())
      {
         if (lineOrigins != nullptr)
         {
            size_t lineCount = static_cast<size_t>(std::count(listing.begin(), listing.end(), '\n'));
            if (!listing.empty() && listing.back() != '\n')
               ++lineCount;
            for (size_t line = 1; line <= lineCount; ++line)
               lineOrigins->push_back(static_cast<unsigned int>(line));
         }
         return listing;
      }

      // the names of the whole conversation: functions and labels
      std::map<std::string, std::string> global;
      for (const auto& [name, start] : functionStarts)
      {
         auto function = names.functions.find(start);
         if (function != names.functions.end() && !function->second.name.empty())
            global[name] = function->second.name;
      }
      for (const auto& [position, label] : names.labels)
         global[ListingNames::Label(position)] = label;

      std::vector<std::string> lines;
      for (size_t lineStart = 0; lineStart < listing.size();)
      {
         size_t lineEnd = listing.find('\n', lineStart);
         lineEnd = lineEnd == std::string::npos ? listing.size() : lineEnd + 1;
         lines.push_back(listing.substr(lineStart, lineEnd - lineStart));
         lineStart = lineEnd;
      }

      std::string result;
      result.reserve(listing.size());
      const FunctionNames* function = nullptr;
      for (size_t index = 0; index < lines.size(); ++index)
      {
         const std::string& line = lines[index];

         // a function's head begins the lines its locals and parameters are named in
         std::string head = HeadName(line);
         if (!head.empty())
         {
            auto start = functionStarts.find(head);
            auto found = start == functionStarts.end() ? names.functions.end() : names.functions.find(start->second);
            function = found == names.functions.end() ? nullptr : &found->second;
         }
         if (function != nullptr && IsDeclaredAsArrayToo(lines, index, *function))
            continue;
         if (lineOrigins != nullptr)
            lineOrigins->push_back(static_cast<unsigned int>(index + 1));

         for (size_t at = 0; at < line.size();)
         {
            char ch = line[at];
            if (ch == '"')
            {
               // a text in quotes, to its closing quote
               size_t close = at + 1;
               while (close < line.size() && line[close] != '"')
                  close += line[close] == '\\' ? 2 : 1;
               close = std::min(close + 1, line.size());
               result.append(line, at, close - at);
               at = close;
               continue;
            }
            if (!ListingNames::IsNameStart(ch) || (at > 0 && ListingNames::IsNameChar(line[at - 1])))
            {
               result += ch;
               ++at;
               continue;
            }

            size_t end = at;
            while (end < line.size() && ListingNames::IsNameChar(line[end]))
               ++end;
            std::string token = line.substr(at, end - at);
            at = end;

            std::string replacement;
            if (function != nullptr)
            {
               if (std::optional<unsigned int> slot = ListingNames::LocalSlot(token))
               {
                  auto local = function->locals.find(*slot);
                  replacement = local != function->locals.end() ? local->second : std::string();
               }
               else if (std::optional<unsigned int> number = ListingNames::ParamNumber(token))
               {
                  auto param = function->params.find(*number);
                  replacement = param != function->params.end() ? param->second : std::string();
               }
            }
            if (replacement.empty())
            {
               auto named = global.find(token);
               replacement = named != global.end() ? named->second : token;
            }
            result += replacement;
         }
      }
      return result;
   }

} // namespace Conv
