# The fuzz targets themselves; needs clang as the C++ compiler. The core is
# built again here, instrumented, on the fuzz platform instead of the host's.
# ZEMBRIX_FUZZ_TARGETS names them.
if(NOT ZEMBRIX_ROOT)
  set(ZEMBRIX_ROOT ${CMAKE_CURRENT_LIST_DIR}/../..)
endif()
set(FUZZ_SANITIZERS address,undefined)

include(${ZEMBRIX_ROOT}/cmake/core_sources.cmake)

add_library(zembrix_fuzz_core STATIC ${CORE_SOURCES})
target_include_directories(zembrix_fuzz_core PUBLIC ${ZEMBRIX_ROOT}/src)
include(${ZEMBRIX_ROOT}/cmake/help_text.cmake)
zembrix_use_help_image(zembrix_fuzz_core)
target_compile_options(zembrix_fuzz_core PRIVATE -ffreestanding -fno-exceptions -fno-rtti
                       -fno-threadsafe-statics -fsanitize=fuzzer-no-link,${FUZZ_SANITIZERS}
                       -fno-sanitize-recover=all)

# DOS's own command-tail splitter gives the arguments, from the PSP in fuzz memory.
add_library(zembrix_fuzz_platform STATIC ${CMAKE_CURRENT_LIST_DIR}/fuzz_platform.cpp
                                         ${CMAKE_CURRENT_LIST_DIR}/fuzz_failure.cpp
                                         ${CMAKE_CURRENT_LIST_DIR}/fuzz_bulk_bytes.cpp
                                         ${ZEMBRIX_ROOT}/src/platform/dos/command_tail.cpp)
target_include_directories(zembrix_fuzz_platform PUBLIC ${ZEMBRIX_ROOT}/src ${ZEMBRIX_ROOT}/tests)
target_compile_options(zembrix_fuzz_platform PRIVATE -fsanitize=${FUZZ_SANITIZERS})
# The core calls the fuzz platform and the platform ends the core: one group.
add_library(zembrix_fuzz_program INTERFACE)
target_link_libraries(zembrix_fuzz_program INTERFACE
                      "$<LINK_GROUP:RESCAN,zembrix_fuzz_core,zembrix_fuzz_platform>")

add_custom_target(zembrix_fuzzers)
foreach(target IN LISTS ZEMBRIX_FUZZ_TARGETS)
  if(target STREQUAL com_binary)
    continue()  # built below, on the simulated PC
  endif()
  add_executable(${target}_fuzz ${CMAKE_CURRENT_LIST_DIR}/${target}_fuzz.cpp)
  # Coverage is the core's; the harness and its model would only slow it down.
  target_compile_options(${target}_fuzz PRIVATE -fsanitize=${FUZZ_SANITIZERS}
                         -fno-sanitize-recover=all -Wall -Wextra)
  target_link_options(${target}_fuzz PRIVATE -fsanitize=fuzzer,${FUZZ_SANITIZERS})
  target_link_libraries(${target}_fuzz PRIVATE zembrix_fuzz_program)
  target_include_directories(${target}_fuzz PRIVATE ${ZEMBRIX_ROOT}/tests)
  add_dependencies(zembrix_fuzzers ${target}_fuzz)
endforeach()
target_sources(master_env_arena_fuzz PRIVATE ${ZEMBRIX_ROOT}/tests/support/arena_generator.cpp
                                            ${ZEMBRIX_ROOT}/src/platform/host/sim/arena_writer.cpp)

# The real ZEMBRIX.COM on the CPU emulator against the core, on the simulated
# PC; only with Unicorn. The program to run comes from ZEMBRIX_COM. Both run
# in one process, under UBSan only: AddressSanitizer would cost the emulator
# most of its speed, and the core-only targets above keep it.
find_path(FUZZ_UNICORN_INCLUDE unicorn/unicorn.h)
find_library(FUZZ_UNICORN_LIBRARY NAMES unicorn)
if(FUZZ_UNICORN_INCLUDE AND FUZZ_UNICORN_LIBRARY)
  set(FUZZ_COM_SANITIZERS undefined)
  add_library(zembrix_fuzz_com_core STATIC ${CORE_SOURCES})
  target_include_directories(zembrix_fuzz_com_core PUBLIC ${ZEMBRIX_ROOT}/src)
  zembrix_use_help_image(zembrix_fuzz_com_core)
  target_compile_options(zembrix_fuzz_com_core PRIVATE -ffreestanding -fno-exceptions -fno-rtti
                         -fno-threadsafe-statics -fsanitize=fuzzer-no-link,${FUZZ_COM_SANITIZERS}
                         -fno-sanitize-recover=all)
  # Its state in sections of its own, put back before every run.
  find_program(FUZZ_OBJCOPY NAMES llvm-objcopy objcopy REQUIRED)
  find_program(FUZZ_OBJDUMP NAMES objdump llvm-objdump REQUIRED)
  add_custom_command(TARGET zembrix_fuzz_com_core POST_BUILD
                     COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/core_state_sections.sh ${FUZZ_OBJCOPY}
                             ${FUZZ_OBJDUMP} $<TARGET_FILE:zembrix_fuzz_com_core>
                     VERBATIM)

  file(GLOB FUZZ_SIM_SOURCES CONFIGURE_DEPENDS ${ZEMBRIX_ROOT}/src/platform/host/sim/*.cpp
       ${ZEMBRIX_ROOT}/src/platform/host/com/*.cpp)
  # Profiles (TOML) are not needed: the target builds its machines from plans.
  list(FILTER FUZZ_SIM_SOURCES EXCLUDE REGEX "/(profile_loader|profile_reader|dos_memory_profile|run_com)\\.cpp$")
  # The core's arguments come from the PSP through DOS's own splitter.
  add_library(zembrix_fuzz_com_platform STATIC ${FUZZ_SIM_SOURCES}
                                               ${ZEMBRIX_ROOT}/src/platform/dos/command_tail.cpp
                                               ${ZEMBRIX_ROOT}/tests/support/arena_generator.cpp)
  target_include_directories(zembrix_fuzz_com_platform PUBLIC ${ZEMBRIX_ROOT}/src ${ZEMBRIX_ROOT}/tests
                             ${FUZZ_UNICORN_INCLUDE})
  target_compile_options(zembrix_fuzz_com_platform PRIVATE -fsanitize=${FUZZ_COM_SANITIZERS})
  target_compile_definitions(zembrix_fuzz_com_platform PUBLIC ZEMBRIX_UNICORN=1)
  add_executable(com_binary_fuzz ${CMAKE_CURRENT_LIST_DIR}/com_binary_fuzz.cpp
                                 ${CMAKE_CURRENT_LIST_DIR}/fuzz_failure.cpp)
  target_compile_options(com_binary_fuzz PRIVATE -fsanitize=${FUZZ_COM_SANITIZERS}
                         -fno-sanitize-recover=all -Wall -Wextra)
  target_link_options(com_binary_fuzz PRIVATE -fsanitize=fuzzer,${FUZZ_COM_SANITIZERS})
  target_link_libraries(com_binary_fuzz PRIVATE
                        "$<LINK_GROUP:RESCAN,zembrix_fuzz_com_core,zembrix_fuzz_com_platform>"
                        ${FUZZ_UNICORN_LIBRARY} pthread m)
  target_include_directories(com_binary_fuzz PRIVATE ${ZEMBRIX_ROOT}/tests)
  add_dependencies(zembrix_fuzzers com_binary_fuzz)
endif()
