#pragma once
// Styles Lua source: one style number per byte of the text. The style
// numbers are those the editor view colours.

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace Editor
{
   enum LuaStyle
   {
      luaStyleDefault = 0,
      luaStyleComment = 1,         // --[[ long comment ]]
      luaStyleCommentLine = 2,     // -- to the end of the line
      luaStyleCommentDoc = 3,      // --- to the end of the line
      luaStyleNumber = 4,
      luaStyleKeyword = 5,         // words of keyword list 0
      luaStyleString = 6,          // "..."
      luaStyleCharacter = 7,       // '...'
      luaStyleLiteralString = 8,   // [[ long string ]], with any level of '='
      luaStylePreprocessor = 9,    // #! line at the very start
      luaStyleOperator = 10,
      luaStyleIdentifier = 11,
   };

   class LuaLexer
   {
   public:
      // list 0 holds the keywords; other lists are accepted and ignored.
      // Words are separated by white space.
      void SetKeywords(int list, const std::string& words);
      bool IsKeyword(const std::string& word) const { return m_keywords.count(word) != 0; }

      // styles of text[0..length), written to styles[0..length)
      void Lex(const char* text, std::size_t length, unsigned char* styles) const;

      std::vector<unsigned char> Lex(const std::string& text) const;

   private:
      std::set<std::string> m_keywords;
   };
}
