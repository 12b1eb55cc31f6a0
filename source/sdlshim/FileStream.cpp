/*
 * SDL_RWFromFile opens a path with fopen and hands the handle to SDL_RWFromFP. That function
 * allocates a stream and points its size, seek, read, write and close entries at the functions
 * here, so each later call works on the stored FILE pointer. Failures set the thread's error text
 * and return -1, zero or null. Closing frees the stream, and it closes the file only when
 * autoclose was set.
 */
#include <SDL_rwops.h>

// Streams over files, through the C library's buffered files with 64-bit
// positions.

namespace
{
   // Picks the platform's seek with a 64-bit offset; as with fseek, 0 means success.
   int SeekFile(std::FILE* file, Sint64 offset, int origin)
   {
#if defined(_WIN32)
      return _fseeki64(file, offset, origin);
#else
      return fseeko(file, static_cast<off_t>(offset), origin);
#endif
   }

   Sint64 TellFile(std::FILE* file)
   {
#if defined(_WIN32)
      return _ftelli64(file);
#else
      return ftello(file);
#endif
   }

   Sint64 SDLCALL FileSeek(SDL_RWops* context, Sint64 offset, int whence)
   {
      int origin;
      switch (whence)
      {
      case RW_SEEK_SET: origin = SEEK_SET; break;
      case RW_SEEK_CUR: origin = SEEK_CUR; break;
      case RW_SEEK_END: origin = SEEK_END; break;
      // SDL_SetError returns -1, which callers read as a failed seek.
      default: return SDL_SetError("unknown seek mode");
      }

      if (SeekFile(context->hidden.stdio.fp, offset, origin) != 0)
         return SDL_SetError("error seeking in a file");
      // The new position is returned, so a seek of 0 from the current place reports where the
      // stream is; FileSize relies on this.
      return TellFile(context->hidden.stdio.fp);
   }

   /// the end's position; the position is kept
   Sint64 SDLCALL FileSize(SDL_RWops* context)
   {
      Sint64 position = FileSeek(context, 0, RW_SEEK_CUR);
      if (position < 0)
         return -1;
      Sint64 size = FileSeek(context, 0, RW_SEEK_END);
      // If the seek to the end failed, size is -1; the old position is restored either way.
      FileSeek(context, position, RW_SEEK_SET);
      return size;
   }

   size_t SDLCALL FileRead(SDL_RWops* context, void* ptr, size_t size, size_t maxnum)
   {
      size_t got = std::fread(ptr, size, maxnum, context->hidden.stdio.fp);
      // A zero count at end of file is not an error; only the file's error flag sets the message.
      if (got == 0 && std::ferror(context->hidden.stdio.fp))
         SDL_SetError("error reading from a file");
      return got;
   }

   size_t SDLCALL FileWrite(SDL_RWops* context, const void* ptr, size_t size, size_t num)
   {
      size_t put = std::fwrite(ptr, size, num, context->hidden.stdio.fp);
      if (put == 0 && std::ferror(context->hidden.stdio.fp))
         SDL_SetError("error writing to a file");
      return put;
   }

   int SDLCALL FileClose(SDL_RWops* context)
   {
      int status = 0;
      // a failed close can lose buffered writes: it is reported
      if (context->hidden.stdio.autoclose && std::fclose(context->hidden.stdio.fp) != 0)
         status = SDL_SetError("error writing to a file");
      SDL_FreeRW(context);
      return status;
   }
}

SDL_RWops* SDL_RWFromFile(const char* file, const char* mode)
{
   if (file == nullptr || *file == 0 || mode == nullptr || *mode == 0)
   {
      SDL_SetError("no file name or open mode");
      return nullptr;
   }

   std::FILE* handle = std::fopen(file, mode);
   if (handle == nullptr)
   {
      SDL_SetError("couldn't open %s", file);
      return nullptr;
   }

   SDL_RWops* context = SDL_RWFromFP(handle, SDL_TRUE);
   // The handle opened here would otherwise stay open with no stream to close it.
   if (context == nullptr)
      std::fclose(handle);
   return context;
}

SDL_RWops* SDL_RWFromFP(std::FILE* fp, SDL_bool autoclose)
{
   if (fp == nullptr)
   {
      SDL_SetError("no file");
      return nullptr;
   }

   SDL_RWops* context = SDL_AllocRW();
   if (context == nullptr)
      return nullptr;

   context->type = SDL_RWOPS_STDFILE;
   context->size = FileSize;
   context->seek = FileSeek;
   context->read = FileRead;
   context->write = FileWrite;
   context->close = FileClose;
   context->hidden.stdio.fp = fp;
   // SDL_RWFromFile passes true, so its streams close their own handle.
   context->hidden.stdio.autoclose = autoclose == SDL_TRUE;
   return context;
}
