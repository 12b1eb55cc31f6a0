/*
 * Builds an SDL_RWops whose callbacks share one Stalling state, kept in hidden.unknown.data1. Size
 * and a seek to the end report the claimed length. Every other seek and every read keeps the
 * position within the real data. Write accepts nothing. Close deletes the state and frees the
 * rwops, so the stream must be closed only once.
 */
#include "support/StallingStream.hpp"

#include <SDL_error.h>

#include <algorithm>
#include <cstring>

namespace TestSupport
{
   namespace
   {
      // The real bytes, the length reported in their place, and the read position, which never
      // passes the end of the bytes.
      struct Stalling
      {
         std::vector<unsigned char> data;
         Sint64 claimedLength = 0;
         size_t position = 0;
      };

      Stalling& State(SDL_RWops* context)
      {
         return *static_cast<Stalling*>(context->hidden.unknown.data1);
      }

      Sint64 SDLCALL Size(SDL_RWops* context)
      {
         return State(context).claimedLength;
      }

      Sint64 SDLCALL Seek(SDL_RWops* context, Sint64 offset, int whence)
      {
         Stalling& state = State(context);
         switch (whence)
         {
         case RW_SEEK_SET: break;
         case RW_SEEK_CUR: offset += static_cast<Sint64>(state.position); break;
         // The position is left where it is, so a caller that finds the size by seeking to the end
         // gets the claim and reads on from where it was.
         case RW_SEEK_END: return state.claimedLength + offset; // the claim, without moving
         default: return SDL_SetError("unknown seek mode");
         }
         // With 10 bytes of data, a seek to 25 stops at 10 and a seek to -3 stops at 0.
         state.position = static_cast<size_t>(std::clamp<Sint64>(offset, 0, static_cast<Sint64>(state.data.size())));
         return static_cast<Sint64>(state.position);
      }

      size_t SDLCALL Read(SDL_RWops* context, void* buffer, size_t size, size_t count)
      {
         Stalling& state = State(context);
         if (size == 0)
            return 0;
         // Only whole items are copied: with 10 bytes, position 4 and size 4, one item is read and
         // position becomes 8. At the end this gives 0, so the position stays there.
         size_t items = std::min(count, (state.data.size() - state.position) / size);
         std::memcpy(buffer, state.data.data() + state.position, items * size);
         state.position += items * size;
         return items;
      }

      size_t SDLCALL Write(SDL_RWops*, const void*, size_t, size_t)
      {
         return 0;
      }

      int SDLCALL Close(SDL_RWops* context)
      {
         // The state was made with new in MakeStallingStream, so it is deleted here along with the
         // rwops.
         delete &State(context);
         SDL_FreeRW(context);
         return 0;
      }
   }

   Base::SDL_RWopsPtr MakeStallingStream(std::vector<unsigned char> data, long claimedLength)
   {
      SDL_RWops* rwops = SDL_AllocRW();
      rwops->size = Size;
      rwops->seek = Seek;
      rwops->read = Read;
      rwops->write = Write;
      rwops->close = Close;
      rwops->hidden.unknown.data1 = new Stalling{ std::move(data), claimedLength, 0 };
      return Base::MakeRWopsPtr(rwops);
   }

} // namespace TestSupport
