/*
 * Assembles a zip archive in memory. AddMember takes each member's CRC-32 and size from the given
 * bytes and keeps either those bytes or their raw deflate stream. Build lays out a local header,
 * name and data per member, then a directory entry per member pointing back at its header, then
 * the end record. PutSharedFields keeps both header copies alike, and every member carries one
 * fixed timestamp.
 */
#include "gamekit/ZipWriter.hpp"

#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace GameKit
{
   namespace
   {
      void Put16(std::vector<unsigned char>& out, unsigned int value)
      {
         out.push_back(static_cast<unsigned char>(value & 0xFF));
         out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
      }

      void Put32(std::vector<unsigned char>& out, unsigned long value)
      {
         Put16(out, static_cast<unsigned int>(value & 0xFFFF));
         Put16(out, static_cast<unsigned int>((value >> 16) & 0xFFFF));
      }

      void PutText(std::vector<unsigned char>& out, const std::string& text)
      {
         out.insert(out.end(), text.begin(), text.end());
      }

      /// raw deflate stream, as zip members hold it
      std::vector<unsigned char> Deflate(const std::vector<unsigned char>& bytes)
      {
         // -MAX_WBITS asks for a raw deflate stream with no zlib header or checksum, which is the
         // form zip method 8 holds; the level is Z_BEST_COMPRESSION and the memory level is 8.
         z_stream stream{};
         if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::runtime_error("deflateInit2 failed");

         // deflateBound plus a margin lets one Z_FINISH call produce the whole stream. Any result
         // other than Z_STREAM_END is an error, thrown after deflateEnd has freed the stream.
         std::vector<unsigned char> out(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 16);
         stream.next_in = const_cast<Bytef*>(bytes.data());
         stream.avail_in = static_cast<uInt>(bytes.size());
         stream.next_out = out.data();
         stream.avail_out = static_cast<uInt>(out.size());
         int result = deflate(&stream, Z_FINISH);
         out.resize(stream.total_out);
         deflateEnd(&stream);
         if (result != Z_STREAM_END)
            throw std::runtime_error("deflate failed");
         return out;
      }

      const unsigned int c_dosTime = 0;
      // A DOS date holds the day in bits 0 to 4, the month in bits 5 to 8 and the years since 1980
      // above them. Day 1, month 1 and year 0 give 1980-01-01, and time 0 is midnight.
      const unsigned int c_dosDate = (1 << 5) | 1; // 1980-01-01
   }

   /// the fields that a member's local header and its directory entry both
   /// hold, in the same order: from the version needed to the extra field's length
   void ZipWriter::PutSharedFields(std::vector<unsigned char>& out, const Member& member)
   {
      Put16(out, 20);                   // version needed
      // Flags 0: the CRC and sizes are in the header, with no data descriptor after the data.
      Put16(out, 0);                    // flags
      Put16(out, member.method);
      Put16(out, c_dosTime);
      Put16(out, c_dosDate);
      Put32(out, member.crc);
      // The compressed size is what is stored; the uncompressed size is the one ClaimSize may have
      // changed.
      Put32(out, static_cast<unsigned long>(member.data.size()));
      Put32(out, static_cast<unsigned long>(member.uncompressedSize));
      Put16(out, static_cast<unsigned int>(member.name.size()));
      Put16(out, 0);                    // extra field length
   }

   void ZipWriter::AddMember(const std::string& name, const std::vector<unsigned char>& bytes, Method method)
   {
      Member member;
      member.name = name;
      member.method = method;
      // The CRC and size describe the bytes before deflating, as zip requires.
      member.crc = crc32(0L, bytes.data(), static_cast<uInt>(bytes.size()));
      member.uncompressedSize = bytes.size();
      member.data = method == methodDeflated ? Deflate(bytes) : bytes;
      m_members.push_back(std::move(member));
   }

   void ZipWriter::ClaimSize(unsigned long uncompressedSize)
   {
      // Needs at least one member added first. Only the recorded size changes, not the data or the
      // CRC.
      m_members.back().uncompressedSize = uncompressedSize;
   }

   void ZipWriter::AddMember(const std::string& name, const std::string& text, Method method)
   {
      AddMember(name, std::vector<unsigned char>(text.begin(), text.end()), method);
   }

   std::vector<unsigned char> ZipWriter::Build() const
   {
      std::vector<unsigned char> out;
      std::vector<unsigned long> localOffsets;

      for (const Member& member : m_members)
      {
         localOffsets.push_back(static_cast<unsigned long>(out.size()));
         Put32(out, 0x04034b50);
         PutSharedFields(out, member);
         PutText(out, member.name);
         out.insert(out.end(), member.data.begin(), member.data.end());
      }

      unsigned long directoryOffset = static_cast<unsigned long>(out.size());
      for (size_t index = 0; index < m_members.size(); ++index)
      {
         const Member& member = m_members[index];
         Put32(out, 0x02014b50);
         Put16(out, 20);                // version made by
         PutSharedFields(out, member);
         Put16(out, 0);                 // comment length
         Put16(out, 0);                 // disk number
         Put16(out, 0);                 // internal attributes
         Put32(out, 0);                 // external attributes
         Put32(out, localOffsets[index]);
         PutText(out, member.name);
      }
      unsigned long directorySize = static_cast<unsigned long>(out.size()) - directoryOffset;

      // End record: the member counts are 16-bit and the sizes and offsets 32-bit, with no larger
      // fields written.
      Put32(out, 0x06054b50);
      Put16(out, 0);                    // this disk
      Put16(out, 0);                    // disk with the directory
      Put16(out, static_cast<unsigned int>(m_members.size()));
      Put16(out, static_cast<unsigned int>(m_members.size()));
      Put32(out, directorySize);
      Put32(out, directoryOffset);
      Put16(out, 0);                    // comment length
      return out;
   }

   bool ZipWriter::WriteTo(const std::string& path) const
   {
      std::error_code error;
      std::filesystem::path parent = std::filesystem::path(path).parent_path();
      if (!parent.empty())
         std::filesystem::create_directories(parent, error);

      std::vector<unsigned char> bytes = Build();
      std::ofstream stream(path, std::ios::binary | std::ios::trunc);
      stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      // False when the file could not be opened or the write failed.
      return static_cast<bool>(stream);
   }

} // namespace GameKit
