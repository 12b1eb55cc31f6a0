// Writes the seed inputs of fuzz_load_conv_code with the game data kit:
// conversation members, argument 1 the corpus folder.
#include "gamekit/Assembler.hpp"
#include "gamekit/ConvWriter.hpp"
#include "SeedFile.hpp"

#include <string>
#include <vector>

using FuzzSeeds::WriteSeed;

// Writes four conversation members into the one folder argument. Returns 1 on a wrong argument
// count or on any failed write.
int main(int argc, char* argv[])
{
   if (argc != 2)
      return 1;

   using GameKit::ConvWriter;
   const std::string folder = argv[1];
   bool ok = true;

   // The only seed with real code: it pushes 1 and says it, calls imported function 0, then exits.
   // It also sets a string block, reserved globals and two imported globals.
   ConvWriter sample;
   sample.m_stringBlock = 0x0e06;
   sample.m_globalsReserved = 0x20;
   sample.AddFunction("babl_menu", 0, ConvWriter::c_typeInt);
   sample.AddGlobal("play_name", 5, ConvWriter::c_typeString);
   sample.AddGlobal("play_hunger", 6, ConvWriter::c_typeInt);
   sample.m_code = GameKit::AssembleConvCode("PUSHI 1\nSAY_OP\nCALLI 0\nEXIT_OP\n");
   ok &= WriteSeed(folder + "/seed0", sample.Build());

   // long enough for the slot's code correction
   ConvWriter longCode;
   // 1903 copies of one code word, with no imports.
   longCode.m_code.assign(1903, 0x0022);
   ok &= WriteSeed(folder + "/seed1", longCode.Build());

   ConvWriter longName;
   longName.AddFunction(std::string(300, 'n'), 3, ConvWriter::c_typeVoid);
   ok &= WriteSeed(folder + "/seed2", longName.Build());

   ConvWriter badImport;
   // An import record given field by field rather than through AddFunction or AddGlobal.
   badImport.m_imports.push_back({ "bad", 1, 0x0110, 0x012A, 0 });
   ok &= WriteSeed(folder + "/seed3", badImport.Build());

   return ok ? 0 : 1;
}
