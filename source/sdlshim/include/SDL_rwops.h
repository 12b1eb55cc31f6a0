#pragma once

// A byte stream handle over a file, a block of memory or callbacks of the
// program's own: the part of the media library's stream interface that the
// console programs use, for the Windows build that has no such library.

#include <SDL_error.h>
#include <SDL_stdinc.h>

#include <cstdio>

/// the kinds of stream; callers that set their own callbacks say "unknown"
enum : Uint32
{
   SDL_RWOPS_UNKNOWN = 0,
   SDL_RWOPS_STDFILE = 2,
   SDL_RWOPS_MEMORY = 4,
   SDL_RWOPS_MEMORY_RO = 5,
};

/// seek origins: start, current position, end
enum
{
   RW_SEEK_SET = 0,
   RW_SEEK_CUR = 1,
   RW_SEEK_END = 2,
};

struct SDL_RWops
{
   /// the stream's length, or -1 when unknown
   Sint64 (SDLCALL* size)(SDL_RWops* context);
   /// moves the position; returns the new one, or -1 on error
   Sint64 (SDLCALL* seek)(SDL_RWops* context, Sint64 offset, int whence);
   /// reads up to maxnum objects of size bytes; returns the whole objects read
   size_t (SDLCALL* read)(SDL_RWops* context, void* ptr, size_t size, size_t maxnum);
   /// writes num objects of size bytes; returns the whole objects written
   size_t (SDLCALL* write)(SDL_RWops* context, const void* ptr, size_t size, size_t num);
   /// releases the stream and the handle itself; 0 on success
   int (SDLCALL* close)(SDL_RWops* context);

   Uint32 type;

   union
   {
      struct
      {
         std::FILE* fp;
         bool autoclose;
      } stdio;
      struct
      {
         Uint8* base;
         Uint8* here;
         Uint8* stop;
      } mem;
      struct
      {
         void* data1;
         void* data2;
      } unknown;
   } hidden;
};

/// Opens a file with an fopen mode ("rb", "wb", ...); nullptr and an error
/// text naming the file when it can't be opened.
SDL_RWops* SDL_RWFromFile(const char* file, const char* mode);

/// A stream over a file the caller opened; with autoclose, closing the stream
/// closes the file. nullptr for a null file.
SDL_RWops* SDL_RWFromFP(std::FILE* fp, SDL_bool autoclose);

/// A stream over size bytes of writable memory; reads, writes and seeks stay
/// inside the block. nullptr for a null block or a negative size.
SDL_RWops* SDL_RWFromMem(void* mem, int size);

/// The same over read-only memory: writing fails.
SDL_RWops* SDL_RWFromConstMem(const void* mem, int size);

/// A handle with no callbacks, for streams of the program's own; released
/// with SDL_FreeRW by their close callback.
SDL_RWops* SDL_AllocRW();
void SDL_FreeRW(SDL_RWops* area);

Sint64 SDL_RWsize(SDL_RWops* context);
Sint64 SDL_RWseek(SDL_RWops* context, Sint64 offset, int whence);
Sint64 SDL_RWtell(SDL_RWops* context);
size_t SDL_RWread(SDL_RWops* context, void* ptr, size_t size, size_t maxnum);
size_t SDL_RWwrite(SDL_RWops* context, const void* ptr, size_t size, size_t num);
int SDL_RWclose(SDL_RWops* context);

/// Little-endian values. A read that comes up short counts the bytes it did
/// not get as 0; a write returns 1 when the whole value was written, else 0.
Uint16 SDL_ReadLE16(SDL_RWops* src);
Uint32 SDL_ReadLE32(SDL_RWops* src);
size_t SDL_WriteLE16(SDL_RWops* dst, Uint16 value);
size_t SDL_WriteLE32(SDL_RWops* dst, Uint32 value);
