#include <SDL_rwops.h>

#include <cstring>

// Streams over a block of memory the caller owns. The position never leaves
// the block: seeks stop at its ends, reads and writes at its end.

namespace
{
   Sint64 SDLCALL MemorySize(SDL_RWops* context)
   {
      return context->hidden.mem.stop - context->hidden.mem.base;
   }

   Sint64 SDLCALL MemorySeek(SDL_RWops* context, Sint64 offset, int whence)
   {
      Uint8* base = context->hidden.mem.base;
      Sint64 size = context->hidden.mem.stop - base;
      Sint64 origin;
      switch (whence)
      {
      case RW_SEEK_SET: origin = 0; break;
      case RW_SEEK_CUR: origin = context->hidden.mem.here - base; break;
      case RW_SEEK_END: origin = size; break;
      default: return SDL_SetError("unknown seek mode");
      }

      // compared before adding, so that no offset can overflow the sum
      Sint64 target = offset < -origin ? 0 : offset > size - origin ? size : origin + offset;
      context->hidden.mem.here = base + target;
      return target;
   }

   size_t SDLCALL MemoryRead(SDL_RWops* context, void* ptr, size_t size, size_t maxnum)
   {
      if (size == 0 || maxnum == 0)
         return 0;

      size_t available = static_cast<size_t>(context->hidden.mem.stop - context->hidden.mem.here);
      // what is asked for may be more than size_t holds: it is capped by the data anyway
      size_t wanted = maxnum > available / size ? available : size * maxnum;
      std::memcpy(ptr, context->hidden.mem.here, wanted);
      context->hidden.mem.here += wanted;
      return wanted / size;
   }

   size_t SDLCALL MemoryWrite(SDL_RWops* context, const void* ptr, size_t size, size_t num)
   {
      if (size == 0 || num == 0)
         return 0;

      size_t available = static_cast<size_t>(context->hidden.mem.stop - context->hidden.mem.here);
      if (num > available / size)
         num = available / size;
      std::memcpy(context->hidden.mem.here, ptr, num * size);
      context->hidden.mem.here += num * size;
      return num;
   }

   size_t SDLCALL ConstMemoryWrite(SDL_RWops*, const void*, size_t, size_t)
   {
      SDL_SetError("can't write to read-only memory");
      return 0;
   }

   int SDLCALL MemoryClose(SDL_RWops* context)
   {
      SDL_FreeRW(context);
      return 0;
   }

   SDL_RWops* MakeMemoryStream(const void* mem, int size, bool writable)
   {
      if (mem == nullptr || size <= 0)
      {
         SDL_SetError("a memory stream needs a block of one byte or more");
         return nullptr;
      }

      SDL_RWops* context = SDL_AllocRW();
      if (context == nullptr)
         return nullptr;

      // the read-only block is never written through: ConstMemoryWrite refuses
      Uint8* base = static_cast<Uint8*>(const_cast<void*>(mem));
      context->type = writable ? SDL_RWOPS_MEMORY : SDL_RWOPS_MEMORY_RO;
      context->size = MemorySize;
      context->seek = MemorySeek;
      context->read = MemoryRead;
      context->write = writable ? MemoryWrite : ConstMemoryWrite;
      context->close = MemoryClose;
      context->hidden.mem.base = base;
      context->hidden.mem.here = base;
      context->hidden.mem.stop = base + size;
      return context;
   }
}

SDL_RWops* SDL_RWFromMem(void* mem, int size)
{
   return MakeMemoryStream(mem, size, true);
}

SDL_RWops* SDL_RWFromConstMem(const void* mem, int size)
{
   return MakeMemoryStream(mem, size, false);
}
