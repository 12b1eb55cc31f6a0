// Writes the seed archives of fuzz_zip_scan into the folder given on the
// command line: one archive of each kind the acceptance test knows. With
// --with-script each archive follows a script of seeks and reads, as
// fuzz_zip_member takes them.
#include "gamekit/ZipWriter.hpp"
#include "SeedFile.hpp"

#include <cstdio>
#include <string>
#include <vector>

using GameKit::ZipWriter;

int main(int argc, char** argv)
{
   bool withScript = argc == 3 && std::string(argv[2]) == "--with-script";
   if (argc != 2 && !withScript)
   {
      std::printf("usage: make_zip_seeds <folder> [--with-script]\n");
      return 1;
   }
   std::string folder = std::string(argv[1]) + "/";
   // reads, seeks from the start, back from the current position and from
   // the end, in turn: 32 steps
   std::vector<unsigned char> script;
   for (unsigned char step = 0; step < 32; ++step)
      script.push_back(static_cast<unsigned char>((step % 4) | ((step * 5) << 2)));

   struct Seed { const char* file; std::initializer_list<const char*> members; bool deflate; };
   const Seed seeds[] =
   {
      { "seed-uw1.zip", { "UW.EXE", "DATA/LEV.ARK", "DATA/CNV.ARK", "DATA/STRINGS.PAK" }, true },
      { "seed-demo.zip", { "uwdemo.exe", "data/level13.st", "data/level13.anx", "data/level13.txm", "data/pals.dat" }, false },
      { "seed-uw2.zip", { "uw2.exe", "data/sdc.ark", "data/scd.ark" }, true },
      { "seed-bundle.zip", { "uw/uw.exe", "uw/data/lev.ark", "uw2/uw2.exe", "uw2/data/sdc.ark" }, false },
      { "seed-self-extractor.zip", { "uw_demo.exe" }, false },
      { "seed-install-uw1.zip", { "uw.lzh", "cnv.lzh" }, false },
      { "seed-unsafe.zip", { "uw.exe", "data/lev.ark", "/abs", "data/../x" }, true },
      { "seed-gxdata.zip", { "ui/panel.txt", "keymap.cfg" }, true },
   };

   for (const Seed& seed : seeds)
   {
      ZipWriter zip;
      for (const char* member : seed.members)
         zip.AddMember(member, std::string("content of ") + member + std::string(40, 'x'),
            seed.deflate ? ZipWriter::methodDeflated : ZipWriter::methodStored);
      std::vector<unsigned char> bytes = zip.Build();
      if (withScript)
         bytes.insert(bytes.begin(), script.begin(), script.end());
      if (!FuzzSeeds::WriteSeed(folder + seed.file, bytes))
      {
         std::printf("couldn't write %s\n", seed.file);
         return 1;
      }
   }
   return 0;
}
