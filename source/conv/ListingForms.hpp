#pragma once

#include <string>

namespace Conv
{
   /// The words that begin a listing's statements. The code graph prints its
   /// statement lines from them, and the listing's parser reads them back
   /// with the same texts, so that what is printed is what compiles.
   enum class ListingWord
   {
      say,
      exit,
      breakLoop,
      continueLoop,
      returnFromFunction,
      gotoLabel,
      ifCondition,
      elsePart,
      whileLoop,
      doLoop,
      switchSubject,
      caseValue,
      defaultCase,
   };

   /// the word's text: "say", "exit", "break", ...
   const char* WordText(ListingWord word);

   /// The lines of the statement forms, as the listing prints them.
   namespace ListingLines
   {
      /// "if (C) {", "while (C) {", "switch (C) {"
      std::string Opening(ListingWord form, const std::string& condition);
      /// "do {"
      std::string DoOpening();
      /// "} // end-if", "} // end-while", "} // end-switch"; the closing
      /// comment names the form, which the parser skips as a comment
      std::string Closing(ListingWord form);
      /// "} // end-function"
      std::string FunctionClosing();
      /// "} else {"
      std::string Else();
      /// "} while (C);"
      std::string DoClosing(const std::string& condition);
      /// "case V:"
      std::string Case(const std::string& value);
      /// "default:"
      std::string Default();
      /// "exit;", "break;", "continue;", "return;"
      std::string Plain(ListingWord word);
      /// "return V;"
      std::string Return(const std::string& value);
      /// "goto L;"
      std::string Goto(const std::string& label);
      /// "if (C) JUMP", JUMP being "goto L;" or "return;"
      std::string ConditionalJump(const std::string& condition, const std::string& jump);
      /// "say(\"TEXT\");", the game's text written as a literal
      std::string Say(const std::string& text);
      /// "\"TEXT\"": the game's text between quotes, with the escapes that
      /// the lexer reads back (Base::EscapeText)
      std::string Literal(const std::string& text);
   }

} // namespace Conv
