# What the console programs need in the Windows tree, where talkcarve.exe,
# talkprobe.exe and talkforge.exe build from the same sources as on Linux
# (source/CMakeLists.txt lists the folders for both trees). The media
# library's stream handle comes from source/sdlshim; zlib is the static
# mingw-w64 build (libz-mingw-w64-dev), so that the programs need only system
# DLLs.
find_library(GROTTIX_MINGW_ZLIB NAMES libz.a REQUIRED)
find_path(GROTTIX_MINGW_ZLIB_INCLUDE zlib.h REQUIRED)
add_library(ZLIB::ZLIB STATIC IMPORTED)
set_target_properties(ZLIB::ZLIB PROPERTIES
   IMPORTED_LOCATION ${GROTTIX_MINGW_ZLIB}
   INTERFACE_INCLUDE_DIRECTORIES ${GROTTIX_MINGW_ZLIB_INCLUDE})

# the programs have no install rules here: they are shipped in the tools zip
function(grottix_install_tool target)
endfunction()
