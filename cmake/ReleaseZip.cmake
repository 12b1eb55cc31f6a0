# A release zip of the Windows tree, <name>.zip in the build folder with one
# folder <name> inside. make-zip.cmake stages the files, strips the programs
# and packs them; the zip appears only once complete. Built on request:
#    grottix_add_release_zip(<target> NAME <name> FILES <paths...> DEPENDS <targets and files...>)
# FILES may name built programs with $<TARGET_FILE:...>.
function(grottix_add_release_zip target)
   cmake_parse_arguments(ARG "" "NAME" "FILES;DEPENDS" ${ARGN})
   set(zip ${CMAKE_BINARY_DIR}/${ARG_NAME}.zip)
   set(file_list ${CMAKE_CURRENT_BINARY_DIR}/zip-files.txt)
   set(packer ${PROJECT_SOURCE_DIR}/source/win32/release/make-zip.cmake)

   # the list of files, one a line, with the built programs' paths filled in
   list(JOIN ARG_FILES "\n" lines)
   file(GENERATE OUTPUT ${file_list} CONTENT "${lines}\n")

   add_custom_command(OUTPUT ${zip}
      COMMAND ${CMAKE_COMMAND}
         -DNAME=${ARG_NAME}
         -DFILE_LIST=${file_list}
         -DSTAGE_ROOT=${CMAKE_CURRENT_BINARY_DIR}/stage
         -DZIP=${zip}
         -DSTRIP=${CMAKE_STRIP}
         -P ${packer}
      DEPENDS ${ARG_DEPENDS} ${packer} ${file_list}
      COMMENT "Packing ${ARG_NAME}.zip"
      VERBATIM)
   add_custom_target(${target} DEPENDS ${zip})
endfunction()
