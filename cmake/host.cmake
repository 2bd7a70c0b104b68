# The host program: the same core on a simulated PC.
find_path(TOMLPLUSPLUS_INCLUDE toml++/toml.h REQUIRED)
find_package(Threads REQUIRED)

set(HOST_SANITIZE_FLAGS)
if(ZEMBRIX_SANITIZE)
  set(HOST_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
      -fno-omit-frame-pointer)
endif()

add_library(zembrix_core STATIC ${CORE_SOURCES})
target_include_directories(zembrix_core PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_options(zembrix_core PRIVATE ${CORE_FLAGS} -ffreestanding ${HOST_SANITIZE_FLAGS})
target_link_options(zembrix_core PUBLIC ${HOST_SANITIZE_FLAGS})
target_link_libraries(zembrix_core PUBLIC zembrix_hal)
zembrix_use_help_image(zembrix_core)

file(GLOB_RECURSE HOST_PLATFORM_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/src/platform/host/*.cpp)
list(FILTER HOST_PLATFORM_SOURCES EXCLUDE REGEX "/(host_main|man_page_main)\\.cpp$")
# The arguments come from the PSP's command tail through DOS's own splitter.
list(APPEND HOST_PLATFORM_SOURCES ${CMAKE_SOURCE_DIR}/src/platform/dos/command_tail.cpp)
# The CPU emulator that runs the real ZEMBRIX.COM under --com; without it the
# option says so and its tests are skipped.
# Static by default: Debian's shared libunicorn2 (19 MB, every CPU architecture)
# is relocated at every start, about 8 ms a run of a program that takes 1.4 ms
# linked statically, although only --com uses it. ZEMBRIX_SHARED_UNICORN=ON links
# it shared, as Debian's own packages do, and the program dynamically.
find_path(UNICORN_INCLUDE unicorn/unicorn.h)
if(ZEMBRIX_SHARED_UNICORN)
  find_library(UNICORN_SHARED_LIBRARY NAMES libunicorn.so unicorn)
  set(UNICORN_LIBRARY ${UNICORN_SHARED_LIBRARY})
else()
  find_library(UNICORN_STATIC_LIBRARY NAMES libunicorn.a unicorn)
  set(UNICORN_LIBRARY ${UNICORN_STATIC_LIBRARY})
endif()
set(ZEMBRIX_HAVE_UNICORN OFF)
if(UNICORN_INCLUDE AND UNICORN_LIBRARY)
  set(ZEMBRIX_HAVE_UNICORN ON)
else()
  message(STATUS "No Unicorn (libunicorn-dev): --com and the tier that runs ZEMBRIX.COM are left out")
  list(FILTER HOST_PLATFORM_SOURCES EXCLUDE REGEX "/com/com_runner\\.cpp$")
endif()
add_library(zembrix_host_platform STATIC ${HOST_PLATFORM_SOURCES})
target_include_directories(zembrix_host_platform PUBLIC ${CMAKE_SOURCE_DIR}/src
                           ${TOMLPLUSPLUS_INCLUDE})
target_compile_options(zembrix_host_platform PRIVATE -Wall -Wextra ${HOST_SANITIZE_FLAGS})
target_link_libraries(zembrix_host_platform PUBLIC zembrix_hal)
if(ZEMBRIX_HAVE_UNICORN)
  target_compile_definitions(zembrix_host_platform PUBLIC ZEMBRIX_UNICORN=1)
  target_include_directories(zembrix_host_platform PRIVATE ${UNICORN_INCLUDE})
  target_link_libraries(zembrix_host_platform PUBLIC ${UNICORN_LIBRARY} Threads::Threads m)
endif()

# A host program: the core and the simulated PC behind its seam. The core calls
# the machine and the platform runs and ends the core, so they link as a group.
add_library(zembrix_host_program INTERFACE)
target_link_libraries(zembrix_host_program INTERFACE
                      "$<LINK_GROUP:RESCAN,zembrix_core,zembrix_host_platform>")

include(${CMAKE_SOURCE_DIR}/cmake/profiles.cmake)

add_executable(zembrix ${CMAKE_SOURCE_DIR}/src/platform/host/cli/host_main.cpp)
target_compile_options(zembrix PRIVATE -Wall -Wextra ${HOST_SANITIZE_FLAGS})
target_link_libraries(zembrix PRIVATE zembrix_host_program)
# Linked statically, the program starts without the dynamic loader's work, which
# costs more than a whole run. The sanitizers need their shared runtimes.
if(NOT ZEMBRIX_SANITIZE AND NOT ZEMBRIX_SHARED_UNICORN)
  target_link_options(zembrix PRIVATE -static)
endif()
target_compile_definitions(zembrix_host_platform PRIVATE ZEMBRIX_VERSION="${PROJECT_VERSION}")
