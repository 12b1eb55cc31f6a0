#pragma once

#include <cstddef>
#include <cstdint>

// The record sizes and field reads of the zip format, shared by the archive
// check, which also reads the directory, and the member reader.
namespace Base::ZipFormat
{
   constexpr size_t c_endRecordSize = 22;
   constexpr size_t c_maxCommentLength = 0xFFFF;
   constexpr size_t c_maxTailSize = c_endRecordSize + c_maxCommentLength; // 65557
   constexpr size_t c_centralEntrySize = 46;
   constexpr size_t c_localHeaderSize = 30;

   inline uint16_t Get16(const unsigned char* p)
   {
      return static_cast<uint16_t>(p[0] | (p[1] << 8));
   }

   inline uint32_t Get32(const unsigned char* p)
   {
      return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
   }

   /// "PK" and the two bytes that name the record
   inline bool IsSignature(const unsigned char* p, unsigned char third, unsigned char fourth)
   {
      return p[0] == 'P' && p[1] == 'K' && p[2] == third && p[3] == fourth;
   }
}
