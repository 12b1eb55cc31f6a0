#include "base/Uw2Decode.hpp"
#include "base/Assert.hpp"
#include "base/Exception.hpp"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Base
{
   namespace
   {
      /// State of an owned memory stream, kept in the handle's hidden data.
      struct OwnedMemory
      {
         std::vector<Uint8> data;
         size_t position = 0;
      };

      OwnedMemory& Memory(SDL_RWops* context)
      {
         return *static_cast<OwnedMemory*>(context->hidden.unknown.data1);
      }

      Sint64 SDLCALL OwnedMemorySize(SDL_RWops* context)
      {
         return static_cast<Sint64>(Memory(context).data.size());
      }

      Sint64 SDLCALL OwnedMemorySeek(SDL_RWops* context, Sint64 offset, int whence)
      {
         OwnedMemory& memory = Memory(context);
         Sint64 base = 0;
         switch (whence)
         {
         case RW_SEEK_SET: base = 0; break;
         case RW_SEEK_CUR: base = static_cast<Sint64>(memory.position); break;
         case RW_SEEK_END: base = static_cast<Sint64>(memory.data.size()); break;
         default: return SDL_SetError("unknown seek mode");
         }

         // like SDL's own memory streams, the position stays inside the buffer
         Sint64 target = std::clamp<Sint64>(base + offset, 0, static_cast<Sint64>(memory.data.size()));
         memory.position = static_cast<size_t>(target);
         return target;
      }

      size_t SDLCALL OwnedMemoryRead(SDL_RWops* context, void* ptr, size_t size, size_t maxnum)
      {
         OwnedMemory& memory = Memory(context);
         if (size == 0 || maxnum == 0)
            return 0;

         size_t available = memory.data.size() - memory.position;
         size_t wanted = maxnum > available / size ? available : size * maxnum;
         if (wanted > 0)
            std::memcpy(ptr, memory.data.data() + memory.position, wanted);
         memory.position += wanted;
         return wanted / size;
      }

      size_t SDLCALL OwnedMemoryWrite(SDL_RWops* context, const void* ptr, size_t size, size_t num)
      {
         OwnedMemory& memory = Memory(context);
         if (size == 0 || num == 0)
            return 0;

         // writes stay inside the buffer, as with SDL_RWFromMem
         size_t available = memory.data.size() - memory.position;
         size_t count = std::min(num, available / size);
         if (count > 0)
            std::memcpy(memory.data.data() + memory.position, ptr, count * size);
         memory.position += count * size;
         return count;
      }

      int SDLCALL OwnedMemoryClose(SDL_RWops* context)
      {
         if (context != nullptr)
         {
            delete static_cast<OwnedMemory*>(context->hidden.unknown.data1);
            SDL_FreeRW(context);
         }
         return 0;
      }

      Sint64 SignedWindowPosition(Uint8 b0, Uint8 b1)
      {
         Sint64 position = b0 | ((b1 & 0xF0) << 4);
         if ((position & 0x800) != 0)
            position -= 4096; // a signed 12-bit number
         return position + 18;
      }
   }

   File MakeOwnedMemoryFile(std::vector<Uint8> data)
   {
      SDL_RWops* rwops = SDL_AllocRW();
      if (rwops == nullptr)
         throw RuntimeException("out of memory creating a memory stream");

      rwops->type = SDL_RWOPS_UNKNOWN;
      rwops->size = OwnedMemorySize;
      rwops->seek = OwnedMemorySeek;
      rwops->read = OwnedMemoryRead;
      rwops->write = OwnedMemoryWrite;
      rwops->close = OwnedMemoryClose;
      rwops->hidden.unknown.data1 = new OwnedMemory{ std::move(data), 0 };
      rwops->hidden.unknown.data2 = nullptr;

      return File(MakeRWopsPtr(rwops));
   }

   File Uw2Decode(File& source, bool compressed, Uint32 dataSize)
   {
      GxAssert(dataSize > 0);

      // a data size larger than what the archive holds costs no more memory
      // than the archive itself; the member then ends where the archive ends
      std::vector<Uint8> sourceData = source.ReadUpTo(dataSize);

      if (!compressed)
         return MakeOwnedMemoryFile(std::move(sourceData));

      Uint32 destSize = Detail::Uw2DecodeData(sourceData, nullptr, 0);

      // the buffer is released by the vector if decoding throws
      std::vector<Uint8> destBuffer(destSize);
      GxAssert(destSize == Detail::Uw2DecodeData(sourceData, destBuffer.data(), destSize));

      return MakeOwnedMemoryFile(std::move(destBuffer));
   }

   namespace
   {
      /// copies a run of at most 18 bytes whose source lies wholly before its
      /// destination, with two fixed-size copies that may overlap each other
      /// inside the run; exactly length bytes are written
      inline void CopyRun(Uint8* dest, const Uint8* source, size_t length)
      {
         if (length < 4)
         {
            // a run cut short by the end of the output
            for (size_t i = 0; i < length; i++)
               dest[i] = source[i];
         }
         else if (length >= 16)
         {
            std::memcpy(dest, source, 16);
            std::memcpy(dest + length - 16, source + length - 16, 16);
         }
         else if (length >= 8)
         {
            std::memcpy(dest, source, 8);
            std::memcpy(dest + length - 8, source + length - 8, 8);
         }
         else
         {
            std::memcpy(dest, source, 4);
            std::memcpy(dest + length - 4, source + length - 4, 4);
         }
      }

      Uint32 CheckedCount(Uint64 count)
      {
         if (count > std::numeric_limits<Uint32>::max())
            throw RuntimeException("Uw2DecodeData: decoded size exceeds 4 GB!");
         return static_cast<Uint32>(count);
      }

      /// where the items of a group lie, for each value of its flags byte
      struct GroupLayouts
      {
         struct Layout
         {
            Uint8 m_literals;      ///< number of literal items
            Uint8 m_references;    ///< number of back-references
            Uint8 m_size;          ///< bytes of the eight items
            Uint8 m_lengthByte[8]; ///< offset of each back-reference's second byte
         };

         Layout m_layouts[256];

         GroupLayouts()
         {
            for (unsigned int flags = 0; flags < 256; flags++)
            {
               Layout& layout = m_layouts[flags];
               layout = Layout{ 0, 0, 0, {} };
               for (unsigned int item = 0; item < 8; item++)
               {
                  if ((flags >> item) & 1)
                  {
                     layout.m_literals++;
                     layout.m_size++;
                  }
                  else
                  {
                     layout.m_lengthByte[layout.m_references++] = static_cast<Uint8>(layout.m_size + 1);
                     layout.m_size += 2;
                  }
               }
            }
         }
      };

      /// the counting pass: the size of the whole decoded stream
      Uint32 CountDecoded(const Uint8* src, size_t sourceSize)
      {
         Uint64 count = 0;
         size_t r = 4; // the first 32-bit word is skipped
         // whole groups (a flags byte and at most 16 item bytes) far from the
         // end of the source need no end checks: the flags byte alone tells
         // where each item's bytes are, so the lengths are read independently
         static const GroupLayouts layouts;
         while (r + 17 <= sourceSize)
         {
            unsigned int flags = src[r++];
            const GroupLayouts::Layout& layout = layouts.m_layouts[flags];
            count += layout.m_literals;
            for (unsigned int item = 0; item < layout.m_references; item++)
               count += (src[r + layout.m_lengthByte[item]] & 0x0F) + 3u;
            r += layout.m_size;
         }

         while (r < sourceSize)
         {
            unsigned int flags = src[r++];
            for (int item = 0; item < 8; item++)
            {
               if ((flags & 1) != 0)
               {
                  // a stream that ends before the literal's byte ends here
                  if (r >= sourceSize)
                     return CheckedCount(count);
                  count++;
                  r++;
               }
               else
               {
                  // a back-reference that lacks its second byte ends the stream
                  if (r + 1 >= sourceSize)
                     return CheckedCount(count);
                  count += (src[r + 1] & 0x0F) + 3;
                  r += 2;
               }

               if (r >= sourceSize)
                  return CheckedCount(count);
               flags >>= 1;
            }
         }
         return CheckedCount(count);
      }
   }

   namespace Detail
   {
      Uint32 Uw2DecodeData(const std::vector<Uint8>& sourceData, Uint8* destBuffer, Uint32 destSize)
      {
         const size_t sourceSize = sourceData.size();
         const Uint8* src = sourceData.data();
         if (destBuffer == nullptr)
            return CountDecoded(src, sourceSize);
         if (destSize == 0)
            return 0;

         Uint64 count = 0;
         size_t r = 4; // the first 32-bit word is skipped
         Sint64 w = 0;
         const Sint64 end = static_cast<Sint64>(destSize);

         // whole groups far from the end of the source and of the output: no
         // item can end the stream or fill the output, so the checks for
         // either are left out; the items follow the same rules as below,
         // written out again here: a shared helper for the position rules
         // costs a fifth of the speed
         while (r + 17 <= sourceSize && w + 8 * 18 <= end)
         {
            unsigned int flags = src[r++];
            for (int item = 0; item < 8; item++, flags >>= 1)
            {
               if ((flags & 1) != 0)
               {
                  destBuffer[w++] = src[r++];
                  count++;
                  continue;
               }

               Uint8 b0 = src[r];
               Uint8 b1 = src[r + 1];
               r += 2;

               Sint64 length = (b1 & 0x0F) + 3;
               Sint64 position = SignedWindowPosition(b0, b1);
               count += static_cast<Uint64>(length);

               if (position > w)
                  throw RuntimeException("Uw2DecodeData: pos exceeds buffer!");
               if (position < w - 4096)
                  position += 4096 * ((w - 4096 - position + 4095) / 4096);
               if (position < 0)
                  throw RuntimeException("Uw2DecodeData: pos lies before the start of the buffer!");

               if (position + length <= w)
                  CopyRun(destBuffer + w, destBuffer + position, static_cast<size_t>(length));
               else
               {
                  for (Sint64 i = 0; i < length; i++)
                     destBuffer[w + i] = destBuffer[position + i];
               }
               w += length;
            }
         }

         // a last group that filled the output ends the decoding, as the
         // check after each item below does
         if (w >= end)
            return CheckedCount(count);

         while (r < sourceSize)
         {
            unsigned int flags = src[r++];
            for (int item = 0; item < 8; item++)
            {
               if ((flags & 1) != 0)
               {
                  // literal; a stream that ends before the literal's byte ends here
                  if (r >= sourceSize)
                     return CheckedCount(count);

                  destBuffer[w++] = src[r++];
                  count++;
               }
               else
               {
                  // back-reference; one that lacks its second byte ends the stream
                  if (r + 1 >= sourceSize)
                     return CheckedCount(count);

                  Uint8 b0 = src[r];
                  Uint8 b1 = src[r + 1];
                  r += 2;

                  Sint64 length = (b1 & 0x0F) + 3;
                  Sint64 position = SignedWindowPosition(b0, b1);
                  count += static_cast<Uint64>(length);

                  // a run may start at the write position itself: it then copies
                  // bytes not yet written, which the caller's zeroed buffer
                  // holds as 0 (Uw2Decode allocates it zero-filled)
                  if (position > w)
                     throw RuntimeException("Uw2DecodeData: pos exceeds buffer!");

                  // only the last 4096 bytes form the window
                  if (position < w - 4096)
                     position += 4096 * ((w - 4096 - position + 4095) / 4096);

                  if (position < 0)
                     throw RuntimeException("Uw2DecodeData: pos lies before the start of the buffer!");

                  Sint64 copyLength = std::min(length, end - w);

                  if (position + copyLength <= w)
                  {
                     // source and destination do not overlap
                     CopyRun(destBuffer + w, destBuffer + position, static_cast<size_t>(copyLength));
                     w += copyLength;
                  }
                  else
                  {
                     // an overlapping run repeats the bytes it has just written:
                     // in steps of 8 when it starts at least 8 bytes back, so
                     // that each step reads only bytes written before it
                     Sint64 done = 0;
                     if (w - position >= 8)
                     {
                        for (; done + 8 <= copyLength; done += 8)
                           std::memcpy(destBuffer + w + done, destBuffer + position + done, 8);
                     }
                     for (; done < copyLength; done++)
                        destBuffer[w + done] = destBuffer[position + done];
                     w += copyLength;
                  }

                  if (copyLength < length)
                     return CheckedCount(count);
               }

               if (w >= end || r >= sourceSize)
                  return CheckedCount(count);

               flags >>= 1;
            }
         }

         return CheckedCount(count);
      }
   }

} // namespace Base
