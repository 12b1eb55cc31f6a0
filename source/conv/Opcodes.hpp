#pragma once

#include <SDL_stdinc.h>

/// Opcodes of the conversation machine; an instruction is the opcode word,
/// followed by one operand word for the opcodes that take one.
enum Opcode
{
   op_NOP = 0x00,
   op_OPADD = 0x01,
   op_OPMUL = 0x02,
   op_OPSUB = 0x03,
   op_OPDIV = 0x04,
   op_OPMOD = 0x05,
   op_OPOR = 0x06,
   op_OPAND = 0x07,
   op_OPNOT = 0x08,
   op_TSTGT = 0x09,
   op_TSTGE = 0x0A,
   op_TSTLT = 0x0B,
   op_TSTLE = 0x0C,
   op_TSTEQ = 0x0D,
   op_TSTNE = 0x0E,
   op_JMP = 0x0F,
   op_BEQ = 0x10,
   op_BNE = 0x11,
   op_BRA = 0x12,
   op_CALL = 0x13,
   op_CALLI = 0x14,
   op_RET = 0x15,
   op_PUSHI = 0x16,
   op_PUSHI_EFF = 0x17,
   op_POP = 0x18,
   op_SWAP = 0x19,
   op_PUSHBP = 0x1A,
   op_POPBP = 0x1B,
   op_SPTOBP = 0x1C,
   op_BPTOSP = 0x1D,
   op_ADDSP = 0x1E,
   op_FETCHM = 0x1F,
   op_STO = 0x20,
   op_OFFSET = 0x21,
   op_START = 0x22,
   op_SAVE_REG = 0x23,
   op_PUSH_REG = 0x24,
   op_STRCMP = 0x25,
   op_EXIT_OP = 0x26,
   op_SAY_OP = 0x27,
   op_RESPOND_OP = 0x28,
   op_OPNEG = 0x29,
   op_last = op_OPNEG,
};

/// Number of opcodes; a word of this value or more in opcode position is not
/// an instruction. Check against it before indexing g_opcodeTable.
const Uint16 c_numOpcodes = 42;

/// One row of the opcode table.
struct OpcodeInfo
{
   /// the instruction's name
   const char* mnemonic;

   /// number of operand words after the opcode word, 0 or 1
   int operandCount;

   /// printf format with one %04x conversion for the operand in the debugger's
   /// listing; empty for opcodes without operand
   const char* operandFormat;

   /// C operator that stands for the opcode in decompiled expressions; empty
   /// where the opcode is no operator
   const char* operatorText;

   /// operator level that decides where parentheses go; -1 for none
   int level;
};

/// The 42 opcodes, indexed by opcode value.
extern const OpcodeInfo g_opcodeTable[c_numOpcodes];

/// True when the word names an opcode of the table.
inline bool IsValidOpcode(Uint16 word)
{
   return word < c_numOpcodes;
}

/// Number of code words an instruction occupies (1 + operand count); 0 for a
/// word that is no opcode.
inline unsigned int InstructionLength(Uint16 word)
{
   return IsValidOpcode(word) ? 1 + static_cast<unsigned int>(g_opcodeTable[word].operandCount) : 0;
}

/// True for the opcodes that stand for a binary operator of the listing:
/// arithmetic, logic and comparison, which take two values and give one.
inline bool IsBinaryOperator(Uint16 word)
{
   return IsValidOpcode(word) && word != op_OPNOT && g_opcodeTable[word].operatorText[0] != '\0';
}
