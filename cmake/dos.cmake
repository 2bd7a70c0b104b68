# ZEMBRIX.COM: the same core for the real PC, with g++ in 16-bit mode, no
# library at all, and a linker script that lays out one 64 KiB segment.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  include(${CMAKE_CURRENT_LIST_DIR}/dos_by_gxx.cmake)
  return()
endif()
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=include
                OUTPUT_VARIABLE GCC_OWN_INCLUDE OUTPUT_STRIP_TRAILING_WHITESPACE)

set(DOS_CXX_FLAGS -m16 -march=i386 -mregparm=3 -ffreestanding -fno-pie -fno-exceptions -fno-rtti
    -fno-threadsafe-statics -fno-asynchronous-unwind-tables -fno-unwind-tables
    -fno-stack-protector -fcf-protection=none -mno-80387 -mno-mmx -mno-sse
    -fno-strict-aliasing -fno-delete-null-pointer-checks -ffunction-sections -fdata-sections
    -fno-builtin -fno-tree-loop-distribute-patterns --param=min-pagesize=0
    -nostdinc -nostdinc++ -isystem ${GCC_OWN_INCLUDE}
    -Wall -Wextra -Wno-sign-conversion ${ZEMBRIX_DOS_EXTRA_FLAGS})

# Size first: the image must fit a crowded floppy and leave memory to the
# programs around it. -mrtd would save more but hangs under DOSBox.
# Records of up to 8 bytes come back in registers: in memory an 8-byte one
# gets an 8-byte aligned slot, and each function that holds one realigns its
# stack. No library or assembly routine returns a record, so nothing else
# has to agree.
set(DOS_SIZE_FLAGS -Oz -fomit-frame-pointer -malign-data=abi -mpreferred-stack-boundary=2 -fcall-used-esi -fcall-used-edi
    -fno-move-loop-invariants -fno-shrink-wrap -freg-struct-return)
# Passes that make this 16-bit code larger, off: together 248 bytes, the most
# from PRE, hoisting, loop header copies and tail calls (a caller that jumps
# to a 32-bit-call function cannot have the 16-bit call itself). Dead store
# elimination would save 12 more but slows the help's first page by 2%.
list(APPEND DOS_SIZE_FLAGS -fno-code-hoisting -fno-tree-ch -fno-tree-pre -fno-split-wide-types
     -fno-optimize-sibling-calls -fno-ipa-modref -fno-tree-bit-ccp -fno-tree-scev-cprop
     -fno-tree-loop-im -fno-forward-propagate -flive-range-shrinkage -fira-region=all)
# Link-time optimisation: the whole program is one unit, so small helpers
# are inlined or dropped across files. The link runs through the compiler.
set(DOS_LTO_FLAGS -flto=auto -fno-fat-lto-objects)
list(APPEND DOS_CXX_FLAGS ${DOS_SIZE_FLAGS} ${DOS_LTO_FLAGS})
# The link compiles too (LTO), so it takes the warnings-as-errors choice as well.
if(ZEMBRIX_WERROR)
  list(APPEND DOS_CXX_FLAGS -Werror)
endif()

file(GLOB DOS_PLATFORM_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/src/platform/dos/*.cpp ${CMAKE_SOURCE_DIR}/src/platform/dos/*.S)

add_library(zembrix_dos_objects OBJECT ${CORE_SOURCES} ${DOS_PLATFORM_SOURCES})
target_link_libraries(zembrix_dos_objects PRIVATE zembrix_hal)
# The code marked cold goes to sections of its own, stored packed (hal/cold_code.h).
target_compile_definitions(zembrix_dos_objects PRIVATE ZEMBRIX_COLD_SECTIONS=1)
zembrix_use_help_image(zembrix_dos_objects)
target_compile_options(zembrix_dos_objects PRIVATE
  $<$<COMPILE_LANGUAGE:CXX>:${DOS_CXX_FLAGS}>
  $<$<COMPILE_LANGUAGE:ASM>:-m16 -march=i386 -Ui386>)

set(DOS_LINKER_SCRIPT ${CMAKE_SOURCE_DIR}/src/platform/dos/zembrix.ld)
# The link assembles the optimised code with cmake/dos_as/as, which makes
# the direct calls 16-bit (short_calls.py) and the addresses that can be
# (short_addresses.py), and keeps the cold code apart (cold_code.py); the file
# holds the cold code packed (pack_cold_code.py).
set(DOS_ASSEMBLER ${CMAKE_SOURCE_DIR}/cmake/dos_as/as ${CMAKE_SOURCE_DIR}/cmake/dos_as/short_calls.py
    ${CMAKE_SOURCE_DIR}/cmake/dos_as/short_addresses.py ${CMAKE_SOURCE_DIR}/cmake/dos_as/cold_code.py)
set(DOS_ELF ${CMAKE_BINARY_DIR}/zembrix.elf)
set(DOS_COM ${CMAKE_BINARY_DIR}/ZEMBRIX.COM)
add_custom_command(
  OUTPUT ${DOS_COM}
  COMMAND ${CMAKE_CXX_COMPILER} ${DOS_CXX_FLAGS} -B${CMAKE_SOURCE_DIR}/cmake/dos_as/
          -nostdlib -nostartfiles -static -no-pie -Wl,-m,elf_i386 -Wl,-T,${DOS_LINKER_SCRIPT} -Wl,--gc-sections -Wl,-z,noexecstack
          -Wl,--no-warn-rwx-segments -Wl,--build-id=none -Wl,-Map=${CMAKE_BINARY_DIR}/zembrix.map
          -o ${DOS_ELF} $<TARGET_OBJECTS:zembrix_dos_objects>
  COMMAND python3 ${CMAKE_SOURCE_DIR}/cmake/pack_cold_code.py ${DOS_ELF} ${DOS_COM}
  COMMAND sh ${CMAKE_SOURCE_DIR}/cmake/report_size.sh ${DOS_ELF} ${DOS_COM}
  DEPENDS zembrix_dos_objects $<TARGET_OBJECTS:zembrix_dos_objects> ${DOS_LINKER_SCRIPT}
          ${DOS_ASSEMBLER} ${CMAKE_SOURCE_DIR}/cmake/pack_cold_code.py
  COMMAND_EXPAND_LISTS
  VERBATIM)
add_custom_target(zembrix_com ALL DEPENDS ${DOS_COM})
