// Feeds the input bytes as conversation member 6 of a plain conversation
// archive through LoadConvCode. Slot 6 is one of the slots whose code is
// corrected after loading. Only the Base::Exception family may come out.
#include "import/ConvLoader.hpp"
#include "base/Exception.hpp"
#include "base/ResourceManager.hpp"
#include "base/Settings.hpp"
#include "gamekit/ArkWriter.hpp"
#include "base/ScratchFolder.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>


namespace
{
   const Uint16 c_slot = 6;

   /// a game folder of this process: the archive is written anew for every input
   const FuzzSupport::ScratchFolder& Game()
   {
      static FuzzSupport::ScratchFolder s_folder("grottix-fuzz-conv");
      return s_folder;
   }
} // unnamed namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
   GameKit::ArkWriter writer(false);
   for (Uint16 slot = 0; slot < c_slot; ++slot)
      writer.AddEmptySlot();
   writer.AddMember(std::vector<Uint8>(data, data + size));
   const std::vector<Uint8> archive = writer.Write();
   Game().Write("data/cnv.ark", archive.data(), archive.size());

   // the folder is scanned once; the archive is opened anew on every load
   static Base::Settings settings = []
   {
      Base::Settings folderSettings;
      folderSettings.SetValue(Base::settingUnderworldPath, Game().path);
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
