#pragma once

// Little-endian reads and writes on streams live with the stream handle.
#include <SDL_rwops.h>
#include <SDL_stdinc.h>

// A 64-bit value taken as big-endian, in the machine's order. The Windows
// machines this layer builds for are little-endian.
inline Uint64 SDL_SwapBE64(Uint64 value)
{
   return __builtin_bswap64(value);
}
