// Writes the seed inputs of fuzz_archive_uw2decode: small plain and extended
// archives from the game data kit, each with the form byte in front, whole
// and cut off inside a member, which a reader of stored members refuses.
#include "gamekit/ArkWriter.hpp"
#include "SeedFile.hpp"

#include <string>
#include <vector>

int main(int argc, char* argv[])
{
   if (argc != 2)
      return 1;

   std::vector<Uint8> text;
   for (int i = 0; i < 300; i++)
      text.push_back(static_cast<Uint8>("a rune of warding "[i % 18]));

   int seed = 0;
   for (bool extended : { false, true })
   {
      GameKit::ArkWriter writer(extended);
      writer.AddMember({ 0x28, 0x08, 0, 0, 1, 0 }, true);
      writer.AddEmptySlot();
      writer.AddMember(text, true);
      writer.AddMember(text, false);

      std::vector<Uint8> bytes = writer.Write();
      bytes.insert(bytes.begin(), extended ? 1 : 0);

      for (size_t length : { bytes.size(), bytes.size() - 100 })
      {
         std::vector<Uint8> seedBytes(bytes.begin(), bytes.begin() + static_cast<long>(length));
         if (!FuzzSeeds::WriteSeed(std::string(argv[1]) + "/seed" + std::to_string(seed++), seedBytes))
            return 1;
      }
   }
   return 0;
}
