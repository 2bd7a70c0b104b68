# ZEMBRIX.COM with another compiler than g++: its flags, inline assembly and
# 16-bit code are g++'s, so a g++ build of its own makes it, in dos-g++/.
find_program(ZEMBRIX_GXX NAMES g++ g++-12)
find_program(ZEMBRIX_GCC NAMES gcc gcc-12)
set(DOS_COM ${CMAKE_BINARY_DIR}/ZEMBRIX.COM)
if(NOT ZEMBRIX_GXX OR NOT ZEMBRIX_GCC)
  message(WARNING "ZEMBRIX.COM needs g++ and gcc: it is not built, nor are its DOSBox tests")
  set(ZEMBRIX_DOS OFF)
  return()
endif()
message(STATUS "ZEMBRIX.COM is built by ${ZEMBRIX_GXX}, in ${CMAKE_BINARY_DIR}/dos-g++")

# A list travels to the inner build with another separator.
string(REPLACE ";" "|" dos_extra_flags "${ZEMBRIX_DOS_EXTRA_FLAGS}")
include(ExternalProject)
ExternalProject_Add(zembrix_com
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${CMAKE_BINARY_DIR}/dos-g++
  LIST_SEPARATOR |
  CMAKE_ARGS -DCMAKE_CXX_COMPILER=${ZEMBRIX_GXX} -DCMAKE_C_COMPILER=${ZEMBRIX_GCC}
             -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE} -DZEMBRIX_HOST=OFF -DZEMBRIX_TESTS=OFF
             -DZEMBRIX_WERROR=${ZEMBRIX_WERROR} -DZEMBRIX_DOS_EXTRA_FLAGS=${dos_extra_flags}
  # The link map beside it too, where a g++ build leaves its own: a test reads it.
  INSTALL_COMMAND ${CMAKE_COMMAND} -E copy_if_different <BINARY_DIR>/ZEMBRIX.COM ${DOS_COM}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different <BINARY_DIR>/zembrix.map
          ${CMAKE_BINARY_DIR}/zembrix.map
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${DOS_COM} ${CMAKE_BINARY_DIR}/zembrix.map)
