# Installing and packaging. Two layouts from one build:
#   unix: cmake --install, the .tar.gz and the .deb: bin, man1, man5 (pages
#         compressed as Debian's policy has them), the manual, the history, the
#         copyright and changelog, and the samples under the doc directory, texts
#         with LF line ends;
#   door: the door archive a sysop unpacks into its own directory: everything flat,
#         texts with CR LF line ends. Only CPack's ZIP installs it.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/static_programs.cmake)

set(SOLVARIN_MAINTAINER "The Solvarin Developers <solvarin@example.org>")

# What this build's door archive is for: the name its archives end in, linux-
# and CMake's name for the processor, or win and the bits of a Windows build.
if(WIN32)
  math(EXPR bits "${CMAKE_SIZEOF_VOID_P} * 8")
  set(SOLVARIN_PLATFORM_NAME win${bits})
  set(system windows)
else()
  set(SOLVARIN_PLATFORM_NAME linux-${CMAKE_SYSTEM_PROCESSOR})
  set(system linux)
endif()
# Its row of the platforms' table, cmake/platforms.txt (which the scripts read too;
# it says what each column holds): the row whose archive is that name. A build for
# a processor the table does not know takes the first row of its system, and names
# its platform as CMake names the processor.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/platforms.txt rows REGEX "^[^# ]")
set(row "")
set(system_row "")
string(REPEAT "[^ ]+ +" 9 first_columns)
foreach(line IN LISTS rows)
  string(REGEX MATCH "^(${first_columns})(.*)$" line "${line}")
  set(text "${CMAKE_MATCH_2}")
  string(STRIP "${CMAKE_MATCH_1}" columns)
  string(REGEX REPLACE " +" ";" columns "${columns}")
  list(APPEND columns "${text}")
  list(GET columns 1 row_system)
  list(GET columns 3 row_archive)
  if(row_archive STREQUAL SOLVARIN_PLATFORM_NAME)
    set(row "${columns}")
  elseif(row_system STREQUAL system AND system_row STREQUAL "")
    set(system_row "${columns}")
  endif()
  if(row_system STREQUAL "dos")
    list(GET columns 9 SOLVARIN_DOS_PLATFORM_TEXT)
  endif()
endforeach()
if(NOT row STREQUAL "")
  list(GET row 9 SOLVARIN_PLATFORM_TEXT)
else()
  set(row "${system_row}")
  set(SOLVARIN_PLATFORM_TEXT "For Linux on ${CMAKE_SYSTEM_PROCESSOR} PCs.")
endif()
list(GET row 4 SOLVARIN_DEBIAN_ARCH)
list(GET row 6 programs)
list(GET row 7 SOLVARIN_DOOR_WRAPPER_NAME)
# The door archive's programs are targets named as the files less any .exe.
string(REPLACE "," ";" programs "${programs}")
list(TRANSFORM programs REPLACE "\\.exe$" "" OUTPUT_VARIABLE SOLVARIN_DOOR_PROGRAMS)

# The command this build's programs run under here, one line, words separated by
# spaces, for the scripts (scripts/require.sh, build_emulator): the toolchain's
# emulator (qemu-user for ARM, Wine for Windows), or an empty line for the
# machine's own programs.
list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
file(WRITE ${CMAKE_BINARY_DIR}/emulator "${emulator}\n")

set(SOLVARIN_STAGE ${CMAKE_CURRENT_BINARY_DIR}/stage)
foreach(style LF CRLF)
  configure_file(docs/SOLVARIN.DOC ${SOLVARIN_STAGE}/${style}/SOLVARIN.DOC @ONLY NEWLINE_STYLE ${style})
  configure_file(dist/HISTORY.TXT.in ${SOLVARIN_STAGE}/${style}/HISTORY.TXT @ONLY NEWLINE_STYLE ${style})
  configure_file(dist/FILE_ID.DIZ.in ${SOLVARIN_STAGE}/${style}/FILE_ID.DIZ @ONLY NEWLINE_STYLE ${style})
  configure_file(LICENSE ${SOLVARIN_STAGE}/${style}/LICENSE.TXT @ONLY NEWLINE_STYLE ${style})
endforeach()

