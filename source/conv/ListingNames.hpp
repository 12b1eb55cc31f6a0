#pragma once

#include <SDL_stdinc.h>

#include <optional>
#include <string>
#include <string_view>

namespace Conv
{
   /// The names a listing gives what the code leaves unnamed, and the few
   /// fixed texts around its lines. The decompiler prints them from here,
   /// and the lexer, the parser and the compiler read them back from here,
   /// so that a name printed is a name understood.
   namespace ListingNames
   {
      /// "local_N": the local at frame slot N
      std::string Local(unsigned int slot);
      /// "paramN": the function's Nth parameter, counted from 1
      std::string Param(unsigned int number);
      /// "global_N": the global at stack position N
      std::string Global(unsigned int position);
      /// "func_XXXX": the function whose code starts at the position
      std::string Function(Uint16 position);
      /// "label_XXXX": the jump target at the position
      std::string Label(Uint16 position);

      /// the number of a name of these forms; none for any other name.
      /// A number has at most five digits, a position four hexadecimal ones.
      std::optional<unsigned int> LocalSlot(std::string_view name);
      std::optional<unsigned int> ParamNumber(std::string_view name);
      std::optional<unsigned int> GlobalPosition(std::string_view name);
      std::optional<Uint16> FunctionPosition(std::string_view name);
      std::optional<Uint16> LabelPosition(std::string_view name);

      /// a word of the language, which names no function, variable or
      /// label: the types and the statement words
      bool IsKeyword(std::string_view name);

      /// the characters of a name, as C has them: a letter or "_" first,
      /// then letters, digits and "_"
      bool IsNameStart(char ch);
      bool IsNameChar(char ch);

      /// the line that begins a conversation's listing, before its
      /// partner's name: "; conversation for"
      extern const char* const c_listingHead;
      /// "; conversation for PARTNER (SLOT)"
      std::string HeadLine(const std::string& partner, unsigned int slot);

      /// " // referenced N times", after a function's head
      std::string ReferencedComment(unsigned int count);
      /// the text that begins that comment, which the head's text ends before
      extern const char* const c_referencedMark;

      /// "expression: ", which begins the line of a value the decompiler
      /// left pushed
      extern const char* const c_expressionMark;
   }

} // namespace Conv
