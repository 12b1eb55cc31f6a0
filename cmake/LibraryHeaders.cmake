# A library shows the code that links it its own headers and no others: its
# include folder in the build tree holds one link, named as its headers are
# included, to the library's source folder (build/include/conv/conv ->
# source/conv, so that "conv/CodeVM.hpp" is found). The folder above is never
# exposed, so a header of a library that is not linked is not found and the
# build says so, instead of compiling against a layer it may not use.
#    grottix_library_headers(<target> <prefix> [HEADERS <files...>])
# <prefix> is how the headers are included ("conv", "tools/talkcarve",
# "toolkit"). With HEADERS the link is a folder holding links to those files
# of the source folder alone: an interface of a few headers in a folder that
# holds more. Called from the CMakeLists of the library's folder, which the
# link points at.
function(grottix_library_headers target prefix)
   cmake_parse_arguments(ARG "" "" "HEADERS" ${ARGN})
   set(root ${CMAKE_BINARY_DIR}/include/${target})
   set(link ${root}/${prefix})
   get_filename_component(parent ${link} DIRECTORY)
   file(MAKE_DIRECTORY ${parent})
   # a link of an earlier configure goes first: links to single headers must
   # never be made inside the source folder that a folder link points at
   if(IS_SYMLINK ${link})
      file(REMOVE ${link})
   endif()
   if(ARG_HEADERS)
      file(MAKE_DIRECTORY ${link})
      foreach(header ${ARG_HEADERS})
         file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${link}/${header} SYMBOLIC)
      endforeach()
   else()
      file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${link} SYMBOLIC)
   endif()

   get_target_property(type ${target} TYPE)
   if(type STREQUAL "INTERFACE_LIBRARY")
      target_include_directories(${target} INTERFACE ${root})
   else()
      target_include_directories(${target} PUBLIC ${root})
   endif()
endfunction()
