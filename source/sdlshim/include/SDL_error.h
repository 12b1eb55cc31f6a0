#pragma once

// The last error text of the calling thread, set by the stream layer and by
// readers that hand a stream back.

/// Formats the text (printf conventions) as the thread's last error; returns -1
/// so that a failing stream callback can return it directly.
int SDL_SetError(const char* format, ...)
#if defined(__GNUC__)
   __attribute__((format(printf, 1, 2)))
#endif
   ;

/// the thread's last error text, empty when none was set
const char* SDL_GetError();

/// forgets the thread's last error
void SDL_ClearError();
