# ZEMBRIX.COM: the same core for the real PC, with g++ in 16-bit mode, no
# library at all, and a linker script that lays out one 64 KiB segment.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  include(${CMAKE_CURRENT_LIST_DIR}/dos_by_gxx.cmake)
  return()
endif()
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=include
                OUTPUT_VARIABLE GCC_OWN_INCLUDE OUTPUT_STRIP_TRAILING_WHITESPACE)

set(DOS_CXX_FLAGS -m16 -march=i386 -mregparm=3 -Os -ffreestanding -fno-pie -fno-exceptions -fno-rtti
    -fno-threadsafe-statics -fno-asynchronous-unwind-tables -fno-unwind-tables
    -fno-stack-protector -fcf-protection=none -mno-80387 -mno-mmx -mno-sse
    -fno-strict-aliasing -fno-delete-null-pointer-checks -ffunction-sections -fdata-sections
    -fno-builtin -fno-tree-loop-distribute-patterns --param=min-pagesize=0
    -nostdinc -nostdinc++ -isystem ${GCC_OWN_INCLUDE}
    -Wall -Wextra -Wno-sign-conversion ${ZEMBRIX_DOS_EXTRA_FLAGS})

file(GLOB DOS_PLATFORM_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/src/platform/dos/*.cpp ${CMAKE_SOURCE_DIR}/src/platform/dos/*.S)

add_library(zembrix_dos_objects OBJECT ${CORE_SOURCES} ${DOS_PLATFORM_SOURCES})
target_include_directories(zembrix_dos_objects PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_compile_options(zembrix_dos_objects PRIVATE
  $<$<COMPILE_LANGUAGE:CXX>:${DOS_CXX_FLAGS}>
  $<$<COMPILE_LANGUAGE:ASM>:-m16 -march=i386 -Ui386>)

set(DOS_LINKER_SCRIPT ${CMAKE_SOURCE_DIR}/src/platform/dos/zembrix.ld)
set(DOS_ELF ${CMAKE_BINARY_DIR}/zembrix.elf)
set(DOS_COM ${CMAKE_BINARY_DIR}/ZEMBRIX.COM)
add_custom_command(
  OUTPUT ${DOS_COM}
  COMMAND ld -m elf_i386 -T ${DOS_LINKER_SCRIPT} --gc-sections -nostdlib -z noexecstack --no-warn-rwx-segments
          -Map=${CMAKE_BINARY_DIR}/zembrix.map -o ${DOS_ELF} $<TARGET_OBJECTS:zembrix_dos_objects>
  COMMAND objcopy -O binary ${DOS_ELF} ${DOS_COM}
  COMMAND sh ${CMAKE_SOURCE_DIR}/cmake/report_size.sh ${DOS_ELF} ${DOS_COM}
  DEPENDS zembrix_dos_objects $<TARGET_OBJECTS:zembrix_dos_objects> ${DOS_LINKER_SCRIPT}
  COMMAND_EXPAND_LISTS
  VERBATIM)
add_custom_target(zembrix_com ALL DEPENDS ${DOS_COM})
