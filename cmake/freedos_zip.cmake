# Makes the FreeDOS package: APPINFO/ZEMBRIX.LSM, BIN/ZEMBRIX.COM and DOC/ZEMBRIX/
# with the texts, all text with CR LF, zipped into OUTPUT.
# cmake -DCOM=... -DTEXTS=a;b -DLSM=... -DZIP=zip -DOUTPUT=zembrix.zip -P freedos_zip.cmake
set(stage ${OUTPUT}.d)
file(REMOVE_RECURSE ${stage} ${OUTPUT})
file(MAKE_DIRECTORY ${stage}/APPINFO ${stage}/BIN ${stage}/DOC/ZEMBRIX)
file(COPY_FILE ${COM} ${stage}/BIN/ZEMBRIX.COM)
list(APPEND TEXTS ${LSM})
foreach(text IN LISTS TEXTS)
  get_filename_component(name ${text} NAME)
  set(target ${stage}/DOC/ZEMBRIX/${name})
  if(text STREQUAL LSM)
    set(target ${stage}/APPINFO/${name})
  endif()
  # DOS text: CR LF whatever the checkout did to the line ends.
  file(READ ${text} content)
  string(REPLACE "\r\n" "\n" content "${content}")
  string(REPLACE "\n" "\r\n" content "${content}")
  file(WRITE ${target} "${content}")
endforeach()
execute_process(COMMAND ${ZIP} -q -X -r ${OUTPUT} APPINFO BIN DOC
                WORKING_DIRECTORY ${stage} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "zip failed: ${failed}")
endif()
