/*
 * Forwards each stream call to the matching callback stored in the handle, so every handle works
 * the same way through these entry points, whichever constructor built it. A handle from
 * SDL_AllocRW starts zero-filled and has no callbacks. The caller must set them before any
 * dispatching call. The little-endian helpers read or write a value as one object of 2 or 4 bytes,
 * with the low byte first.
 */
#include <SDL_rwops.h>

#include <cstdlib>

// The calls that dispatch to a stream's callbacks, the handle's allocation
// and the little-endian helpers.

SDL_RWops* SDL_AllocRW()
{
   // calloc zeroes every callback pointer and the hidden union, so a callback the caller has not
   // set is null rather than garbage.
   SDL_RWops* area = static_cast<SDL_RWops*>(std::calloc(1, sizeof(SDL_RWops)));
   if (area == nullptr)
   {
      SDL_SetError("out of memory");
      return nullptr;
   }
   area->type = SDL_RWOPS_UNKNOWN;
   return area;
}

void SDL_FreeRW(SDL_RWops* area)
{
   std::free(area);
}

Sint64 SDL_RWsize(SDL_RWops* context)
{
   return context->size(context);
}

Sint64 SDL_RWseek(SDL_RWops* context, Sint64 offset, int whence)
{
   return context->seek(context, offset, whence);
}

Sint64 SDL_RWtell(SDL_RWops* context)
{
   // The position is obtained as a zero-length seek from the current position, so tell works only
   // where the seek callback is set.
   return context->seek(context, 0, RW_SEEK_CUR);
}

size_t SDL_RWread(SDL_RWops* context, void* ptr, size_t size, size_t maxnum)
{
   return context->read(context, ptr, size, maxnum);
}

size_t SDL_RWwrite(SDL_RWops* context, const void* ptr, size_t size, size_t num)
{
   return context->write(context, ptr, size, num);
}

int SDL_RWclose(SDL_RWops* context)
{
   return context->close(context);
}

namespace
{
   /// reads count bytes; those the stream doesn't deliver stay 0
   Uint32 ReadLittleEndian(SDL_RWops* src, size_t count)
   {
      Uint8 bytes[4] = { 0, 0, 0, 0 };
      src->read(src, bytes, count, 1);
      Uint32 value = 0;
      // The loop walks from the last byte down and shifts each byte in below the earlier ones. For
      // example, bytes 34 12 with count 2 give 0x12, then 0x1234.
      for (size_t index = count; index-- > 0;)
         value = (value << 8) | bytes[index];
      return value;
   }

   size_t WriteLittleEndian(SDL_RWops* dst, Uint32 value, size_t count)
   {
      Uint8 bytes[4];
      for (size_t index = 0; index < count; ++index)
         bytes[index] = static_cast<Uint8>(value >> (8 * index));
      // The value is written as a single object of count bytes, so the result is 1 when it was
      // written whole and 0 otherwise.
      return dst->write(dst, bytes, count, 1);
   }
}

Uint16 SDL_ReadLE16(SDL_RWops* src)
{
   return static_cast<Uint16>(ReadLittleEndian(src, 2));
}

Uint32 SDL_ReadLE32(SDL_RWops* src)
{
   return ReadLittleEndian(src, 4);
}

size_t SDL_WriteLE16(SDL_RWops* dst, Uint16 value)
{
   return WriteLittleEndian(dst, value, 2);
}

size_t SDL_WriteLE32(SDL_RWops* dst, Uint32 value)
{
   return WriteLittleEndian(dst, value, 4);
}
