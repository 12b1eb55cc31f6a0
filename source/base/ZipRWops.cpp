#include "base/ZipRWops.hpp"
#include "base/ZipCheck.hpp"

#include <zzip/zzip.h>

#include <SDL_error.h>

#include <algorithm>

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

      /// The member's data ended before the size its directory claims: the
      /// size becomes the real one, read from the start to the end. The
      /// position is then at the end.
      bool MeasureRealSize(ZipMember* member)
      {
         if (zzip_seek(member->file, 0, SEEK_SET) < 0)
            return false;

         char buffer[16384];
         Sint64 total = 0;
         zzip_ssize_t got;
         while ((got = zzip_read(member->file, buffer, sizeof(buffer))) > 0)
            total += got;
         if (got < 0)
            return false;

         member->size = total;
         return true;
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
         {
            // a target inside the claimed size that the data doesn't reach
            if (!MeasureRealSize(member))
               return SDL_SetError("couldn't seek in zip member");

            target = std::min(target, member->size);
            if (zzip_seek(member->file, static_cast<zzip_off_t>(target), SEEK_SET) < 0)
               return SDL_SetError("couldn't seek in zip member");
         }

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
         Sint64 start = zzip_tell(member->file);
         while (total < wanted)
         {
            zzip_ssize_t got = zzip_read(member->file, target + total, wanted - total);
            if (got > 0)
            {
               total += static_cast<size_t>(got);
               continue;
            }

            // the data ends here, also where its directory claims more, or
            // can't be read on: the member is no longer than what it delivered
            if (got < 0)
               SDL_SetError("couldn't read zip member");
            Sint64 end = start + static_cast<Sint64>(total);
            if (start >= 0 && end < member->size)
               member->size = end;
            break;
         }
         return total / size;
      }

      /// the compression method of a member kept as it is
      const int c_methodStored = 0;

      /// a deflated stream expands at most this many times: two one-bit codes
      /// for a match of 258 bytes
      const Sint64 c_maxDeflateRatio = 1032;

      /// The member's size is its directory entry's claim; its data, whose
      /// extent the archive check bounds by the archive's real size, must be
      /// able to hold it. The empty text when it can.
      std::string CheckClaimedSize(const ZZIP_STAT& stat)
      {
         Sint64 claimed = static_cast<Sint64>(stat.st_size);
         Sint64 stored = static_cast<Sint64>(stat.d_csize);
         if (claimed < 0 || stored < 0)
            return "the member's sizes are invalid";

         bool fits = stat.d_compr == c_methodStored ? claimed == stored : claimed <= stored * c_maxDeflateRatio;
         if (fits)
            return std::string();

         return "the member claims " + std::to_string(claimed) + " bytes, more than its " +
            std::to_string(stored) + " bytes of data can hold";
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
      std::string reason = file == nullptr ? "the member can't be opened" :
         zzip_file_stat(file, &stat) < 0 ? "the member's sizes can't be read" : CheckClaimedSize(stat);
      if (!reason.empty())
      {
         if (file != nullptr)
            zzip_file_close(file);
         zzip_dir_close(dir);
         SDL_SetError("%s", reason.c_str());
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
