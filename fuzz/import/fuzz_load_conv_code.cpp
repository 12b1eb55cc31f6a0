// Feeds the input bytes as conversation member 6 of a plain conversation
// archive through LoadConvCode. Slot 6 is one of the slots whose code is
// corrected after loading. Only the Base::Exception family may come out.
#include "import/ConvLoader.hpp"
#include "base/Exception.hpp"
#include "base/ResourceManager.hpp"
#include "base/Settings.hpp"
#include "tools/gamekit/ArkWriter.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
   const Uint16 c_slot = 6;

   const std::string& GameFolder();

   void RemoveGameFolder()
   {
      std::remove((GameFolder() + "data/cnv.ark").c_str());
      rmdir((GameFolder() + "data").c_str());
      rmdir(GameFolder().c_str());
   }

   /// a game folder of our own, made once per process and removed at exit
   const std::string& GameFolder()
   {
      // never destroyed, so that the exit handler can still use it
      static const std::string* folder = new std::string([]
      {
         // the archive is written anew for every input: a memory-backed
         // folder spares the disk (truncating a file there can wait for the
         // device), TMPDIR or /tmp otherwise
         const char* tempDir = std::getenv("TMPDIR");
         struct stat shm;
         if (stat("/dev/shm", &shm) == 0 && S_ISDIR(shm.st_mode) && access("/dev/shm", W_OK) == 0)
            tempDir = "/dev/shm";
         std::string pattern = std::string(tempDir != nullptr ? tempDir : "/tmp") + "/fuzzconvXXXXXX";
         if (mkdtemp(pattern.data()) == nullptr)
            std::abort();

         std::string path = pattern + "/";
         if (mkdir((path + "data").c_str(), 0700) != 0)
            std::abort();
         std::atexit(RemoveGameFolder);
         return path;
      }());
      return *folder;
   }

   void WriteArchive(const std::vector<Uint8>& bytes)
   {
      std::string path = GameFolder() + "data/cnv.ark";
      FILE* file = std::fopen(path.c_str(), "wb");
      if (file == nullptr)
         std::abort();
      if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
         std::abort();
      std::fclose(file);
   }
} // unnamed namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
   GameKit::ArkWriter writer(false);
   for (Uint16 slot = 0; slot < c_slot; ++slot)
      writer.AddEmptySlot();
   writer.AddMember(std::vector<Uint8>(data, data + size));
   WriteArchive(writer.Write());

   // the folder is scanned once; the archive is opened anew on every load
   static Base::Settings settings = []
   {
      Base::Settings folderSettings;
      folderSettings.SetValue(Base::settingUnderworldPath, GameFolder());
      return folderSettings;
   }();
   static Base::ResourceManager resourceManager(settings);

   try
   {
      std::optional<Conv::LoadedConversation> conversation =
         LoadConvCode(settings, resourceManager, "data/cnv.ark", c_slot);
      // a loaded conversation holds exactly what its header says
      if (conversation && conversation->slot != c_slot)
         std::abort();
   }
   catch (const Base::Exception&)
   {
      // bad data ends in the loader's own errors
   }

   return 0;
}
