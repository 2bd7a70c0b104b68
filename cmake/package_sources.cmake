# Run at every build: SOURCES.ZIP, the tracked tree of the commit the sources
# are at (git archive), remade when that commit changes, the FreeDOS LSM with
# that commit's date and the SVP's. Changes not yet committed are not in it,
# and every build says so.
# cmake -DSOURCE_DIR=... -DGIT=git -DOUTPUT=SOURCES.ZIP -DLSM_IN=... -DLSM=...
#       -DSVP_LSM_IN=... -DSVP_LSM=... -DVERSION=... -DAUTHOR=... -DMAINTAINER=...
#       -DSITE=... -DDESCRIPTION=... -P package_sources.cmake
cmake_minimum_required(VERSION 3.25)
function(git out)
  execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} ${ARGN} OUTPUT_VARIABLE text
                  ERROR_VARIABLE error RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(failed)
    message(FATAL_ERROR "git ${ARGN} in ${SOURCE_DIR} failed: ${error}\n"
            "The FreeDOS package holds the sources of the commit it is built from.")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

git(commit rev-parse --verify HEAD)
git(ZEMBRIX_ENTERED_DATE log -1 --format=%cs HEAD)
set(stamp ${OUTPUT}.commit)
set(made "")
if(EXISTS ${stamp} AND EXISTS ${OUTPUT})
  file(READ ${stamp} made)
endif()
if(NOT made STREQUAL commit)
  git(ignored archive --format=zip -o ${OUTPUT} ${commit})
  file(WRITE ${stamp} ${commit})
endif()
# At every build, not only when the zip is made: a change made since is not in it either.
git(changes status --porcelain)
if(changes)
  string(REGEX MATCHALL "\n" lines "\n${changes}")
  list(LENGTH lines count)
  message(STATUS "SOURCES.ZIP holds commit ${commit}; the changes not committed (${count} "
          "files changed or new) are not in it")
endif()

set(ZEMBRIX_VERSION ${VERSION})
set(ZEMBRIX_LSM_AUTHOR ${AUTHOR})
set(ZEMBRIX_LSM_MAINTAINER ${MAINTAINER})
set(ZEMBRIX_LSM_PRIMARY_SITE ${SITE})
set(ZEMBRIX_LSM_DESCRIPTION ${DESCRIPTION})
configure_file(${LSM_IN} ${LSM} @ONLY)
configure_file(${SVP_LSM_IN} ${SVP_LSM} @ONLY)
