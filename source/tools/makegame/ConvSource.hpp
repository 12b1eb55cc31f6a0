#pragma once

#include "tools/gamekit/ConvWriter.hpp"

#include <SDL_stdinc.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace MakeGame
{
   /// one conversation translated from its source text
   struct ConversationSource
   {
      std::vector<std::string> m_strings;     ///< the conversation's string block
      GameKit::ConvWriter m_conv;             ///< header fields, imports and code
      Uint16 m_privateGlobals = 0;            ///< declared with .private
      std::map<std::string, Uint16> m_labels; ///< code labels and their positions
   };

   /// Translates the sample conversation sources: assembler text of the game
   /// kit plus directives that keep a conversation's texts, imports and
   /// constants beside its code:
   ///
   ///    .include common.asm            ; the text of another source file
   ///    .string s_hello Welcome, friend.\nSit down.
   ///    .const met_before 4
   ///    .import function babl_menu 0 int
   ///    .import global npc_talkedto 0 int
   ///    .private 3                     ; private globals after the imported ones
   ///    .org 0x0012                    ; pads with a never-called function
   ///
   /// String and constant names may stand wherever the assembler takes an
   /// operand. The reserved stack words of the conversation are the imported
   /// globals (up to the highest id) plus the private globals.
   class ConvSourceTranslator
   {
   public:
      /// returns the text of an included file; throws Base::Exception when missing
      using IncludeLoader = std::function<std::string(const std::string& fileName)>;

      explicit ConvSourceTranslator(IncludeLoader includeLoader);

      /// translates one conversation; errors throw Base::Exception naming
      /// the file and line
      ConversationSource Translate(const std::string& text, const std::string& fileName, Uint16 slot);

      /// the smallest gap .org can fill: an empty never-called function
      static constexpr unsigned int c_minFillerWords = 8;

   private:
      struct SourceLine
      {
         std::string text;
         std::string origin; ///< "file:line"
      };

      void ExpandIncludes(const std::string& text, const std::string& fileName,
         std::vector<SourceLine>& lines, unsigned int depth);

      IncludeLoader m_includeLoader;
   };

   /// Number of code words of one assembler line (0 for labels, comments and
   /// blank lines); unknown mnemonics count as one word and are left for the
   /// assembler to report.
   unsigned int CountCodeWords(const std::string& line);

} // namespace MakeGame
