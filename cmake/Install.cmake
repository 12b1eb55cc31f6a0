# What `cmake --install` puts under the prefix, and the Debian package made of
# the same files (`cpack -G DEB` in the build folder). Only the console tools,
# their manual pages and the README are installed; tests, benchmarks, fuzz
# targets and makegame have no install rules.
include(GNUInstallDirs)

# installing and packaging take what is built and build nothing themselves:
# cpack would otherwise build every test and benchmark before packing the tools
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(GROTTIX_MAN_DIR ${PROJECT_SOURCE_DIR}/docs/man)

# A console tool to PREFIX/bin and its page docs/man/<tool>.1 to
# PREFIX/share/man/man1. A new tool adopts both with one call beside its
# add_executable: grottix_install_tool(<tool>)
function(grottix_install_tool target)
   set(page ${GROTTIX_MAN_DIR}/${target}.1)
   if(NOT EXISTS ${page})
      message(FATAL_ERROR "${target} has no manual page: write ${page}")
   endif()
   install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
   install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/grottix)

# the Debian package: its library dependencies (SDL2, zlib, the C++ runtime)
# are found by dpkg-shlibdeps from the libraries the programs load
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME grottix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Grottix")
set(CPACK_PACKAGE_CONTACT "Grottix developers <grottix-dev@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "conversation script tools for Ultima Underworld")
set(CPACK_PACKAGE_DESCRIPTION
   "talkcarve decompiles the conversation scripts of the game's data files into\nC-like source; talkprobe runs one conversation step by step in the\nconversation VM.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
