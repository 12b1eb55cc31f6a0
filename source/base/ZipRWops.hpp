#pragma once

#include "base/File.hpp"

#include <string>
#include <vector>

namespace Base
{
   /// Lists the member names of a zip archive, as stored, after checking its
   /// structure (CheckZipArchive). Throws FileSystemException "couldn't open
   /// zip archive: PATH (reason)" naming the archive when the file can't be
   /// opened or fails the check.
   std::vector<std::string> ListZipMembers(const std::string& archivePath);

   /// Opens one member of a zip archive, by its name as stored, as a read-only
   /// stream (read, seek, size, close; writing fails). Stored and deflated
   /// members are read; a member whose data ends before its claimed size
   /// gets the real size once the end is reached. Throws FileSystemException
   /// "couldn't open zip member NAME of PATH (reason)" naming the archive
   /// when the archive fails its check, doesn't hold the member, or the
   /// member's size claims more than its data can hold.
   SDL_RWopsPtr OpenZipMember(const std::string& archivePath, const std::string& memberName);

} // namespace Base
