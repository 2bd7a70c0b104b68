# The help text's packed image: a small tool for the build machine packs the
# rows of src/console/help_lines.h, and both programs include what it writes.
# zembrix_use_help_image(TARGET) lets a target's sources include it.
# A clang build makes its fuzz targets in the same project, which includes
# this file a second time.
include_guard(GLOBAL)
if(NOT ZEMBRIX_ROOT)
  set(ZEMBRIX_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)
endif()

add_executable(zembrix_pack_help_text ${ZEMBRIX_ROOT}/tools/pack_help_text.cpp)
target_include_directories(zembrix_pack_help_text PRIVATE ${ZEMBRIX_ROOT}/src)
# Optimised: it parses the text afresh on each pass.
target_compile_options(zembrix_pack_help_text PRIVATE -Wall -Wextra -O2)

set(ZEMBRIX_HELP_IMAGE_DIR ${CMAKE_BINARY_DIR}/generated/help)
set(ZEMBRIX_HELP_IMAGE ${ZEMBRIX_HELP_IMAGE_DIR}/help_image.inc)
add_custom_command(
  OUTPUT ${ZEMBRIX_HELP_IMAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZEMBRIX_HELP_IMAGE_DIR}
  COMMAND zembrix_pack_help_text ${ZEMBRIX_HELP_IMAGE}
  DEPENDS zembrix_pack_help_text
  COMMENT "Packing the help text"
  VERBATIM)
add_custom_target(zembrix_help_image DEPENDS ${ZEMBRIX_HELP_IMAGE})

function(zembrix_use_help_image target)
  target_include_directories(${target} PRIVATE ${ZEMBRIX_HELP_IMAGE_DIR})
  add_dependencies(${target} zembrix_help_image)
endfunction()
