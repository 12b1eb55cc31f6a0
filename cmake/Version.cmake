# The project version reaches the code through one generated header,
# GrottixVersion.hpp; targets that show it link grottix_version.
set(GROTTIX_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/templates/GrottixVersion.hpp.in
   ${GROTTIX_GENERATED_DIR}/GrottixVersion.hpp @ONLY)

add_library(grottix_version INTERFACE)
target_include_directories(grottix_version INTERFACE ${GROTTIX_GENERATED_DIR})
