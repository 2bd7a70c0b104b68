# Makes one package zip from the contents file the build writes: a row per
# file, kind|source|place in the FreeDOS zip|place in the SVP, where kind is
# text (written with CR LF, whatever the checkout did to the line ends) or
# binary, and the source LSM stands for the format's own description (LSM).
# FORMAT picks the place: freedos or svp. The zip holds the rows in their
# order, each folder named before its first file, so the order is the same
# on every file system.
# cmake -DCONTENTS=... -DFORMAT=freedos|svp -DLSM=... -DZIP=zip -DOUTPUT=...
#       -P package_zip.cmake
cmake_minimum_required(VERSION 3.25)
set(stage ${OUTPUT}.d)
file(REMOVE_RECURSE ${stage} ${OUTPUT})
file(STRINGS ${CONTENTS} rows)
if(FORMAT STREQUAL "freedos")
  set(place 2)
elseif(FORMAT STREQUAL "svp")
  set(place 3)
else()
  message(FATAL_ERROR "FORMAT is freedos or svp, not '${FORMAT}'")
endif()
set(members)
foreach(row IN LISTS rows)
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 kind)
  list(GET row 1 source)
  list(GET row ${place} target)
  if(source STREQUAL "LSM")
    set(source ${LSM})
  endif()
  get_filename_component(folder ${target} DIRECTORY)
  set(parent "")
  string(REPLACE "/" ";" parts "${folder}")
  foreach(part IN LISTS parts)
    string(APPEND parent "${part}/")
    if(NOT parent IN_LIST members)
      list(APPEND members ${parent})
    endif()
  endforeach()
  list(APPEND members ${target})
  file(MAKE_DIRECTORY ${stage}/${folder})
  if(kind STREQUAL "text")
    file(READ ${source} content)
    string(REPLACE "\r\n" "\n" content "${content}")
    string(REPLACE "\n" "\r\n" content "${content}")
    file(WRITE ${stage}/${target} "${content}")
  else()
    file(COPY_FILE ${source} ${stage}/${target})
  endif()
endforeach()
execute_process(COMMAND ${ZIP} -q -X ${OUTPUT} ${members} WORKING_DIRECTORY ${stage}
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "zip failed: ${failed}")
endif()
