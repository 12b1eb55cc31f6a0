#pragma once

#include "base/ZipDirectory.hpp"

#include <SDL_rwops.h>

#include <string>
#include <vector>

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
   /// With 'entries' given, a sound archive's central directory is read in
   /// the same pass: the one of the end record nearest the end, which zip
   /// readers take, into 'entries' in its stored order (empty on a fault).
   std::string CheckZipArchiveStream(SDL_RWops* archive, std::vector<ZipEntry>* entries = nullptr);

   /// The same on bytes in memory.
   std::string CheckZipArchiveData(const unsigned char* data, size_t length);

} // namespace Base