# The DOS door archive's own texts, which scripts/package zips with the CRLF texts
# above and SOLVARIN.COM and SOLVCHK.COM from the separate DOS build: a FILE_ID.DIZ naming DOS, the
# door batch file and a sample configuration with a TriBBS node's DOS paths.
function(solvarin_stage_dos_texts)
  set(SOLVARIN_PLATFORM_TEXT "${SOLVARIN_DOS_PLATFORM_TEXT}")
  configure_file(dist/FILE_ID.DIZ.in ${SOLVARIN_STAGE}/DOS/FILE_ID.DIZ @ONLY NEWLINE_STYLE CRLF)
  configure_file(dist/SOLVDOOR.BAT ${SOLVARIN_STAGE}/DOS/SOLVDOOR.BAT @ONLY NEWLINE_STYLE CRLF)
  configure_file(dist/dos/SOLVARIN.CFG ${SOLVARIN_STAGE}/DOS/SOLVARIN.CFG @ONLY NEWLINE_STYLE CRLF)
endfunction()
solvarin_stage_dos_texts()

# The copyright file in Debian's machine-readable format, its licence text taken
# from LICENSE: each line indented by one space, an empty line written as " .".
file(READ LICENSE licence)
string(REGEX REPLACE "^MIT License\n\nCopyright[^\n]*\n\n" "" licence "${licence}")
string(REGEX REPLACE "\n$" "" licence "${licence}")
string(REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REPLACE "\n" "\n " licence "${licence}")
file(WRITE ${SOLVARIN_STAGE}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: solvarin
Upstream-Contact: ${SOLVARIN_MAINTAINER}

Files: *
Copyright: 2026 The Solvarin Developers
License: Expat
 ${licence}
")

# Man pages and the changelog compressed as Debian has them: gzip -9n, with no
# name or time stamp in the header, so that the same sources give the same bytes.
configure_file(dist/changelog.in ${SOLVARIN_STAGE}/changelog @ONLY)
set(SOLVARIN_MAN_PAGES solvarin.1 solvarin-preview.1 solvarin.cfg.5)
foreach(page IN LISTS SOLVARIN_MAN_PAGES)
  configure_file(docs/${page} ${SOLVARIN_STAGE}/${page} @ONLY)
endforeach()
foreach(file IN LISTS SOLVARIN_MAN_PAGES ITEMS changelog)
  execute_process(COMMAND gzip -9n -c ${SOLVARIN_STAGE}/${file}
                  OUTPUT_FILE ${SOLVARIN_STAGE}/${file}.gz COMMAND_ERROR_IS_FATAL ANY)
endforeach()
# So are the documents of the doc folder that are not small (Debian compresses
# those over 4 kB): the manual and this README; the history stays as it is.
configure_file(README.md ${SOLVARIN_STAGE}/README.md COPYONLY)
foreach(file IN ITEMS LF/SOLVARIN.DOC README.md)
  execute_process(COMMAND gzip -9n -c ${SOLVARIN_STAGE}/${file}
                  OUTPUT_FILE ${SOLVARIN_STAGE}/${file}.gz COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# The samples: a configuration naming the working directory for both files, and a
# drop file beside it, so that the program runs where it was unpacked.
set(SOLVARIN_SAMPLES dist/SOLVARIN.CFG examples/board/node1/TRIBBS.SYS)

if(NOT WIN32)
  # The programs as this build links them (cmake --install and the .deb), and
  # their static twins for the .tar.gz where this build makes them.
  install(TARGETS solvarin solvarin-preview RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT shared)
  if(SOLVARIN_STATIC_PROGRAMS)
    install(TARGETS solvarin_static solvarin-preview_static RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
            COMPONENT static EXCLUDE_FROM_ALL)
  endif()
  install(FILES ${SOLVARIN_STAGE}/solvarin.1.gz ${SOLVARIN_STAGE}/solvarin-preview.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT unix)
  install(FILES ${SOLVARIN_STAGE}/solvarin.cfg.5.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man5 COMPONENT unix)
  install(FILES ${SOLVARIN_STAGE}/LF/SOLVARIN.DOC.gz ${SOLVARIN_STAGE}/LF/HISTORY.TXT ${SOLVARIN_STAGE}/README.md.gz
                ${SOLVARIN_STAGE}/copyright ${SOLVARIN_STAGE}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT unix)
  install(FILES ${SOLVARIN_SAMPLES} DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples COMPONENT unix)
  install(PROGRAMS dist/solvnode.sh DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples COMPONENT unix)
endif()

# The door archive's wrapper from dist/: a batch file with CR LF line ends.
if(SOLVARIN_DOOR_WRAPPER_NAME MATCHES "\\.BAT$")
  set(SOLVARIN_DOOR_WRAPPER ${SOLVARIN_STAGE}/CRLF/${SOLVARIN_DOOR_WRAPPER_NAME})
  configure_file(dist/${SOLVARIN_DOOR_WRAPPER_NAME} ${SOLVARIN_DOOR_WRAPPER} @ONLY NEWLINE_STYLE CRLF)
else()
  set(SOLVARIN_DOOR_WRAPPER dist/${SOLVARIN_DOOR_WRAPPER_NAME})
endif()
if(SOLVARIN_STATIC_PROGRAMS)
  list(TRANSFORM SOLVARIN_DOOR_PROGRAMS APPEND _static)
endif()
install(TARGETS ${SOLVARIN_DOOR_PROGRAMS} RUNTIME DESTINATION . COMPONENT door EXCLUDE_FROM_ALL)
install(PROGRAMS ${SOLVARIN_DOOR_WRAPPER} DESTINATION . COMPONENT door EXCLUDE_FROM_ALL)
install(FILES ${SOLVARIN_STAGE}/CRLF/SOLVARIN.DOC ${SOLVARIN_STAGE}/CRLF/HISTORY.TXT
              ${SOLVARIN_STAGE}/CRLF/FILE_ID.DIZ ${SOLVARIN_STAGE}/CRLF/LICENSE.TXT ${SOLVARIN_SAMPLES}
        DESTINATION . COMPONENT door EXCLUDE_FROM_ALL)

set(CPACK_SOLVARIN_DOOR_NAME solvarin-${PROJECT_VERSION}-${SOLVARIN_PLATFORM_NAME})
if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR TGZ DEB ZIP)
endif()
set(CPACK_SOLVARIN_UNIX_NAME solvarin-${PROJECT_VERSION}-${SOLVARIN_PLATFORM_NAME})
set(CPACK_PACKAGE_NAME solvarin)
set(CPACK_PACKAGE_VENDOR "The Solvarin Developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Greets the caller on a TriBBS-style board with their age in days")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${SOLVARIN_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
if(NOT SOLVARIN_DEBIAN_ARCH STREQUAL "-")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${SOLVARIN_DEBIAN_ARCH})
endif()
# The synopsis is the summary above; this is the extended description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "solvarin is a small utility for bulletin boards that write the TriBBS drop
file TRIBBS.SYS or the drop file DOOR.SYS. The board runs it for the caller
on line: it reads its configuration file SOLVARIN.CFG and the drop file,
counts the days from the caller's birth date to today, and writes the
display file SOLVARIN.BBS, which greets the caller by name with that count
in the board's @X colour codes. It never talks to the caller's line.

solvarin-preview shows such a display file on a terminal as the caller sees
it.")
# The Depends line is computed from the programs by dpkg-shlibdeps at packaging
# time (cmake/cpack_generator_options.cmake), in a folder that holds the
# debian/control file it insists on.
set(CPACK_SOLVARIN_PROGRAMS ${CMAKE_CURRENT_BINARY_DIR}/solvarin ${CMAKE_CURRENT_BINARY_DIR}/solvarin-preview)
set(CPACK_SOLVARIN_SHLIBDEPS_DIR ${CMAKE_CURRENT_BINARY_DIR}/shlibdeps)
file(WRITE ${CPACK_SOLVARIN_SHLIBDEPS_DIR}/debian/control "Source: solvarin\n\nPackage: solvarin\nArchitecture: any\n")
if(SOLVARIN_CROSS_TRIPLET)
  set(CPACK_SOLVARIN_LIBRARY_DIRS /usr/${SOLVARIN_CROSS_TRIPLET}/lib)
endif()
set(CPACK_SOLVARIN_DEBIAN_ARCH ${CPACK_DEBIAN_PACKAGE_ARCHITECTURE})
# The tarball's programs: the static ones where this build makes them.
if(SOLVARIN_STATIC_PROGRAMS)
  set(CPACK_SOLVARIN_TARBALL_PROGRAMS static)
else()
  set(CPACK_SOLVARIN_TARBALL_PROGRAMS shared)
endif()
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/cmake/cpack_generator_options.cmake)
include(CPack)
