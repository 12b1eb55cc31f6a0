#include "conv/Opcodes.hpp"

// Operand formats: "$" marks an absolute code position, "+" a branch offset
// relative to the operand word, "#" an immediate value.
// Levels, ascending: assignment 32, "||" 70, "&&" 80, "!" 90, comparisons 100,
// "+" "-" 121, "%" 122, "*" "/" 123, unary minus 125, dereference 133,
// function call 144, array element 160.
const OpcodeInfo g_opcodeTable[c_numOpcodes] =
{
   { "NOP",        0, "",       "",   -1 },  // 0x00
   { "OPADD",      0, "",       "+",  121 }, // 0x01
   { "OPMUL",      0, "",       "*",  123 }, // 0x02
   { "OPSUB",      0, "",       "-",  121 }, // 0x03
   { "OPDIV",      0, "",       "/",  123 }, // 0x04
   { "OPMOD",      0, "",       "%",  122 }, // 0x05
   { "OPOR",       0, "",       "||", 70 },  // 0x06
   { "OPAND",      0, "",       "&&", 80 },  // 0x07
   { "OPNOT",      0, "",       "!",  90 },  // 0x08
   { "TSTGT",      0, "",       ">",  100 }, // 0x09
   { "TSTGE",      0, "",       ">=", 100 }, // 0x0a
   { "TSTLT",      0, "",       "<",  100 }, // 0x0b
   { "TSTLE",      0, "",       "<=", 100 }, // 0x0c
   { "TSTEQ",      0, "",       "==", 100 }, // 0x0d
   { "TSTNE",      0, "",       "!=", 100 }, // 0x0e
   { "JMP",        1, " $%04x", "",   -1 },  // 0x0f
   { "BEQ",        1, " +%04x", "",   -1 },  // 0x10
   { "BNE",        1, " +%04x", "",   -1 },  // 0x11
   { "BRA",        1, " +%04x", "",   -1 },  // 0x12
   { "CALL",       1, " $%04x", "",   144 }, // 0x13
   { "CALLI",      1, " $%04x", "",   144 }, // 0x14
   { "RET",        0, "",       "",   -1 },  // 0x15
   { "PUSHI",      1, " #%04x", "",   -1 },  // 0x16
   { "PUSHI_EFF",  1, " #%04x", "",   -1 },  // 0x17
   { "POP",        0, "",       "",   -1 },  // 0x18
   { "SWAP",       0, "",       "",   -1 },  // 0x19
   { "PUSHBP",     0, "",       "",   -1 },  // 0x1a
   { "POPBP",      0, "",       "",   -1 },  // 0x1b
   { "SPTOBP",     0, "",       "",   -1 },  // 0x1c
   { "BPTOSP",     0, "",       "",   -1 },  // 0x1d
   { "ADDSP",      0, "",       "",   -1 },  // 0x1e
   { "FETCHM",     0, "",       "",   133 }, // 0x1f
   { "STO",        0, "",       "",   32 },  // 0x20
   { "OFFSET",     0, "",       "",   160 }, // 0x21
   { "START",      0, "",       "",   -1 },  // 0x22
   { "SAVE_REG",   0, "",       "",   -1 },  // 0x23
   { "PUSH_REG",   0, "",       "",   -1 },  // 0x24
   { "STRCMP",     0, "",       "",   -1 },  // 0x25
   { "EXIT_OP",    0, "",       "",   -1 },  // 0x26
   { "SAY_OP",     0, "",       "",   144 }, // 0x27
   { "RESPOND_OP", 0, "",       "",   -1 },  // 0x28
   { "OPNEG",      0, "",       "",   125 }, // 0x29
};
