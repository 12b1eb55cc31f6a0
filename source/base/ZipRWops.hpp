#pragma once

#include <SDL_rwops.h>

#include <string>
#include <vector>

namespace Base
{
   /// Lists the member names of a zip archive, as stored, after checking its
   /// structure (CheckZipArchive). On failure returns false and puts the
   /// reason in errorText.
   bool ListZipMembers(const std::string& archivePath, std::vector<std::string>& memberNames,
      std::string& errorText);

   /// Opens one member of a zip archive, by its name as stored, as a read-only
   /// SDL_RWops (read, seek, size, close; writing fails). Returns nullptr when
   /// the archive fails its check, doesn't hold the member, or the member's
   /// size claims more than its data can hold; SDL_GetError() then names the
   /// fault. Stored and deflated members are read; a member whose data ends
   /// before its claimed size gets the real size once the end is reached.
   SDL_RWops* OpenZipMember(const std::string& archivePath, const std::string& memberName);

} // namespace Base
