# Packs the release zip: copies the files named in FILE_LIST into
# STAGE_ROOT/NAME, strips the programs' debug information (when STRIP names
# the tool), and zips the folder. The zip is written under a temporary name
# and renamed only once it is complete, so a failed run leaves no broken zip.
#    cmake -DNAME=... -DFILE_LIST=... -DSTAGE_ROOT=... -DZIP=... [-DSTRIP=...] -P make-zip.cmake
foreach(variable NAME FILE_LIST STAGE_ROOT ZIP)
   if(NOT DEFINED ${variable})
      message(FATAL_ERROR "make-zip.cmake needs -D${variable}=...")
   endif()
endforeach()

file(STRINGS ${FILE_LIST} files)
set(stage ${STAGE_ROOT}/${NAME})
file(REMOVE_RECURSE ${STAGE_ROOT})
file(MAKE_DIRECTORY ${stage})
file(COPY ${files} DESTINATION ${stage})

if(STRIP)
   file(GLOB programs ${stage}/*.dll ${stage}/*.exe)
   foreach(program ${programs})
      execute_process(COMMAND ${STRIP} --strip-debug ${program} RESULT_VARIABLE result)
      if(NOT result EQUAL 0)
         message(FATAL_ERROR "stripping ${program} failed")
      endif()
   endforeach()
endif()

set(partial ${ZIP}.part)
file(REMOVE ${partial})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${partial} --format=zip ${NAME}
   WORKING_DIRECTORY ${STAGE_ROOT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
   file(REMOVE ${partial})
   message(FATAL_ERROR "zipping ${stage} failed")
endif()
file(RENAME ${partial} ${ZIP})
