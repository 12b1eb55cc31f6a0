#pragma once

#include <SDL_stdinc.h>

#include <map>
#include <utility>
#include <string>
#include <vector>

namespace GameKit
{
   /// Turns conversation code written as text into code words, so that tests of
   /// the machine and the decompiler read like the code they run:
   ///
   ///    ; comment
   ///    main:
   ///       PUSHI 5
   ///       BEQ else_1       ; branch operand: offset from the operand word
   ///       CALL func        ; JMP and CALL operands: absolute positions
   ///       .word 0x2a 7     ; raw words
   ///    else_1: EXIT_OP
   ///
   /// One instruction per line; mnemonics are those of the opcode table (any
   /// case); operands are decimal (a leading minus gives the 16-bit two's
   /// complement), 0x-hexadecimal or a label name. For BEQ, BNE and BRA a label
   /// becomes the offset (label - (position + 1)) modulo 65536, since the machine
   /// continues at the operand word's position plus the operand; every other
   /// opcode gets the label's absolute position. A numeric operand is always
   /// stored as written. Names set with SetSymbols stand for their numbers
   /// wherever an operand is taken. Errors throw Base::Exception
   /// "assembler: line L, column C: message".
   class Assembler
   {
   public:
      /// assembles the text; throws Base::Exception on the first error
      std::vector<Uint16> Assemble(const std::string& text);

      /// names that stand for numbers in operands; a label may not take one
      void SetSymbols(std::map<std::string, Uint16> symbols) { m_symbols = std::move(symbols); }

      /// labels of the last assembled text with their code positions
      const std::map<std::string, Uint16>& GetLabels() const { return m_labels; }

      /// where a code word came from: the line and the column (from 1) of its
      /// mnemonic, operand or .word value
      struct Place
      {
         unsigned int line = 0;
         size_t column = 0;
      };

      /// the place of every code word of the last assembled text
      const std::vector<Place>& GetPlaces() const { return m_places; }

   private:
      struct Operand
      {
         std::string text;
         unsigned int lineNumber = 0;
         size_t column = 0;    ///< of the operand's text, from 1
         size_t position = 0;  ///< code position of the operand word
         bool isRelative = false;
      };

      void ParseLine(const std::string& line, unsigned int lineNumber);
      Uint16 ResolveOperand(const Operand& operand) const;

      std::vector<Uint16> m_code;
      std::vector<Place> m_places;
      std::map<std::string, Uint16> m_labels;
      std::vector<Operand> m_operands;
      std::map<std::string, Uint16> m_symbols;
   };

   /// Shorthand: assembles the text with a new Assembler.
   std::vector<Uint16> AssembleConvCode(const std::string& text);

} // namespace GameKit
