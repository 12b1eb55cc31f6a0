#pragma once

// Fixed-size types and the calling convention marker of the stream layer
// that the Windows build links instead of the media library
// (source/sdlshim/CMakeLists.txt). The names match what the shared code uses.

#include <cstddef>
#include <cstdint>

using Uint8 = std::uint8_t;
using Sint8 = std::int8_t;
using Uint16 = std::uint16_t;
using Sint16 = std::int16_t;
using Uint32 = std::uint32_t;
using Sint32 = std::int32_t;
using Uint64 = std::uint64_t;
using Sint64 = std::int64_t;

// the callbacks of a stream are plain C++ functions of this program
#define SDLCALL

/// the library's truth value, as the stream functions take it
enum SDL_bool
{
   SDL_FALSE = 0,
   SDL_TRUE = 1,
};
