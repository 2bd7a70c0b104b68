# Built-in machine profiles: machines/*.toml embedded in the host program.
# Included by host.cmake; run as a script (cmake -P) it writes the source.
if(CMAKE_SCRIPT_MODE_FILE)
  set(delimiter "zembrix_profile")
  set(rows "")
  set(texts "")
  set(index 0)
  list(SORT PROFILE_FILES)
  foreach(file IN LISTS PROFILE_FILES)
    get_filename_component(name ${file} NAME_WE)
    file(READ ${file} text)
    string(FIND "${text}" ")${delimiter}\"" clash)
    if(NOT clash EQUAL -1)
      message(FATAL_ERROR "${file} holds the text that ends the embedded string")
    endif()
    string(APPEND texts "constexpr char Profile${index}[] = R\"${delimiter}(${text})${delimiter}\";\n")
    string(APPEND rows "    {\"${name}\", {Profile${index}, sizeof(Profile${index}) - 1}},\n")
    math(EXPR index "${index} + 1")
  endforeach()
  set(source "// Generated from machines/*.toml; do not edit.\n")
  string(APPEND source "#include \"platform/host/sim/builtin_profiles.h\"\n\nnamespace {\n\n")
  string(APPEND source "${texts}\nconstexpr BuiltinProfile Profiles[] = {\n${rows}};\n\n")
  string(APPEND source "}  // namespace\n\n")
  string(APPEND source "std::span<const BuiltinProfile> BuiltinProfiles() {\n  return Profiles;\n}\n")
  file(WRITE ${OUTPUT}.new "${source}")
  # Touch the source only when it changes, so that nothing rebuilds for nothing.
  file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
  file(REMOVE ${OUTPUT}.new)
  return()
endif()

file(GLOB ZEMBRIX_PROFILE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/machines/*.toml)
set(ZEMBRIX_PROFILES_SOURCE ${CMAKE_BINARY_DIR}/generated/builtin_profiles.cpp)
add_custom_command(
  OUTPUT ${ZEMBRIX_PROFILES_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${CMAKE_COMMAND} "-DPROFILE_FILES=${ZEMBRIX_PROFILE_FILES}"
          -DOUTPUT=${ZEMBRIX_PROFILES_SOURCE} -P ${CMAKE_SOURCE_DIR}/cmake/profiles.cmake
  DEPENDS ${ZEMBRIX_PROFILE_FILES} ${CMAKE_SOURCE_DIR}/cmake/profiles.cmake
  COMMENT "Embedding the machine profiles"
  VERBATIM)
target_sources(zembrix_host_platform PRIVATE ${ZEMBRIX_PROFILES_SOURCE})
