// The Lua lexer over a table of snippets: each case gives the text and one
// style letter per byte.

#include "editor/LuaLexer.hpp"

#include <gtest/gtest.h>

#include <string>

namespace
{
   // one letter per style number, so that a case reads like the text
   //   . default  C comment  L line comment  D doc comment  N number
   //   K keyword  S string  H character  T literal string  P preprocessor
   //   O operator  I identifier
   char StyleLetter(unsigned char style)
   {
      static const char letters[] = ".CLDNKSHTPOI";
      return style < sizeof(letters) - 1 ? letters[style] : '?';
   }

   std::string StyleString(const std::string& text)
   {
      Editor::LuaLexer lexer;
      lexer.SetKeywords(0, "and break do else elseif end for function if in local nil not or repeat return "
                           "then until while uw player objectlist tilemap runebag conv quest prop");
      std::string letters;
      for (unsigned char style : lexer.Lex(text))
         letters += StyleLetter(style);
      return letters;
   }

   struct LexCase
   {
      const char* text;
      const char* styles;
   };

   const LexCase c_lexCases[] = {
      { "local x = 1", "KKKKK.I.O.N" },
      { "-- note", "LLLLLLL" },
      { "--- doc", "DDDDDDD" },
      { "--[[ a\nb ]] x", "CCCCCCCCCCC.I" },
      { "--[==[ ]] ]==]y", "CCCCCCCCCCCCCCI" },
      { "--[[ open", "CCCCCCCCC" },
      { "s = \"a\\\"b\"", "I.O.SSSSSS" },
      { "c = 'q'", "I.O.HHH" },
      { "t = [[x\ny]]", "I.O.TTTTTTT" },
      { "t = [=[a]]b]=]", "I.O.TTTTTTTTTT" },
      { "0x1F 3.5e-2 .5", "NNNN.NNNNNN.NN" },
      { "#!/bin/lua\nx", "PPPPPPPPPP.I" },
      { "a.b(c)", "IOIOIO" },
      { "player:move()", "KKKKKKOIIIIOO" },
      { "ends", "IIII" },
      { "\"open\nx", "SSSSS.I" },
      { "a ~= b", "I.OO.I" },
      { "", "" },
   };

   TEST(LuaLexerTest, StylesSnippets)
   {
      for (const LexCase& c : c_lexCases)
         EXPECT_EQ(StyleString(c.text), c.styles) << "text: " << c.text;
   }

   TEST(LuaLexerTest, KeywordListReplacesTheFormerOne)
   {
      Editor::LuaLexer lexer;
      lexer.SetKeywords(0, "alpha beta");
      EXPECT_TRUE(lexer.IsKeyword("beta"));
      lexer.SetKeywords(0, "gamma");
      EXPECT_FALSE(lexer.IsKeyword("beta"));
      EXPECT_TRUE(lexer.IsKeyword("gamma"));
      // other lists are ignored
      lexer.SetKeywords(1, "delta");
      EXPECT_FALSE(lexer.IsKeyword("delta"));
      EXPECT_TRUE(lexer.IsKeyword("gamma"));
   }

   TEST(LuaLexerTest, BytesAboveAsciiAreIdentifierCharacters)
   {
      // UTF-8 "é" inside an identifier
      EXPECT_EQ(StyleString("caf\xC3\xA9 = 1"), "IIIII.O.N");
   }
}
