#include "base/ZipRWops.hpp"
#include "base/ZipCheck.hpp"

#include <zzip/zzip.h>

#include <SDL_error.h>

namespace Base
{
   namespace
   {
      /// The archive stays open as long as its member is read.
      struct ZipMember
      {
         ZZIP_DIR* dir;
         ZZIP_FILE* file;
         Sint64 size;
      };

      ZipMember* GetMember(SDL_RWops* context)
      {
         return static_cast<ZipMember*>(context->hidden.unknown.data1);
      }

      Sint64 SDLCALL ZipSize(SDL_RWops* context)
      {
         return GetMember(context)->size;
      }

      Sint64 SDLCALL ZipSeek(SDL_RWops* context, Sint64 offset, int whence)
      {
         ZipMember* member = GetMember(context);
         Sint64 current = zzip_tell(member->file);
         if (current < 0)
            return SDL_SetError("zip member position unknown");

         Sint64 target;
         switch (whence)
         {
         case RW_SEEK_SET: target = offset; break;
         case RW_SEEK_CUR: target = current + offset; break;
         case RW_SEEK_END: target = member->size + offset; break;
         default: return SDL_SetError("unknown seek mode");
         }

         if (target < 0)
            return SDL_SetError("seek before the start of a zip member");

         // the stream ends with the member: a seek past it stops at the end
         if (target > member->size)
            target = member->size;

         if (target != current && zzip_seek(member->file, static_cast<zzip_off_t>(target), SEEK_SET) < 0)
            return SDL_SetError("couldn't seek in zip member");

         return target;
      }

      size_t SDLCALL ZipRead(SDL_RWops* context, void* buffer, size_t size, size_t maxnum)
      {
         if (size == 0 || maxnum == 0)
            return 0;
         if (maxnum > SIZE_MAX / size)
            maxnum = SIZE_MAX / size;

         ZipMember* member = GetMember(context);
         size_t wanted = size * maxnum;
         size_t total = 0;
         char* target = static_cast<char*>(buffer);
         while (total < wanted)
         {
            zzip_ssize_t got = zzip_read(member->file, target + total, wanted - total);
            if (got < 0)
            {
               SDL_SetError("couldn't read zip member");
               break;
            }
            if (got == 0)
               break;
            total += static_cast<size_t>(got);
         }
         return total / size;
      }

      size_t SDLCALL ZipWrite(SDL_RWops*, const void*, size_t, size_t)
      {
         SDL_SetError("zip members are read-only");
         return 0;
      }

      int SDLCALL ZipClose(SDL_RWops* context)
      {
         if (context == nullptr)
            return 0;

         ZipMember* member = GetMember(context);
         if (member != nullptr)
         {
            zzip_file_close(member->file);
            zzip_dir_close(member->dir);
            delete member;
         }
         SDL_FreeRW(context);
         return 0;
      }
   }

   bool ListZipMembers(const std::string& archivePath, std::vector<std::string>& memberNames,
      std::string& errorText)
   {
      errorText = CheckZipArchive(archivePath);
      if (!errorText.empty())
         return false;

      zzip_error_t error = ZZIP_NO_ERROR;
      ZZIP_DIR* dir = zzip_dir_open(archivePath.c_str(), &error);
      if (dir == nullptr)
      {
         errorText = zzip_strerror(error);
         return false;
      }

      ZZIP_DIRENT entry;
      while (zzip_dir_read(dir, &entry))
         memberNames.push_back(entry.d_name != nullptr ? entry.d_name : "");

      zzip_dir_close(dir);
      return true;
   }

   SDL_RWops* OpenZipMember(const std::string& archivePath, const std::string& memberName)
   {
      if (!CheckZipArchive(archivePath).empty())
         return nullptr;

      zzip_error_t error = ZZIP_NO_ERROR;
      ZZIP_DIR* dir = zzip_dir_open(archivePath.c_str(), &error);
      if (dir == nullptr)
         return nullptr;

      ZZIP_FILE* file = zzip_file_open(dir, memberName.c_str(), 0);
      ZZIP_STAT stat;
      if (file == nullptr || zzip_file_stat(file, &stat) < 0 || stat.st_size < 0)
      {
         if (file != nullptr)
            zzip_file_close(file);
         zzip_dir_close(dir);
         return nullptr;
      }

      SDL_RWops* rwops = SDL_AllocRW();
      if (rwops == nullptr)
      {
         zzip_file_close(file);
         zzip_dir_close(dir);
         return nullptr;
      }

      rwops->type = SDL_RWOPS_UNKNOWN;
      rwops->size = ZipSize;
      rwops->seek = ZipSeek;
      rwops->read = ZipRead;
      rwops->write = ZipWrite;
      rwops->close = ZipClose;
      rwops->hidden.unknown.data1 = new ZipMember{ dir, file, static_cast<Sint64>(stat.st_size) };
      return rwops;
   }

} // namespace Base
