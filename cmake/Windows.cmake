# Settings of the Windows tree (gxscope, its toolkit layer, the test host, the
# console tools and the Wine-run tests).
enable_language(RC)

# wide-character Windows API, Windows 7 and later
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)

# the C and C++ runtimes and winpthread are linked in, so that the DLL and the
# programs need nothing but system DLLs beside them
add_link_options(-static -static-libgcc -static-libstdc++)

# every DLL and program in one folder: the test host and the tests load
# gxscope.dll by name from beside them
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# Windows programs run under Wine inside a virtual X display; the prefix lives
# in the build tree so that nothing outside it is touched
set(GROTTIX_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
configure_file(${CMAKE_SOURCE_DIR}/tests/win32/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh
   @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)

# the release zips of the debugger and of the console tools
include(${CMAKE_CURRENT_LIST_DIR}/ReleaseZip.cmake)
