# The programs of the Linux archives (the .tar.gz and the door archive), linked
# statically: a door archive is unpacked onto whatever Linux the sysop has, and a
# program that loads nothing starts on any of them, however old its C library
# (glibc's static library asks only for the kernel it was built for: Linux 3.2 or
# later, 3.7 on 64-bit ARM). The .deb keeps the programs linked as CMakeLists.txt links them, against
# the system's shared C library, as Debian's policy wants.
#
# Nothing in the programs needs glibc's shared files at run time (user names are
# read from /etc/passwd, not through NSS): the link fails on any warning, and glibc
# warns of each function that would need them.
#
# Built beside the shared programs, as build/PRESET/static/solvarin and
# build/PRESET/static/solvarin-preview, from the same objects' sources; the tests
# run the binary cases on them too (tests/CMakeLists.txt).
set(SOLVARIN_STATIC_PROGRAMS OFF)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU"
   AND NOT SOLVARIN_SANITIZE AND NOT SOLVARIN_FUZZ)
  set(SOLVARIN_STATIC_PROGRAMS ON)
endif()

# solvarin_static_program(TARGET): TARGET's twin, TARGET_static, linked statically
# from the same sources and libraries.
function(solvarin_static_program target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(libraries ${target} LINK_LIBRARIES)
  add_executable(${target}_static ${sources})
  # Only the libraries of this project: the shared programs' runtime flags are
  # not for a static link.
  foreach(library IN LISTS libraries)
    if(TARGET ${library})
      target_link_libraries(${target}_static PRIVATE ${library})
    endif()
  endforeach()
  set_target_properties(${target}_static PROPERTIES OUTPUT_NAME ${target}
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/static)
  target_link_options(${target}_static PRIVATE -static -Wl,--gc-sections -Wl,--fatal-warnings -Wl,-z,relro)
endfunction()

if(SOLVARIN_STATIC_PROGRAMS)
  solvarin_static_program(solvarin)
  solvarin_static_program(solvarin-preview)
endif()
