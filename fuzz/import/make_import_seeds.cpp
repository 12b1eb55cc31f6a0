// Writes the seed inputs of fuzz_strings_importer and fuzz_globals_importer
// with the game data kit: argument 1 the strings corpus, 2 the globals corpus.
#include "gamekit/GlobalsWriter.hpp"
#include "gamekit/StringsWriter.hpp"
#include "SeedFile.hpp"

#include <string>
#include <vector>

using FuzzSeeds::WriteSeed;

int main(int argc, char* argv[])
{
   if (argc != 3)
      return 1;

   const std::string strings = argv[1];
   const std::string globals = argv[2];
   bool ok = true;

   ok &= WriteSeed(strings + "/seed0", GameKit::StringsWriter::Write({ { 1, { "Hail!", "", "Bye." } }, { 0x0e01, { "x" } } }));
   ok &= WriteSeed(strings + "/seed1", GameKit::StringsWriter::Write({ { 7, { "the quick brown fox jumps over the lazy dog",
      "THE QUICK BROWN FOX 0123456789 @#$%^&*()" } } }));
   ok &= WriteSeed(strings + "/seed2", GameKit::StringsWriter::Write({ { 2, { "", "" } } }));

   std::vector<GameKit::GlobalsRecord> records = { { 0, { 1, 2, 3 } }, { 1, {} }, { 4, { 9 } }, { 2, { 5, 5 } } };
   std::vector<Uint8> initial = GameKit::GlobalsWriter::WriteInitial(records);
   std::vector<Uint8> saved = GameKit::GlobalsWriter::WriteSaved(records);
   initial.insert(initial.begin(), 1);
   saved.insert(saved.begin(), 0);
   ok &= WriteSeed(globals + "/seed0", initial);
   ok &= WriteSeed(globals + "/seed1", saved);

   // records of the initial file that each claim the most globals a stack
   // holds: what is kept must follow the bytes, not the claims
   std::vector<Uint8> claims = { 1 };
   for (unsigned int record = 0; record < 1024; ++record)
      claims.insert(claims.end(), { static_cast<Uint8>(record), static_cast<Uint8>(record >> 8), 0x00, 0x10 });
   ok &= WriteSeed(globals + "/seed2", claims);

   return ok ? 0 : 1;
}
