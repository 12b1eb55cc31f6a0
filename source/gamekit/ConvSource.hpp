#pragma once

#include "gamekit/ConvWriter.hpp"

#include <SDL_stdinc.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace GameKit
{
   /// one conversation translated from its source text
   struct ConversationSource
   {
      std::vector<std::string> m_strings;     ///< the texts of its .string lines that its block gets, in order
      ConvWriter m_conv;                      ///< header fields, imports and code
      Uint16 m_privateGlobals = 0;            ///< declared with .private
      std::map<std::string, Uint16> m_labels; ///< code labels and their positions
      std::vector<std::string> m_places;      ///< "file:line:column" each code word came from
      std::vector<std::string> m_warnings;    ///< "file:line:column: warning: ..." (UTF-8 in a text)
   };

   /// Translates conversation sources: assembler text of the game kit plus
   /// directives that keep a conversation's texts, imports, constants and
   /// member header beside its code:
   ///
   ///    .include common.asm            ; the text of another source file
   ///    .string s_hello Welcome, friend.\nSit down.
   ///    .const met_before 4
   ///    .import function babl_menu 0 int
   ///    .import global npc_talkedto 0 int
   ///    .private 3                     ; private globals after the imported ones
   ///    .org 0x0012                    ; pads with a never-called function
   ///
   /// and, for members that must come out exactly as read from an archive:
   ///
   ///    .format 0x0828                 ; the member's format word
   ///    .unknown 0x0000 0x0000         ; the two header words after the code size
   ///    .block 0x0e01                  ; string block (default 0x0E00 + slot)
   ///    .reserved 5                    ; reserved stack words (instead of .private)
   ///    .import global x 3 int 0x0007  ; the record's word between id and kind
   ///    .tail 0x12 0x34                ; bytes after the code words
   ///
   /// A .string text runs to the end of its line, ";" included, with the
   /// escapes of the strings text: "\n", "\\", "\r", "\t" and "\xHH".
   /// KIND of .import is function, global or the kind word as a number; TYPE
   /// is void, int, string or the type word as a number.
   /// String and constant names and import names may stand wherever the
   /// assembler takes an operand. Without .reserved the reserved stack words
   /// are the imported globals (up to the highest id) plus the private globals.
   class ConvSourceTranslator
   {
   public:
      /// returns the text of an included file; throws Base::Exception when missing
      using IncludeLoader = std::function<std::string(const std::string& fileName)>;

      explicit ConvSourceTranslator(IncludeLoader includeLoader);

      /// translates one conversation; the first .string gets the number
      /// firstString (the count of texts its block holds already). Errors
      /// throw Base::Exception "file:line:column: message".
      ConversationSource Translate(const std::string& text, const std::string& fileName, Uint16 slot,
         Uint16 firstString = 0);

      /// translates one conversation for a block that holds these texts: a
      /// .string whose text the block holds (or an earlier .string added)
      /// takes that number, so that translating the same text again adds
      /// nothing; the other texts are numbered after the block's and are the
      /// result's m_strings
      ConversationSource Translate(const std::string& text, const std::string& fileName, Uint16 slot,
         const std::vector<std::string>& blockStrings);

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

      /// blockStrings: the texts .string may take the number of; none for Translate with firstString
      ConversationSource TranslateFor(const std::string& text, const std::string& fileName, Uint16 slot,
         Uint16 firstString, const std::vector<std::string>* blockStrings);

      IncludeLoader m_includeLoader;
   };

   /// Number of code words of one assembler line (0 for labels, comments and
   /// blank lines); unknown mnemonics count as one word and are left for the
   /// assembler to report.
   unsigned int CountCodeWords(const std::string& line);

} // namespace GameKit
