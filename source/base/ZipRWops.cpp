#include "base/ZipRWops.hpp"
#include "base/ZipCheck.hpp"
#include "base/UnbufferedFile.hpp"
#include "base/ZipDirectory.hpp"
#include "base/Exception.hpp"

#include <SDL_error.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <new>

namespace Base
{
   namespace
   {
      /// the compression methods of members: kept as they are, or deflated
      const unsigned int c_methodStored = 0;
      const unsigned int c_methodDeflated = 8;

      /// a deflated stream expands at most this many times: two one-bit codes
      /// for a match of 258 bytes
      const uint64_t c_maxDeflateRatio = 1032;

      /// a member reads its data in pieces of this size; small, as most
      /// members are opened for a few reads
      const size_t c_chunkSize = 4096;

      /// One open member. The archive stays open as long as its member is
      /// read; the archive's stream has no buffer, so the member reads its
      /// data in chunks of its own. A deflated member is decoded from its
      /// start; a seek back starts the decoding over, as the format has no
      /// other way. A stored member keeps the last chunk it read, so that the
      /// small reads of the game file readers don't each go to the system.
      struct ZipMember
      {
         ~ZipMember()
         {
            if (decoderOpen)
               inflateEnd(&decoder);
            if (archive != nullptr)
               SDL_RWclose(archive);
         }

         SDL_RWops* archive = nullptr;
         bool deflated = false;
         Sint64 dataOffset = 0;  ///< where the member's data starts in the archive
         Sint64 dataLength = 0;  ///< the member's bytes in the archive
         Sint64 size = 0;        ///< the directory's claim, until the data ends early
         Sint64 position = 0;

         // the decoder of a deflated member has given 'produced' bytes from
         // 'consumed' bytes of data; 'finished' once it can give no more
         z_stream decoder{};
         bool decoderOpen = false;
         Sint64 produced = 0;
         Sint64 consumed = 0;
         bool finished = false;

         // the chunk of data last read: a deflated member's input, or the
         // 'chunkLength' bytes of a stored member's data from 'chunkOffset'
         unsigned char input[c_chunkSize];
         Sint64 chunkOffset = 0;
         size_t chunkLength = 0;
      };

      ZipMember* GetMember(SDL_RWops* context)
      {
         return static_cast<ZipMember*>(context->hidden.unknown.data1);
      }

      /// Fills up to count bytes from the member's data at offset; returns the
      /// bytes read. Fewer means the data ends there (or can't be read on).
      size_t ReadData(ZipMember& member, Sint64 offset, unsigned char* target, size_t count)
      {
         if (offset >= member.dataLength)
            return 0;
         count = static_cast<size_t>(std::min<Sint64>(static_cast<Sint64>(count), member.dataLength - offset));
         Sint64 at = member.dataOffset + offset;
         if (SDL_RWseek(member.archive, at, RW_SEEK_SET) != at)
            return 0;
         return SDL_RWread(member.archive, target, 1, count);
      }

      /// Fills up to count bytes of a stored member's data from offset,
      /// through its chunk; returns the bytes given, fewer where the data
      /// ends. A read as large as a chunk goes to the target directly.
      size_t ReadStored(ZipMember& member, Sint64 offset, unsigned char* target, size_t count)
      {
         size_t total = 0;
         while (total < count)
         {
            Sint64 at = offset + static_cast<Sint64>(total);
            Sint64 chunkEnd = member.chunkOffset + static_cast<Sint64>(member.chunkLength);
            if (at >= member.chunkOffset && at < chunkEnd)
            {
               size_t step = std::min(count - total, static_cast<size_t>(chunkEnd - at));
               std::copy_n(member.input + (at - member.chunkOffset), step, target + total);
               total += step;
               continue;
            }

            if (count - total >= sizeof(member.input))
               return total + ReadData(member, at, target + total, count - total);

            member.chunkOffset = at;
            member.chunkLength = ReadData(member, at, member.input, sizeof(member.input));
            if (member.chunkLength == 0)
               break;
         }
         return total;
      }

      bool RestartDecoder(ZipMember& member)
      {
         member.produced = 0;
         member.consumed = 0;
         member.finished = false;
         member.decoder.next_in = member.input;
         member.decoder.avail_in = 0;
         return inflateReset(&member.decoder) == Z_OK;
      }

