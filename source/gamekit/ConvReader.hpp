#pragma once

#include "gamekit/ConvWriter.hpp"

#include <SDL_stdinc.h>

#include <vector>

namespace GameKit
{
   /// Reads the bytes of a conversation member into the fields that
   /// ConvWriter writes, every one of them (the words the tools do not
   /// interpret and the bytes after the code included), so that Build gives
   /// the same bytes back. Unlike the game's loader it checks nothing but the
   /// lengths: a member shorter than its counts say throws Base::Exception.
   ConvWriter ReadConvMember(const std::vector<Uint8>& bytes);

} // namespace GameKit
