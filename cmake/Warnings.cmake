# Warnings for every target of ours: -Wall -Wextra and a few that catch real faults.
function(grottix_warnings target)
   target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow=local -Wnon-virtual-dtor)
   if(GROTTIX_WERROR)
      target_compile_options(${target} PRIVATE -Werror)
   endif()
endfunction()