      /// Decodes up to count bytes into target (or drops them when target is
      /// null); returns the bytes given. Fewer than count: the data ended, or
      /// is damaged, which then sets the error text.
      size_t Decode(ZipMember& member, unsigned char* target, size_t count)
      {
         unsigned char scratch[c_chunkSize];
         size_t total = 0;
         while (total < count && !member.finished)
         {
            if (member.decoder.avail_in == 0)
            {
               size_t got = ReadData(member, member.consumed, member.input, sizeof(member.input));
               member.consumed += static_cast<Sint64>(got);
               member.decoder.next_in = member.input;
               member.decoder.avail_in = static_cast<uInt>(got);
            }

            size_t step = std::min(count - total, target == nullptr ? sizeof(scratch) : size_t{ 1 } << 30);
            unsigned char* out = target == nullptr ? scratch : target + total;
            member.decoder.next_out = out;
            member.decoder.avail_out = static_cast<uInt>(step);
            bool hadInput = member.decoder.avail_in > 0;
            // Z_FINISH lets a member that ends within this step go without
            // the decoder's 32 KB window; one that goes on is decoded further
            // as with Z_NO_FLUSH, and a step that is short of input or room
            // answers Z_BUF_ERROR
            int result = inflate(&member.decoder, Z_FINISH);
            size_t given = step - member.decoder.avail_out;
            total += given;
            member.produced += static_cast<Sint64>(given);

            if (result == Z_STREAM_END)
               member.finished = true;
            else if (result != Z_OK && result != Z_BUF_ERROR)
            {
               SDL_SetError("couldn't read zip member");
               member.finished = true;
            }
            // no input left to give and nothing more came out: the data ends early
            else if (given == 0 && !hadInput)
               member.finished = true;
         }
         return total;
      }

      /// The data ended at 'end', before the claimed size: the member is no
      /// longer than that.
      void DataEndsAt(ZipMember& member, Sint64 end)
      {
         if (end < member.size)
            member.size = end;
      }

      /// Moves to a target inside the claimed size; a target that the data
      /// doesn't reach finds the real size and stops there.
      void MoveTo(ZipMember& member, Sint64 target)
      {
         if (!member.deflated)
         {
            DataEndsAt(member, member.dataLength);
            member.position = std::min(target, member.size);
            return;
         }

         if (target < member.produced && !RestartDecoder(member))
            member.finished = true;
         if (member.produced < target)
         {
            Decode(member, nullptr, static_cast<size_t>(target - member.produced));
            if (member.produced < target)
               DataEndsAt(member, member.produced);
         }
         member.position = std::min(target, member.produced);
      }

      Sint64 SDLCALL ZipSize(SDL_RWops* context)
      {
         return GetMember(context)->size;
      }

      Sint64 SDLCALL ZipSeek(SDL_RWops* context, Sint64 offset, int whence)
      {
         ZipMember& member = *GetMember(context);
         Sint64 origin;
         switch (whence)
         {
         case RW_SEEK_SET: origin = 0; break;
         case RW_SEEK_CUR: origin = member.position; break;
         case RW_SEEK_END: origin = member.size; break;
         default: return SDL_SetError("unknown seek mode");
         }

         if (offset < -origin)
            return SDL_SetError("seek before the start of a zip member");

         // the stream ends with the member: a seek past it stops at the end
         Sint64 target = offset > member.size - origin ? member.size : origin + offset;
         if (target != member.position)
            MoveTo(member, target);
         return member.position;
      }

      size_t SDLCALL ZipRead(SDL_RWops* context, void* buffer, size_t size, size_t maxnum)
      {
         if (size == 0 || maxnum == 0)
            return 0;
         if (maxnum > SIZE_MAX / size)
            maxnum = SIZE_MAX / size;

         ZipMember& member = *GetMember(context);
         // the member ends at its size
         Sint64 left = std::max<Sint64>(member.size - member.position, 0);
         size_t wanted = size * maxnum;
         if (static_cast<uint64_t>(left) < wanted)
            wanted = static_cast<size_t>(left);
         unsigned char* target = static_cast<unsigned char*>(buffer);

         size_t got;
         if (member.deflated)
         {
            // the decoder stands where the last read or seek left it
            if (member.produced != member.position)
               MoveTo(member, member.position);
            got = Decode(member, target, wanted);
         }
         else
            got = ReadStored(member, member.position, target, wanted);

         member.position += static_cast<Sint64>(got);
         if (got < wanted)
            DataEndsAt(member, member.position);
         return got / size;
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
         delete GetMember(context);
         SDL_FreeRW(context);
         return 0;
      }

