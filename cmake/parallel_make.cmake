# "cmake --build" with the Makefile generator runs one job at a time unless told
# otherwise (Ninja is parallel by itself). It runs CMAKE_MAKE_PROGRAM, so that
# becomes a wrapper which asks for one job per core when neither the caller
# (-j, CMAKE_BUILD_PARALLEL_LEVEL) nor a parent make's jobserver has chosen.
if(NOT CMAKE_GENERATOR STREQUAL "Unix Makefiles")
  return()
endif()
set(ZEMBRIX_MAKE_WRAPPER ${CMAKE_BINARY_DIR}/CMakeFiles/zembrix-make)
# A make program given on the command line replaces the one wrapped.
if(NOT CMAKE_MAKE_PROGRAM STREQUAL ZEMBRIX_MAKE_WRAPPER)
  set(ZEMBRIX_REAL_MAKE ${CMAKE_MAKE_PROGRAM} CACHE INTERNAL "The make program the wrapper runs")
endif()
cmake_host_system_information(RESULT ZEMBRIX_CORES QUERY NUMBER_OF_LOGICAL_CORES)
file(CONFIGURE OUTPUT ${ZEMBRIX_MAKE_WRAPPER} @ONLY CONTENT [[#!/bin/sh
# Written by CMake (cmake/parallel_make.cmake): make, one job per core unless chosen.
case " $* $MAKEFLAGS" in
  *" -j"* | *" --jobs"* | *jobserver*) exec "@ZEMBRIX_REAL_MAKE@" "$@" ;;
esac
exec "@ZEMBRIX_REAL_MAKE@" -j@ZEMBRIX_CORES@ "$@"
]])
file(CHMOD ${ZEMBRIX_MAKE_WRAPPER} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
     GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_MAKE_PROGRAM ${ZEMBRIX_MAKE_WRAPPER} CACHE FILEPATH "make, through the parallel wrapper"
    FORCE)
