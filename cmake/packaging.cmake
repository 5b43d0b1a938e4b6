# Installing and packaging. Two layouts from one build:
#   unix: cmake --install, the .tar.gz and the .deb: bin, man1, man5, the manual and
#         the samples under the doc directory, texts with LF line ends;
#   door: the door archive a sysop unpacks into its own directory: everything flat,
#         texts with CR LF line ends. Only CPack's ZIP installs it.
include(GNUInstallDirs)

set(SOLVARIN_STAGE ${CMAKE_CURRENT_BINARY_DIR}/stage)
foreach(style LF CRLF)
  configure_file(docs/SOLVARIN.DOC ${SOLVARIN_STAGE}/${style}/SOLVARIN.DOC @ONLY NEWLINE_STYLE ${style})
  configure_file(dist/HISTORY.TXT.in ${SOLVARIN_STAGE}/${style}/HISTORY.TXT @ONLY NEWLINE_STYLE ${style})
  configure_file(dist/FILE_ID.DIZ.in ${SOLVARIN_STAGE}/${style}/FILE_ID.DIZ @ONLY NEWLINE_STYLE ${style})
  configure_file(LICENSE ${SOLVARIN_STAGE}/${style}/LICENSE.TXT @ONLY NEWLINE_STYLE ${style})
endforeach()
configure_file(docs/solvarin.1 ${SOLVARIN_STAGE}/solvarin.1 @ONLY)
configure_file(docs/solvarin.cfg.5 ${SOLVARIN_STAGE}/solvarin.cfg.5 @ONLY)
# The samples: a configuration naming the working directory for both files, and a
# drop file beside it, so that the program runs where it was unpacked.
set(SOLVARIN_SAMPLES dist/SOLVARIN.CFG examples/board/node1/TRIBBS.SYS)

if(NOT WIN32)
  install(TARGETS solvarin solvarin-preview RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT unix)
  install(FILES ${SOLVARIN_STAGE}/solvarin.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT unix)
  install(FILES ${SOLVARIN_STAGE}/solvarin.cfg.5 DESTINATION ${CMAKE_INSTALL_MANDIR}/man5 COMPONENT unix)
  install(FILES ${SOLVARIN_STAGE}/LF/SOLVARIN.DOC ${SOLVARIN_STAGE}/LF/HISTORY.TXT
                ${SOLVARIN_STAGE}/LF/LICENSE.TXT README.md
          DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT unix)
  install(FILES ${SOLVARIN_SAMPLES} DESTINATION ${CMAKE_INSTALL_DOCDIR}/example COMPONENT unix)
endif()

set(SOLVARIN_DOOR_PROGRAMS solvarin)
if(NOT WIN32)
  list(APPEND SOLVARIN_DOOR_PROGRAMS solvarin-preview)
endif()
install(TARGETS ${SOLVARIN_DOOR_PROGRAMS} RUNTIME DESTINATION . COMPONENT door EXCLUDE_FROM_ALL)
install(FILES ${SOLVARIN_STAGE}/CRLF/SOLVARIN.DOC ${SOLVARIN_STAGE}/CRLF/HISTORY.TXT
              ${SOLVARIN_STAGE}/CRLF/FILE_ID.DIZ ${SOLVARIN_STAGE}/CRLF/LICENSE.TXT ${SOLVARIN_SAMPLES}
        DESTINATION . COMPONENT door EXCLUDE_FROM_ALL)

if(WIN32)
  math(EXPR bits "${CMAKE_SIZEOF_VOID_P} * 8")
  set(CPACK_SOLVARIN_DOOR_NAME solvarin-${PROJECT_VERSION}-win${bits})
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_SOLVARIN_DOOR_NAME solvarin-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR})
  set(CPACK_GENERATOR TGZ DEB ZIP)
endif()
set(CPACK_SOLVARIN_UNIX_NAME solvarin-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_PACKAGE_NAME solvarin)
set(CPACK_PACKAGE_VENDOR "The Solvarin Developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Greets the caller on a TriBBS-style board with their age in days")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Solvarin Developers")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.34)")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/cmake/cpack_generator_options.cmake)
include(CPack)
