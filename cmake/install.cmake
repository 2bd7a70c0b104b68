# Installation in the usual places, and the two packages made from the same
# files: zembrix.zip for FreeDOS and ZEMBRIX.SVP for SvarDOS's PKG (both made
# by package_zip.cmake from the one list of contents below).

include(GNUInstallDirs)
set(ZEMBRIX_DOC_TEXTS ${CMAKE_SOURCE_DIR}/doc/ZEMBRI18.DOC ${CMAKE_SOURCE_DIR}/demo/DEMO.BAT)
file(GLOB ZEMBRIX_EXAMPLES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/examples/*.BAT)
file(GLOB ZEMBRIX_PROFILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/machines/*.toml)

if(TARGET zembrix)
  install(TARGETS zembrix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The manual page, from the words of --help.
  add_executable(zembrix_man_page ${CMAKE_SOURCE_DIR}/src/platform/host/cli/man_page_main.cpp)
  target_link_libraries(zembrix_man_page PRIVATE zembrix_host_platform)
  target_link_options(zembrix_man_page PRIVATE ${HOST_SANITIZE_FLAGS})
  set(ZEMBRIX_MAN_PAGE ${CMAKE_BINARY_DIR}/zembrix.1)
  add_custom_command(OUTPUT ${ZEMBRIX_MAN_PAGE}
                     COMMAND zembrix_man_page ${PROJECT_VERSION} ${ZEMBRIX_MAN_PAGE}
                     DEPENDS zembrix_man_page
                     COMMENT "Manual page zembrix(1)"
                     VERBATIM)
  add_custom_target(zembrix_man ALL DEPENDS ${ZEMBRIX_MAN_PAGE})
  install(FILES ${ZEMBRIX_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
install(FILES ${ZEMBRIX_PROFILES} ${CMAKE_SOURCE_DIR}/machines/README.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zembrix/machines)

file(RELATIVE_PATH ZEMBRIX_DOC_TO_PROFILES ${CMAKE_INSTALL_FULL_DOCDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/zembrix/machines)
set(ZEMBRIX_INSTALLED_README ${CMAKE_BINARY_DIR}/installed/README.md)
add_custom_command(OUTPUT ${ZEMBRIX_INSTALLED_README}
                   COMMAND ${CMAKE_COMMAND} -DINPUT=${CMAKE_SOURCE_DIR}/README.md
                           -DOUTPUT=${ZEMBRIX_INSTALLED_README}
                           -DMACHINES=${ZEMBRIX_DOC_TO_PROFILES}
                           -P ${CMAKE_SOURCE_DIR}/cmake/installed_readme.cmake
                   DEPENDS ${CMAKE_SOURCE_DIR}/README.md
                           ${CMAKE_SOURCE_DIR}/cmake/installed_readme.cmake
                   VERBATIM)
add_custom_target(zembrix_installed_readme ALL DEPENDS ${ZEMBRIX_INSTALLED_README})
install(FILES ${ZEMBRIX_INSTALLED_README} ${CMAKE_SOURCE_DIR}/LICENSE
              ${CMAKE_SOURCE_DIR}/doc/MACHINES.md ${ZEMBRIX_DOC_TEXTS}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${ZEMBRIX_EXAMPLES} DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
if(NOT ZEMBRIX_DOS)
  return()
endif()
install(FILES ${DOS_COM} DESTINATION ${CMAKE_INSTALL_DATADIR}/zembrix/dos)

# The packages carry the sources of the commit they are built from: without
# zip, or outside a git checkout of this tree (a tarball), they are not made.
find_program(ZEMBRIX_ZIP zip)
find_program(ZEMBRIX_GIT git)
set(ZEMBRIX_TOP "")
if(ZEMBRIX_GIT)
  execute_process(COMMAND ${ZEMBRIX_GIT} -C ${CMAKE_SOURCE_DIR} rev-parse --show-toplevel
                  OUTPUT_VARIABLE ZEMBRIX_TOP ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
file(REAL_PATH ${CMAKE_SOURCE_DIR} ZEMBRIX_SOURCE_REAL)
if(NOT ZEMBRIX_ZIP)
  message(STATUS "No zip: the DOS packages (zembrix.zip, ZEMBRIX.SVP) are not made")
  return()
endif()
if(NOT ZEMBRIX_TOP STREQUAL ZEMBRIX_SOURCE_REAL)
  message(STATUS "The sources are not a git checkout: the DOS packages, whose "
          "SOURCE/ZEMBRIX/SOURCES.ZIP holds the commit they are built from, are not made")
  return()
endif()

# What a packager knows and the build cannot.
set(ZEMBRIX_LSM_AUTHOR "the ZEMBRIX authors" CACHE STRING "The FreeDOS package's Author line")
set(ZEMBRIX_LSM_MAINTAINER "the ZEMBRIX authors"
    CACHE STRING "The FreeDOS package's Maintained-by line")
set(ZEMBRIX_LSM_PRIMARY_SITE "not published yet"
    CACHE STRING "The FreeDOS package's Primary-site line: where it can be downloaded")
# What PKG list shows beside the version, and FreeDOS's Description line.
set(ZEMBRIX_LSM_DESCRIPTION "Tells batch files the video, system, CPU, DOS and keyboard")

set(ZEMBRIX_LSM ${CMAKE_BINARY_DIR}/package/ZEMBRIX.LSM)
set(ZEMBRIX_SVP_LSM ${CMAKE_BINARY_DIR}/package/svp/ZEMBRIX.LSM)
set(ZEMBRIX_SOURCES_ZIP ${CMAKE_BINARY_DIR}/package/SOURCES.ZIP)
# Runs at every build; it remakes the zip only when the commit has changed.
add_custom_target(
  zembrix_package_sources ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/package/svp
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DGIT=${ZEMBRIX_GIT}
          -DOUTPUT=${ZEMBRIX_SOURCES_ZIP} -DLSM_IN=${CMAKE_SOURCE_DIR}/cmake/zembrix.lsm.in
          -DLSM=${ZEMBRIX_LSM} -DSVP_LSM_IN=${CMAKE_SOURCE_DIR}/cmake/zembrix_svp.lsm.in
          -DSVP_LSM=${ZEMBRIX_SVP_LSM} -DVERSION=${PROJECT_VERSION}
          "-DAUTHOR=${ZEMBRIX_LSM_AUTHOR}" "-DMAINTAINER=${ZEMBRIX_LSM_MAINTAINER}"
          "-DSITE=${ZEMBRIX_LSM_PRIMARY_SITE}" "-DDESCRIPTION=${ZEMBRIX_LSM_DESCRIPTION}"
          -P ${CMAKE_SOURCE_DIR}/cmake/package_sources.cmake
  BYPRODUCTS ${ZEMBRIX_SOURCES_ZIP} ${ZEMBRIX_LSM} ${ZEMBRIX_SVP_LSM}
  VERBATIM)

# What both packages hold, a row per file: kind|source|place in the FreeDOS
# zip|place in the SVP. LSM is each format's own description. On SvarDOS,
# PROGS goes where PKG.CFG says (C:\ZEMBRIX\ by default) and SOURCE under
# %DOSDIR%, as PKG installs any other folder.
set(rows "text|LSM|APPINFO/ZEMBRIX.LSM|APPINFO/ZEMBRIX.LSM"
         "binary|${DOS_COM}|BIN/ZEMBRIX.COM|PROGS/ZEMBRIX/ZEMBRIX.COM")
foreach(text IN LISTS ZEMBRIX_DOC_TEXTS ZEMBRIX_EXAMPLES)
  get_filename_component(name ${text} NAME)
  list(APPEND rows "text|${text}|DOC/ZEMBRIX/${name}|PROGS/ZEMBRIX/${name}")
endforeach()
list(APPEND rows "text|${CMAKE_SOURCE_DIR}/LICENSE|DOC/ZEMBRIX/LICENSE.TXT|PROGS/ZEMBRIX/LICENSE.TXT"
     "binary|${ZEMBRIX_SOURCES_ZIP}|SOURCE/ZEMBRIX/SOURCES.ZIP|SOURCE/ZEMBRIX/SOURCES.ZIP")
list(JOIN rows "\n" rows)
set(ZEMBRIX_PACKAGE_CONTENTS ${CMAKE_BINARY_DIR}/package/contents.txt)
file(GENERATE OUTPUT ${ZEMBRIX_PACKAGE_CONTENTS} CONTENT "${rows}\n")

# One package: TARGET makes OUTPUT in FORMAT (freedos or svp) with its LSM.
function(zembrix_package target format output lsm)
  get_filename_component(name ${output} NAME)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DCONTENTS=${ZEMBRIX_PACKAGE_CONTENTS} -DFORMAT=${format}
            -DLSM=${lsm} -DZIP=${ZEMBRIX_ZIP} -DOUTPUT=${output}
            -P ${CMAKE_SOURCE_DIR}/cmake/package_zip.cmake
    DEPENDS ${DOS_COM} zembrix_com zembrix_package_sources ${ZEMBRIX_DOC_TEXTS}
            ${ZEMBRIX_EXAMPLES} ${CMAKE_SOURCE_DIR}/LICENSE ${lsm} ${ZEMBRIX_SOURCES_ZIP}
            ${ZEMBRIX_PACKAGE_CONTENTS} ${CMAKE_SOURCE_DIR}/cmake/package_zip.cmake
    COMMENT "Package ${name}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()
set(ZEMBRIX_PACKAGE ${CMAKE_BINARY_DIR}/zembrix.zip)
set(ZEMBRIX_SVP ${CMAKE_BINARY_DIR}/ZEMBRIX.SVP)
zembrix_package(freedos_package freedos ${ZEMBRIX_PACKAGE} ${ZEMBRIX_LSM})
zembrix_package(svardos_package svp ${ZEMBRIX_SVP} ${ZEMBRIX_SVP_LSM})
