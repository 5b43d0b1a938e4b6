# Read by CPack for each generator: the door archive is the flat door component,
# the tarball and the .deb the Unix layout; the .deb with the programs linked
# against the shared C library, the tarball with the static ones.
if(CPACK_GENERATOR STREQUAL "ZIP")
  set(CPACK_COMPONENTS_ALL door)
  set(CPACK_PACKAGE_FILE_NAME ${CPACK_SOLVARIN_DOOR_NAME})
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
  set(CPACK_COMPONENTS_ALL unix shared)
  if(CPACK_GENERATOR STREQUAL "TGZ")
    set(CPACK_COMPONENTS_ALL unix ${CPACK_SOLVARIN_TARBALL_PROGRAMS})
    set(CPACK_PACKAGE_FILE_NAME ${CPACK_SOLVARIN_UNIX_NAME})
    set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
  endif()
  if(CPACK_GENERATOR STREQUAL "DEB")
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
    # Depends, from the libraries the programs load. For a cross build the
    # libraries are the cross compilers' and their package names carry the
    # architecture (libc6:arm64), which in a package of that architecture goes
    # without saying.
    set(library_dirs "")
    foreach(dir IN LISTS CPACK_SOLVARIN_LIBRARY_DIRS)
      list(APPEND library_dirs -l${dir})
    endforeach()
    execute_process(COMMAND dpkg-shlibdeps -O ${library_dirs} ${CPACK_SOLVARIN_PROGRAMS}
                    WORKING_DIRECTORY ${CPACK_SOLVARIN_SHLIBDEPS_DIR}
                    OUTPUT_VARIABLE depends ERROR_VARIABLE shlibdeps_messages RESULT_VARIABLE failed)
    if(failed OR NOT depends MATCHES "^shlibs:Depends=")
      message(FATAL_ERROR "dpkg-shlibdeps failed: ${shlibdeps_messages}")
    endif()
    string(REGEX REPLACE "^shlibs:Depends=|\n$" "" depends "${depends}")
    if(CPACK_SOLVARIN_DEBIAN_ARCH)
      string(REPLACE ":${CPACK_SOLVARIN_DEBIAN_ARCH} " " " depends "${depends}")
    endif()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "${depends}")
  endif()
endif()
