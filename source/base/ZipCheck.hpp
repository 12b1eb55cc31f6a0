#pragma once

#include <SDL_rwops.h>

#include <string>

namespace Base
{
   /// Checks the directory structure of a zip archive before its members are
   /// read:
   /// the end-of-central-directory record lies in the last 65557 bytes, the
   /// central directory lies inside the file and ends where that record
   /// starts, and every entry with its name, extra field and comment stays
   /// inside the central directory. Zip readers have read out of bounds on
   /// archives that break these rules. Returns the empty text for a sound
   /// archive, else the reason.
   std::string CheckZipArchive(const std::string& archivePath);

   /// The same on an open archive, whose read position it leaves anywhere.
   std::string CheckZipArchiveStream(SDL_RWops* archive);

   /// The same on bytes in memory.
   std::string CheckZipArchiveData(const unsigned char* data, size_t length);

} // namespace Base
