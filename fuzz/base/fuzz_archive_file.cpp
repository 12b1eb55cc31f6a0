// Feeds the input as a conversation archive, plain or extended by its first
// byte, hands out every available member and reads it, and reads every member
// as stored; then decodes the input as a compressed member stream. Only the
// Base::Exception family may come out, a stored member of the plain form
// must be what the game reads from its offset, and the counting and decoding
// passes must agree.
#include "base/ArchiveFile.hpp"
#include "base/Exception.hpp"
#include "base/Uw2Decode.hpp"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
   void ReadArchive(const std::vector<Uint8>& archive, bool extended)
   {
      try
      {
         Base::ArchiveFile ark(Base::MakeOwnedMemoryFile(archive).GetRWops(), extended);
         // the header may claim 65535 members; the first ones are enough
         unsigned int count = ark.GetNumFiles() < 64 ? ark.GetNumFiles() : 64;
         for (unsigned int index = 0; index < count; index++)
         {
            if (!ark.IsAvailable(index))
               continue;
            Base::File member = ark.GetFile(index);
            Uint8 buffer[64];
            member.ReadBuffer(buffer, sizeof(buffer));
            member.Read32();
         }
      }
      catch (const Base::Exception&)
      {
      }

      try
      {
         Base::ArchiveFile ark(Base::MakeOwnedMemoryFile(archive).GetRWops(), extended);
         std::vector<Base::ArchiveFile::StoredMember> stored = ark.ReadStoredMembers();
         for (unsigned int index = 0; index < stored.size(); index++)
         {
            // the game reads a plain member as it is stored; an extended one is decoded
            if (extended || !stored[index].present)
               continue;
            std::vector<Uint8> read(stored[index].bytes.size());
            Base::File member = ark.GetFile(index);
            if (member.ReadBuffer(read.data(), read.size()) != read.size() || read != stored[index].bytes)
               std::abort();
         }
      }
      catch (const Base::Exception&)
      {
      }
   }

   void DecodeStream(const std::vector<Uint8>& source)
   {
      Uint32 size = Base::Detail::Uw2DecodeData(source, nullptr, 0);
      std::vector<Uint8> output(size + 1);
      try
      {
         if (Base::Detail::Uw2DecodeData(source, output.data(), size) != size)
            std::abort();
      }
      catch (const Base::RuntimeException&)
      {
      }

      // a smaller output stops early and never writes past its size
      if (size > 2)
      {
         std::vector<Uint8> half(size / 2);
         try
         {
            Base::Detail::Uw2DecodeData(source, half.data(), static_cast<Uint32>(half.size()));
         }
         catch (const Base::RuntimeException&)
         {
         }
      }
   }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
   if (size == 0)
      return 0;

   std::vector<Uint8> bytes(data + 1, data + size);
   ReadArchive(bytes, (data[0] & 1) != 0);
   DecodeStream(bytes);
   return 0;
}
