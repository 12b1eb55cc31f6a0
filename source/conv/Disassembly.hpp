#pragma once

#include <SDL_stdinc.h>

#include <string>
#include <vector>

/// Prints the debugger's listing line of the instruction at position, e.g.
/// "0010 0016 0005    PUSHI #0005\n", through Trace. Returns the number of
/// code words the instruction occupies; 0 when nothing was listed: a position
/// at or beyond the code end (reported as "error listing code at %04x!\n") or
/// a word that is no opcode (printed as nothing). An operand word that would
/// lie beyond the code end is shown as 0000; the code is never read past its end.
unsigned int PrintInstructionLine(const std::vector<Uint16>& code, Uint16 position);

/// Builds the decompiler's disassembly line of one instruction, e.g.
/// "   001a BEQ label_001c" or, for an instruction already folded into source,
/// "   // 001c PUSHI 0x0003". targetName is the name the code graph gave to the
/// target of a branch or CALL, or the imported function's name for CALLI;
/// empty when there is none. No line break is appended.
std::string FormatInstructionLine(Uint16 position, Uint16 opcode, Uint16 operand,
   bool processed, const std::string& targetName);
