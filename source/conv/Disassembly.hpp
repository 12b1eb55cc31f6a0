#pragma once

#include <SDL_stdinc.h>

#include <string>
#include <vector>

/// The debugger's listing line of one instruction.
struct ListingLine
{
   /// e.g. "0010 0016 0005    PUSHI #0005\n"
   std::string text;

   /// number of code words the instruction occupies; 0 when nothing was
   /// listed: a position at or beyond the code end (the text reads "error
   /// listing code at %04x!\n") or a word that is no opcode (no text)
   unsigned int length = 0;
};

/// The listing line of the instruction at position. An operand word that would
/// lie beyond the code end is shown as 0000; the code is never read past its end.
ListingLine FormatListingLine(const std::vector<Uint16>& code, Uint16 position);

/// Builds the decompiler's disassembly line of one instruction, e.g.
/// "   001a BEQ label_001c" or, for an instruction already folded into source,
/// "   // 001c PUSHI 0x0003". targetName is the name the code graph gave to the
/// target of a branch or CALL, or the imported function's name for CALLI;
/// empty when there is none. No line break is appended.
std::string FormatInstructionLine(Uint16 position, Uint16 opcode, Uint16 operand,
   bool processed, const std::string& targetName);
