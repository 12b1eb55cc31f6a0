// Reads the members of a zip archive through their streams in an order the
// input chooses: seeks from every origin and reads of every length, also
// backwards through deflated data. Every read must give the bytes that one
// plain read from the start gave at that position, and the position must
// stay inside the member. The input's first c_scriptLength bytes are the
// script of seeks and reads; the rest is the archive.
#include "base/Exception.hpp"
#include "base/ZipRWops.hpp"
#include "base/ScratchFolder.hpp"

#include <SDL_rwops.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
   const size_t c_scriptLength = 32;
   const size_t c_maxMembers = 8;
   const size_t c_maxMemberBytes = 1 << 20;

   /// the archive is written anew for every input, in a memory-backed
   /// folder where there is one
   const FuzzSupport::ScratchFolder& Scratch()
   {
      static FuzzSupport::ScratchFolder s_folder("grottix-fuzz-member");
      return s_folder;
   }

   const std::string& ArchivePath()
   {
      static const std::string s_path = Scratch().path + "archive.zip";
      return s_path;
   }

   void Check(bool condition)
   {
      if (!condition)
         std::abort();
   }

   /// the member's stream; empty when the archive can't deliver it, which
   /// it tells by the Base::Exception family only
   Base::SDL_RWopsPtr OpenMember(const std::string& name)
   {
      try
      {
         return Base::OpenZipMember(ArchivePath(), name);
      }
      catch (const Base::Exception&)
      {
         return Base::SDL_RWopsPtr();
      }
   }

   /// the member's bytes in one plain read from the start, up to the cap
   std::vector<unsigned char> ReadPlain(const std::string& name, bool& complete)
   {
      std::vector<unsigned char> bytes;
      Base::SDL_RWopsPtr stream = OpenMember(name);
      complete = false;
      if (stream == nullptr)
         return bytes;

      SDL_RWops* member = stream.get();
      unsigned char buffer[4096];
      size_t got;
      while (bytes.size() < c_maxMemberBytes && (got = SDL_RWread(member, buffer, 1, sizeof(buffer))) > 0)
         bytes.insert(bytes.end(), buffer, buffer + got);
      complete = bytes.size() < c_maxMemberBytes;
      // a member read to its end has its real size
      if (complete)
         Check(SDL_RWsize(member) == static_cast<Sint64>(bytes.size()));
      return bytes;
   }

   void RunScript(const std::string& name, const uint8_t* script, const std::vector<unsigned char>& plain)
   {
      Base::SDL_RWopsPtr stream = OpenMember(name);
      Check(stream != nullptr);
      SDL_RWops* member = stream.get();
      const Sint64 length = static_cast<Sint64>(plain.size());
      std::vector<unsigned char> buffer(4096);

      for (size_t step = 0; step < c_scriptLength; ++step)
      {
         uint8_t op = script[step];
         Sint64 amount = (op >> 2) * 67;
         switch (op & 3)
         {
         case 0:
         {
            Sint64 position = SDL_RWtell(member);
            size_t wanted = std::min<size_t>(static_cast<size_t>(amount) + 1, buffer.size());
            size_t got = SDL_RWread(member, buffer.data(), 1, wanted);
            Check(got <= wanted);
            Check(position + static_cast<Sint64>(got) <= length);
            Check(std::equal(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(got),
               plain.begin() + position));
            // a short read ends at the data's end
            Check(got == wanted || position + static_cast<Sint64>(got) == length);
            break;
         }
         case 1: SDL_RWseek(member, amount, RW_SEEK_SET); break;
         case 2: SDL_RWseek(member, -amount, RW_SEEK_CUR); break;
         default: SDL_RWseek(member, -amount, RW_SEEK_END); break;
         }

         Sint64 position = SDL_RWtell(member);
         Check(position >= 0 && position <= SDL_RWsize(member));
      }
   }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
   if (size < c_scriptLength)
      return 0;
   Scratch().Write("archive.zip", data + c_scriptLength, size - c_scriptLength);

   std::vector<std::string> names;
   try
   {
      names = Base::ListZipMembers(ArchivePath());
   }
   catch (const Base::Exception&)
   {
      return 0;
   }

   for (size_t index = 0; index < names.size() && index < c_maxMembers; ++index)
   {
      bool complete = false;
      std::vector<unsigned char> plain = ReadPlain(names[index], complete);
      // the comparison needs the whole member; a member is opened twice alike
      if (complete)
         RunScript(names[index], data, plain);
   }

   std::remove(ArchivePath().c_str());
   return 0;
}
