// Drives a memory stream of the stream layer with the seeks, reads, writes
// and little-endian values that the input's bytes choose, over a block made
// of the same bytes, and checks every result against a plain model of a
// block with a position that never leaves it.
#include <SDL_endian.h>
#include <SDL_rwops.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
   void Check(bool condition)
   {
      if (!condition)
         std::abort();
   }

   struct Model
   {
      std::vector<Uint8> block;
      Sint64 position = 0;

      Sint64 Size() const { return static_cast<Sint64>(block.size()); }

      Sint64 Seek(Sint64 offset, int whence)
      {
         Sint64 origin = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? position : Size();
         position = std::clamp<Sint64>(origin + offset, 0, Size());
         return position;
      }
   };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
   if (size < 2)
      return 0;

   // the first byte says how much of the input is the block; the rest drives it
   size_t blockLength = std::min<size_t>(size - 1, 1 + data[0] % 64);
   Model model{ std::vector<Uint8>(data + 1, data + 1 + blockLength) };
   std::vector<Uint8> block = model.block;
   SDL_RWops* stream = SDL_RWFromMem(block.data(), static_cast<int>(block.size()));
   Check(stream != nullptr);

   for (size_t at = 1 + blockLength; at + 1 < size; at += 2)
   {
      Uint8 op = data[at];
      Uint8 operand = data[at + 1];
      Sint64 offset = static_cast<Sint8>(operand);
      switch (op % 6)
      {
      case 0:
      case 1:
      case 2:
      {
         int whence = op % 6;
         Check(SDL_RWseek(stream, offset * (op >> 3), whence) == model.Seek(offset * (op >> 3), whence));
         break;
      }
      case 3:
      {
         // objects of 1 to 4 bytes: whole objects are counted, a partial one is still taken
         size_t objectSize = 1 + (op >> 3) % 4;
         size_t count = operand % 24;
         Uint8 buffer[96] = {};
         size_t got = SDL_RWread(stream, buffer, objectSize, count);
         size_t bytes = std::min<size_t>(objectSize * count, static_cast<size_t>(model.Size() - model.position));
         Check(got == bytes / objectSize);
         Check(std::memcmp(buffer, model.block.data() + model.position, bytes) == 0);
         model.position += static_cast<Sint64>(bytes);
         break;
      }
      case 4:
      {
         Uint16 value = SDL_ReadLE16(stream);
         Uint16 expected = 0;
         for (Sint64 index = 0; index < 2 && model.position < model.Size(); ++index)
            expected = static_cast<Uint16>(expected | (model.block[static_cast<size_t>(model.position++)] << (8 * index)));
         Check(value == expected);
         break;
      }
      default:
      {
         // writes fit whole or as many whole objects as there is room for
         size_t room = static_cast<size_t>(model.Size() - model.position);
         size_t put = SDL_WriteLE32(stream, operand * 0x01010101u);
         Check(put == (room >= 4 ? 1u : 0u));
         if (put == 1)
         {
            std::memset(model.block.data() + model.position, operand, 4);
            model.position += 4;
         }
         break;
      }
      }
      Check(SDL_RWtell(stream) == model.position);
      Check(std::equal(block.begin(), block.end(), model.block.begin()));
   }

   Check(SDL_RWsize(stream) == model.Size());
   SDL_RWclose(stream);
   return 0;
}