      /// The member's size is its directory entry's claim; its data, whose
      /// extent the archive check bounds by the archive's real size, must be
      /// able to hold it. The empty text when it can.
      std::string CheckClaimedSize(const ZipEntry& entry)
      {
         uint64_t claimed = entry.uncompressedSize;
         uint64_t stored = entry.compressedSize;
         bool fits = entry.method == c_methodStored ? claimed == stored : claimed <= stored * c_maxDeflateRatio;
         if (fits)
            return std::string();

         return "the member claims " + std::to_string(claimed) + " bytes, more than its " +
            std::to_string(stored) + " bytes of data can hold";
      }

      /// The archive, checked, with its directory read; throws the failure
      /// 'what' with the reason otherwise.
      SDL_RWops* OpenArchive(const std::string& archivePath, std::vector<ZipEntry>& entries,
         const std::string& what)
      {
         SDL_RWops* archive = OpenUnbufferedFile(archivePath);
         if (archive == nullptr)
            throw FileSystemException(what, "the file can't be opened", archivePath, errno);

         // checked, and its directory read, in one pass over the stream
         std::string reason = CheckZipArchiveStream(archive, &entries);
         if (!reason.empty())
         {
            SDL_RWclose(archive);
            throw FileSystemException(what, reason, archivePath, 0);
         }
         return archive;
      }

      /// Prepares the reading of one entry; the empty text, else the reason.
      std::string PrepareMember(ZipMember& member, const ZipEntry& entry)
      {
         if (entry.method != c_methodStored && entry.method != c_methodDeflated)
            return "the member's compression method is not supported";
         if ((entry.flags & 1) != 0)
            return "encrypted members are not supported";

         std::string reason = CheckClaimedSize(entry);
         if (!reason.empty())
            return reason;

         uint64_t dataOffset = 0;
         reason = FindZipMemberData(member.archive, entry, dataOffset);
         if (!reason.empty())
            return reason;

         // the data reaches no further than the archive does
         Sint64 archiveLength = SDL_RWsize(member.archive);
         Sint64 available = static_cast<Sint64>(dataOffset) > archiveLength ? 0 :
            archiveLength - static_cast<Sint64>(dataOffset);
         member.dataOffset = static_cast<Sint64>(dataOffset);
         member.dataLength = std::min(available, static_cast<Sint64>(entry.compressedSize));
         member.size = static_cast<Sint64>(entry.uncompressedSize);
         member.deflated = entry.method == c_methodDeflated;

         if (member.deflated)
         {
            // raw deflate data, without the header and check of zlib streams
            if (inflateInit2(&member.decoder, -MAX_WBITS) != Z_OK)
               return "the member's decoder can't be set up";
            member.decoderOpen = true;
         }
         return std::string();
      }
   }

   std::vector<std::string> ListZipMembers(const std::string& archivePath)
   {
      std::vector<ZipEntry> entries;
      SDL_RWclose(OpenArchive(archivePath, entries, "couldn't open zip archive: " + archivePath));

      std::vector<std::string> memberNames;
      for (const ZipEntry& entry : entries)
         memberNames.push_back(entry.name);
      return memberNames;
   }

   SDL_RWopsPtr OpenZipMember(const std::string& archivePath, const std::string& memberName)
   {
      const std::string what = "couldn't open zip member " + memberName + " of " + archivePath;
      std::vector<ZipEntry> entries;
      // default-initialised: the input buffer is filled before it is read,
      // and zeroing it would cost more than opening a small member does
      std::unique_ptr<ZipMember> member(new ZipMember);
      member->archive = OpenArchive(archivePath, entries, what);

      auto entry = std::find_if(entries.begin(), entries.end(),
         [&memberName](const ZipEntry& candidate) { return candidate.name == memberName; });
      if (entry == entries.end())
         throw FileSystemException(what, "the archive holds no such member", archivePath, ENOENT);
      std::string reason = PrepareMember(*member, *entry);
      if (!reason.empty())
         throw FileSystemException(what, reason, archivePath, 0);

      SDL_RWops* rwops = SDL_AllocRW();
      if (rwops == nullptr)
         throw std::bad_alloc();

      rwops->type = SDL_RWOPS_UNKNOWN;
      rwops->size = ZipSize;
      rwops->seek = ZipSeek;
      rwops->read = ZipRead;
      rwops->write = ZipWrite;
      rwops->close = ZipClose;
      rwops->hidden.unknown.data1 = member.release();
      return MakeRWopsPtr(rwops);
   }

} // namespace Base
