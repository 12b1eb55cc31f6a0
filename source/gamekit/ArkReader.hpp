#pragma once

#include "gamekit/ArkWriter.hpp"

#include <SDL_stdinc.h>

#include <vector>

namespace GameKit
{
   /// Reads the bytes of a .ark archive (either form) into an ArkWriter whose
   /// members keep their bytes as stored (Base::ArchiveFile reads them), so
   /// that writing it again copies every member byte for byte; a member that
   /// is replaced gets new bytes and is compressed on writing like the one it
   /// replaces. A member of the plain form runs from its offset to the next
   /// member's offset or the archive's end. Offsets and sizes outside the
   /// archive throw Base::Exception.
   ArkWriter ReadArk(std::vector<Uint8> bytes, bool extendedForm);

   /// the member's bytes as a reader of the game sees them: decompressed when
   /// the member is stored compressed
   std::vector<Uint8> MemberBytes(const ArkMember& member);

} // namespace GameKit
