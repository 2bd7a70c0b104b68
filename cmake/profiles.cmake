# Built-in machine profiles: machines/*.toml embedded in the host program
# (written by embed_profiles.cmake). Included by host.cmake.
file(GLOB ZEMBRIX_PROFILE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/machines/*.toml)
set(ZEMBRIX_PROFILES_SOURCE ${CMAKE_BINARY_DIR}/generated/builtin_profiles.cpp)
add_custom_command(
  OUTPUT ${ZEMBRIX_PROFILES_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${CMAKE_COMMAND} "-DPROFILE_FILES=${ZEMBRIX_PROFILE_FILES}"
          -DOUTPUT=${ZEMBRIX_PROFILES_SOURCE} -P ${CMAKE_SOURCE_DIR}/cmake/embed_profiles.cmake
  DEPENDS ${ZEMBRIX_PROFILE_FILES} ${CMAKE_SOURCE_DIR}/cmake/embed_profiles.cmake
  COMMENT "Embedding the machine profiles"
  VERBATIM)
target_sources(zembrix_host_platform PRIVATE ${ZEMBRIX_PROFILES_SOURCE})
