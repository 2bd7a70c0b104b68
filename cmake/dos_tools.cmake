# add_dos_tool(OUTPUT_VAR NAME.COM source.s TARGET [included.s...]): a small
# .COM that the DOSBox tests run beside ZEMBRIX, assembled by binutils at
# offset 100h; files it includes are found beside it or in tests/support (the
# command tail parsing they share).
set(ZEMBRIX_DOS_TOOL_SUPPORT ${CMAKE_CURRENT_LIST_DIR}/../tests/support)

function(add_dos_tool output_var com_name source target)
  get_filename_component(stem ${source} NAME_WE)
  get_filename_component(dir ${source} DIRECTORY)
  set(object ${CMAKE_CURRENT_BINARY_DIR}/${stem}.o)
  set(com ${CMAKE_CURRENT_BINARY_DIR}/${com_name})
  add_custom_command(
    OUTPUT ${com}
    COMMAND as --32 -I ${dir} -I ${ZEMBRIX_DOS_TOOL_SUPPORT} -o ${object} ${source}
    COMMAND ld -m elf_i386 -Ttext=0x100 -e start --oformat=binary -o ${com} ${object}
    DEPENDS ${source} ${ZEMBRIX_DOS_TOOL_SUPPORT}/dos_tail.s ${ARGN}
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${com})
  set(${output_var} ${com} PARENT_SCOPE)
endfunction()
