# Makes the FreeDOS package: APPINFO/ZEMBRIX.LSM, BIN/ZEMBRIX.COM, DOC/ZEMBRIX/
# with the texts and LICENSE.TXT (all text with CR LF), and
# SOURCE/ZEMBRIX/SOURCES.ZIP, zipped into OUTPUT.
# cmake -DCOM=... -DTEXTS=a;b -DLICENSE=... -DLSM=... -DSOURCES=... -DZIP=zip
#       -DOUTPUT=zembrix.zip -P freedos_zip.cmake
cmake_minimum_required(VERSION 3.25)
set(stage ${OUTPUT}.d)
file(REMOVE_RECURSE ${stage} ${OUTPUT})
file(MAKE_DIRECTORY ${stage}/APPINFO ${stage}/BIN ${stage}/DOC/ZEMBRIX ${stage}/SOURCE/ZEMBRIX)
file(COPY_FILE ${COM} ${stage}/BIN/ZEMBRIX.COM)
file(COPY_FILE ${SOURCES} ${stage}/SOURCE/ZEMBRIX/SOURCES.ZIP)

# Each text and its place in the package, as source|target rows.
set(rows ${LSM}|APPINFO/ZEMBRIX.LSM ${LICENSE}|DOC/ZEMBRIX/LICENSE.TXT)
foreach(text IN LISTS TEXTS)
  get_filename_component(name ${text} NAME)
  list(APPEND rows ${text}|DOC/ZEMBRIX/${name})
endforeach()
foreach(row IN LISTS rows)
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 text)
  list(GET row 1 target)
  # DOS text: CR LF whatever the checkout did to the line ends.
  file(READ ${text} content)
  string(REPLACE "\r\n" "\n" content "${content}")
  string(REPLACE "\n" "\r\n" content "${content}")
  file(WRITE ${stage}/${target} "${content}")
endforeach()
execute_process(COMMAND ${ZIP} -q -X -r ${OUTPUT} APPINFO BIN DOC SOURCE
                WORKING_DIRECTORY ${stage} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "zip failed: ${failed}")
endif()
