#pragma once

// The structure of a source or a listing, as a person reads it: the words
// of its statements in order, without the names and values between them.

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ListingStructure
{
   /// The statement words of the text in order (if, else, while, do, switch,
   /// case, default, break, continue, goto, return, exit), and "label" for
   /// each label set. Comments and literals are skipped. A break right after
   /// a goto, return, exit, break or continue is left out: nothing runs it,
   /// and a listing prints it where a source may leave it out. So is a break
   /// that ends a switch's last part, where running on does the same.
   inline std::vector<std::string> Words(const std::string& text)
   {
      static const std::set<std::string> c_words = { "if", "else", "while", "do", "switch", "case", "default",
         "break", "continue", "goto", "return", "exit" };
      static const std::set<std::string> c_leaving = { "goto", "return", "exit", "break", "continue" };

      std::vector<std::string> words;
      std::string last;        // the previous statement word
      std::string previousToken;
      bool skipGotoTarget = false;
      // the braces open, each true where it opens a switch; whether the
      // last word was a break that nothing followed yet
      std::vector<bool> braces;
      bool switchOpening = false;
      bool breakLast = false;
      for (size_t at = 0; at < text.size();)
      {
         char ch = text[at];
         if (text.compare(at, 2, "//") == 0 || (ch == ';' && (at == 0 || text[at - 1] == '\n')))
         {
            at = text.find('\n', at);
            continue;
         }
         if (text.compare(at, 2, "/*") == 0)
         {
            size_t close = text.find("*/", at + 2);
            at = close == std::string::npos ? text.size() : close + 2;
            continue;
         }
         if (ch == '"')
         {
            for (++at; at < text.size() && text[at] != '"'; ++at)
            {
               if (text[at] == '\\')
                  ++at;
            }
            ++at;
            previousToken = "\"";
            continue;
         }
         if (std::isalpha(static_cast<unsigned char>(ch)) != 0 || ch == '_')
         {
            size_t stop = at;
            while (stop < text.size() && (std::isalnum(static_cast<unsigned char>(text[stop])) != 0 || text[stop] == '_'))
               ++stop;
            std::string word = text.substr(at, stop - at);
            size_t next = text.find_first_not_of(" \t", stop);
            bool setsLabel = !skipGotoTarget && c_words.count(word) == 0 && next != std::string::npos &&
               text[next] == ':' && previousToken != "case";
            skipGotoTarget = word == "goto";
            if (c_words.count(word) != 0 || setsLabel)
            {
               std::string entry = setsLabel ? "label" : word;
               bool deadBreak = entry == "break" && c_leaving.count(last) != 0 && words.size() > 0 &&
                  words.back() == last;
               if (!deadBreak)
               {
                  words.push_back(entry);
                  breakLast = entry == "break";
               }
               switchOpening = switchOpening || entry == "switch";
               // "if (c) goto L;" and "if (c) return;" may run on
               bool conditional = (word == "goto" || word == "return") && previousToken == ")";
               last = conditional ? std::string() : entry;
            }
            previousToken = word;
            at = stop;
            continue;
         }
         if (ch != ' ' && ch != '\t' && ch != '\n' && ch != '\r')
         {
            previousToken = std::string(1, ch);
            // a statement between two words: a break after it is no dead one
            if (ch == ';' && !c_leaving.count(last))
               last.clear();
            if (ch == '{')
            {
               braces.push_back(std::exchange(switchOpening, false));
               breakLast = false;
            }
            if (ch == '}')
            {
               bool closesSwitch = !braces.empty() && braces.back();
               if (!braces.empty())
                  braces.pop_back();
               if (closesSwitch && breakLast)
                  words.pop_back();
               breakLast = false;
            }
            if (ch == '{' || ch == '}')
               last.clear();
         }
         ++at;
      }
      return words;
   }

   /// The words of each function of the text, sorted: a listing prints its
   /// functions in the order of their code, which a source need not keep. A
   /// function begins with a line of its head at the line's start.
   inline std::vector<std::string> FunctionWords(const std::string& text)
   {
      std::vector<std::string> functions;
      size_t start = std::string::npos;
      auto add = [&](size_t end)
      {
         if (start == std::string::npos)
            return;
         std::string joined;
         for (const std::string& word : Words(text.substr(start, end - start)))
            joined += (joined.empty() ? "" : " ") + word;
         functions.push_back(joined);
      };
      for (size_t line = 0; line < text.size(); line = text.find('\n', line) + 1)
      {
         if (text.compare(line, 5, "void ") == 0 || text.compare(line, 4, "int ") == 0 ||
            text.compare(line, 7, "string ") == 0)
         {
            add(line);
            start = line;
         }
         if (text.find('\n', line) == std::string::npos)
            break;
      }
      add(text.size());
      std::sort(functions.begin(), functions.end());
      return functions;
   }

   /// the words joined by blanks, for messages
   inline std::string Joined(const std::vector<std::string>& words, const char* between = " ")
   {
      std::string text;
      for (const std::string& word : words)
         text += (text.empty() ? "" : between) + word;
      return text;
   }

} // namespace ListingStructure
