# Cross-build for 64-bit Windows with the Debian mingw-w64 toolchain. The
# -posix variants carry std::thread and std::mutex; the -win32 ones do not.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(GROTTIX_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${GROTTIX_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GROTTIX_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${GROTTIX_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${GROTTIX_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# GCC may move a catch block into a cold part of its function whose unwind
# data the x64 Windows unwinder cannot follow; a rethrow from such a block (a
# report that rethrows what it caught, to read its text) then passes the catch
# that should take it and leaves the module. No module is split that way.
set(CMAKE_C_FLAGS_INIT "-fno-reorder-blocks-and-partition")
set(CMAKE_CXX_FLAGS_INIT "-fno-reorder-blocks-and-partition")
