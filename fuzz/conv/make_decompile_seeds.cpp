// Writes the seed inputs of fuzz_decompile with the game data kit:
// conversation members with small decompilable programs, argument 1 the
// corpus folder.
#include "gamekit/Assembler.hpp"
#include "gamekit/ConvWriter.hpp"
#include "SeedFile.hpp"

#include <string>
#include <vector>

namespace
{
   // Assembler text with one program per entry, turned into code words by AssembleConvCode. The
   // entries are written in order, so entry N becomes seedN. A name followed by a colon is a label
   // that the branches, jumps and calls use.
   const char* const c_programs[] =
   {
      // expressions, say, exit
      "START\n PUSHBP\n SPTOBP\n PUSHI 4\n ADDSP\n"
      " PUSHI_EFF 1\n PUSHI_EFF 2\n FETCHM\n PUSHI 3\n OPMUL\n PUSHI 1\n OPSUB\n STO\n"
      " PUSHI 5\n PUSHI_EFF 1\n FETCHM\n TSTEQ\n OPNOT\n BEQ skip\n PUSHI 1\n SAY_OP\n"
      "skip: PUSHI_EFF 1\n FETCHM\n OPNEG\n SAVE_REG\n POP\n EXIT_OP\n BPTOSP\n POPBP\n RET\n",
      // menu and intrinsic calls
      "START\n PUSHBP\n SPTOBP\n PUSHI 8\n ADDSP\n"
      " PUSHI 1\n PUSHI_EFF 5\n OFFSET\n PUSHI 2\n STO\n PUSHI 2\n PUSHI_EFF 5\n OFFSET\n PUSHI 0\n STO\n"
      " PUSHI_EFF 5\n PUSHI 1\n CALLI 0\n POP\n POP\n PUSH_REG\n PUSHI_EFF 6\n SWAP\n STO\n"
      " PUSHI_EFF 3\n PUSHI 4\n STO\n PUSHI_EFF 3\n PUSHI 1\n CALLI 1\n POP\n POP\n"
      " PUSHI 2\n PUSHI 9\n STO\n BPTOSP\n POPBP\n RET\n",
      // functions, calls, recursion, an unused function
      "START\n PUSHBP\n SPTOBP\n PUSHI 2\n ADDSP\n PUSHI_EFF 1\n CALL f\n POP\n PUSH_REG\n"
      " PUSHI_EFF 2\n SWAP\n STO\n CALL 0xffff\n BPTOSP\n POPBP\n RET\n"
      "f: PUSHBP\n SPTOBP\n PUSHI 0\n ADDSP\n PUSHI_EFF -2\n CALL f\n POP\n BRA out\n"
      "out: PUSHI 1\n SAVE_REG\n POP\n BPTOSP\n POPBP\n RET\n"
      "g: PUSHBP\n SPTOBP\n PUSHI 0\n ADDSP\n CALL f\n BPTOSP\n POPBP\n RET\n",
      // switch, while with continue, do-while, if/else in both forms, goto, return
      "START\n PUSHBP\n SPTOBP\n PUSHI 4\n ADDSP\n"
      "c1: PUSHI_EFF 1\n FETCHM\n PUSHI 1\n TSTEQ\n BEQ c2\n PUSHI 1\n SAY_OP\n JMP send\n"
      "c2: PUSHI_EFF 1\n FETCHM\n PUSHI 2\n TSTEQ\n BEQ send\n PUSHI 2\n SAY_OP\n JMP send\n"
      "send: PUSHI_EFF 2\n FETCHM\n BEQ wout\n PUSHI 3\n SAY_OP\n JMP send\n BRA send\n"
      "wout: PUSHI 4\n SAY_OP\n PUSHI_EFF 3\n FETCHM\n BEQ dout\n JMP wout\n"
      "dout: PUSHI_EFF 1\n FETCHM\n BEQ else\n PUSHI 5\n SAY_OP\n BRA iend\n"
      "else: PUSHI 6\n SAY_OP\n"
      "iend: PUSHI_EFF 2\n FETCHM\n OPNOT\n BEQ skip\n JMP then\n skip: PUSHI 7\n SAY_OP\n JMP fin\n"
      "then: PUSHI 8\n SAY_OP\n JMP last\n"
      "fin: JMP last\n last: BPTOSP\n POPBP\n RET\n",
   };
} // unnamed namespace

using FuzzSeeds::WriteSeed;

// Needs exactly one argument, the folder. Returns 1 on a wrong count or if any seed fails to
// write, otherwise 0.
int main(int argc, char* argv[])
{
   if (argc != 2)
      return 1;

   using GameKit::ConvWriter;
   const std::string folder = argv[1];
   bool ok = true;

   // Counts the seeds written so far, which gives the names seed0, seed1 and so on.
   int number = 0;
   for (const char* program : c_programs)
   {
      // A new writer for each program, so each seed holds only its own code with the same imports.
      ConvWriter writer;
      writer.m_globalsReserved = 0x10;
      // Every program gets the same imports. The second program's CALLI 0 and CALLI 1 call the
      // functions 0 and 1 declared here.
      writer.AddFunction("babl_menu", 0, ConvWriter::c_typeInt);
      writer.AddFunction("print", 1, ConvWriter::c_typeVoid);
      writer.AddGlobal("play_name", 3, ConvWriter::c_typeString);
      writer.m_code = GameKit::AssembleConvCode(program);
      // The &= lets the loop go on after a failed write, so every seed is still tried and the
      // result reports any failure.
      ok &= WriteSeed(folder + "/seed" + std::to_string(number++), writer.Build());
   }

   return ok ? 0 : 1;
}
