// Writes each input as a zip archive into a scratch game folder, which also
// serves as the gxdata folder, and runs the scan with its acceptance test,
// game detection and the opening and reading of members. The listing fails
// exactly where the check refuses the archive, and a member that can't be
// opened throws the Base::Exception family only.
#include "base/Exception.hpp"
#include "base/ResourceManager.hpp"
#include "base/Settings.hpp"
#include "base/StringFunctions.hpp"
#include "base/ZipCheck.hpp"
#include "base/ZipRWops.hpp"
#include "base/ScratchFolder.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
   const size_t c_maxMembersOpened = 16;
   const size_t c_maxBytesRead = 1 << 20;

   /// the archive is written anew for every input
   FuzzSupport::ScratchFolder& Scratch()
   {
      static FuzzSupport::ScratchFolder s_folder("grottix-fuzz-zip");
      return s_folder;
   }

   void ReadSome(const Base::SDL_RWopsPtr& rwops)
   {
      if (rwops == nullptr)
         return;
      SDL_RWsize(rwops.get());
      char buffer[4096];
      size_t total = 0;
      size_t got;
      while (total < c_maxBytesRead && (got = SDL_RWread(rwops.get(), buffer, 1, sizeof(buffer))) > 0)
         total += got;
      SDL_RWseek(rwops.get(), 1, RW_SEEK_SET);
      SDL_RWread(rwops.get(), buffer, 1, 16);
   }
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
   Scratch();
   return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
   const std::string folder = Scratch().path;
   const std::string archive = folder + "gxdata01.zip";
   Scratch().Write("gxdata01.zip", data, size);

   // the check on memory and on the file must agree
   if (Base::CheckZipArchiveData(data, size) != Base::CheckZipArchive(archive))
      std::abort();

   Base::Settings settings;
   settings.SetValue(Base::settingUnderworldPath, folder);
   settings.SetValue(Base::settingUw1Path, folder);
   settings.SetValue(Base::settingUw2Path, folder);
   settings.SetValue(Base::settingGxdataPath, folder);

   std::vector<std::string> names;
   bool listed = true;
   try
   {
      names = Base::ListZipMembers(archive);
   }
   catch (const Base::FileSystemException&)
   {
      listed = false;
   }
   if (listed != Base::CheckZipArchive(archive).empty())
      std::abort();

   Base::ResourceManager manager(settings);
   manager.DetectGame(settings);

   size_t opened = 0;
   for (const std::string& name : names)
   {
      if (opened++ >= c_maxMembersOpened)
         break;

      std::string lowercase = name;
      Base::String::Lowercase(lowercase);
      try
      {
         ReadSome(manager.GetGxdataFile(name));
         if (manager.IsFileAvailable(lowercase))
            ReadSome(manager.GetResourceFile(0, lowercase));
      }
      catch (const Base::Exception&)
      {
         // a member that its archive can't deliver, or one that isn't
         // offered: "couldn't find uw game file"
      }
   }
   return 0;
}
