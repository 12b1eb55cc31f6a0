# The README's picture of talkprobe's map of Mira's conversation: the tests
# drew it (an SVG laid out by Graphviz), its copy is kept in docs/images with
# the same texts, and the README shows the copy.
# cmake -DMADE=<the tests' picture> -DKEPT=docs/images/<picture> -DREADME=README.md -P CheckMapPicture.cmake
if(NOT EXISTS "${MADE}")
   message(FATAL_ERROR "${MADE}: the talkprobe tests did not draw it")
endif()
if(NOT EXISTS "${KEPT}")
   message(FATAL_ERROR "${KEPT}: missing; scripts/update-talkprobe-map.sh copies it")
endif()

# the texts of the boxes and arrows, without the layout, which differs
# between Graphviz's versions
function(read_texts file variable)
   file(READ "${file}" svg)
   if(NOT svg MATCHES "<svg")
      message(FATAL_ERROR "${file}: not an SVG picture")
   endif()
   string(REGEX MATCHALL "<text[^>]*>[^<]*</text>" elements "${svg}")
   set(texts "")
   foreach(element IN LISTS elements)
      string(REGEX REPLACE "<text[^>]*>([^<]*)</text>" "\\1" text "${element}")
      list(APPEND texts "${text}")
   endforeach()
   list(SORT texts)
   set(${variable} "${texts}" PARENT_SCOPE)
endfunction()

read_texts("${MADE}" made)
read_texts("${KEPT}" kept)
if(NOT made MATCHES "What lamps do you keep\\?")
   message(FATAL_ERROR "${MADE}: no map of Mira's conversation")
endif()
if(NOT made STREQUAL kept)
   message(FATAL_ERROR "${KEPT}: its texts differ from the map the tests drew; "
      "scripts/update-talkprobe-map.sh copies the new one")
endif()

file(READ "${README}" readme)
get_filename_component(name "${KEPT}" NAME)
string(FIND "${readme}" "(docs/images/${name})" shown)
if(shown EQUAL -1)
   message(FATAL_ERROR "${README}: does not show docs/images/${name}")
endif()
message(STATUS "the map the tests drew is kept and shown")
