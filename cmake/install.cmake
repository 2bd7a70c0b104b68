# Installation in the usual places, and the zip a FreeDOS user installs:
# APPINFO/ZEMBRIX.LSM, BIN/ZEMBRIX.COM, DOC/ZEMBRIX/ with the manual and the
# example batch files, all text with CR LF (made by freedos_zip.cmake).

include(GNUInstallDirs)
set(ZEMBRIX_DOC_TEXTS ${CMAKE_SOURCE_DIR}/doc/ZEMBRI18.DOC ${CMAKE_SOURCE_DIR}/demo/DEMO.BAT)
file(GLOB ZEMBRIX_EXAMPLES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/examples/*.BAT)
file(GLOB ZEMBRIX_PROFILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/machines/*.toml)

if(TARGET zembrix)
  install(TARGETS zembrix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${ZEMBRIX_PROFILES} ${CMAKE_SOURCE_DIR}/machines/README.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zembrix/machines)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/doc/MACHINES.md ${ZEMBRIX_DOC_TEXTS}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${ZEMBRIX_EXAMPLES} DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
if(NOT ZEMBRIX_DOS)
  return()
endif()
install(FILES ${DOS_COM} DESTINATION ${CMAKE_INSTALL_DATADIR}/zembrix/dos)

find_program(ZEMBRIX_ZIP zip)
if(NOT ZEMBRIX_ZIP)
  message(STATUS "No zip: the FreeDOS package is not made")
  return()
endif()
set(ZEMBRIX_COPYING_POLICY "Not stated by the authors; no warranty (see the manual)"
    CACHE STRING "The FreeDOS package's Copying-policy line")
string(TIMESTAMP ZEMBRIX_PACKAGE_DATE "%Y-%m-%d" UTC)
set(ZEMBRIX_LSM ${CMAKE_BINARY_DIR}/package/ZEMBRIX.LSM)
configure_file(${CMAKE_SOURCE_DIR}/cmake/zembrix.lsm.in ${ZEMBRIX_LSM} @ONLY)
set(ZEMBRIX_PACKAGE ${CMAKE_BINARY_DIR}/zembrix.zip)
add_custom_command(
  OUTPUT ${ZEMBRIX_PACKAGE}
  COMMAND ${CMAKE_COMMAND} -DCOM=${DOS_COM} "-DTEXTS=${ZEMBRIX_DOC_TEXTS};${ZEMBRIX_EXAMPLES}"
          -DLSM=${ZEMBRIX_LSM} -DZIP=${ZEMBRIX_ZIP} -DOUTPUT=${ZEMBRIX_PACKAGE}
          -P ${CMAKE_SOURCE_DIR}/cmake/freedos_zip.cmake
  DEPENDS ${DOS_COM} zembrix_com ${ZEMBRIX_DOC_TEXTS} ${ZEMBRIX_EXAMPLES} ${ZEMBRIX_LSM}
          ${CMAKE_SOURCE_DIR}/cmake/freedos_zip.cmake
  COMMENT "FreeDOS package: zembrix.zip"
  VERBATIM)
add_custom_target(freedos_package ALL DEPENDS ${ZEMBRIX_PACKAGE})
