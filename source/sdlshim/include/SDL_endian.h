#pragma once

// Little-endian reads and writes on streams live with the stream handle.
#include <SDL_rwops.h>
