#pragma once

#include "base/File.hpp"

#include <vector>

namespace TestSupport
{
   /// A read stream that claims a greater length than its data has: seeking to
   /// the end gives the claimed length, but reads stop at the data's end and
   /// the position stays there. Loops that wait for the position to reach the
   /// length must still end.
   Base::SDL_RWopsPtr MakeStallingStream(std::vector<unsigned char> data, long claimedLength);

} // namespace TestSupport
