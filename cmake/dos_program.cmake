# The DOS program SOLVARIN.COM, from the same rule files as every other build and
# the DOS platform and runtime under src/platform/dos/. Included by CMakeLists.txt
# when the toolchain is cmake/dos.cmake; nothing else is built then.

find_program(SOLVARIN_DOS_OBJCOPY NAMES objcopy REQUIRED)

# The full setup check is larger than the rest of the program together: with it
# SOLVARIN.COM passes its 48 KiB, so the program reports the check in brief
# (src/check/brief_check.h), from the same board run on the checking platform.
option(SOLVARIN_DOS_CHECK "Build the full setup check (--check) into SOLVARIN.COM (it does not fit 48 KiB)" OFF)

set(dos_source ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/dos)
set(dos_linker_script ${dos_source}/dos.ld)
set(dos_runtime_sources
  ${dos_source}/start.cpp
  ${dos_source}/runtime.cpp
  ${dos_source}/raise_by_jump.cpp)

add_executable(solvarin
  ${dos_runtime_sources}
  ${dos_source}/dos_calls.cpp
  ${dos_source}/dos_platform.cpp
  ${dos_source}/dos_paths.cpp
  ${dos_source}/dos_inspector.cpp
  src/platform/dos_errors.cpp
  ${SOLVARIN_RULE_SOURCES}
  src/main.cpp)
if(SOLVARIN_DOS_CHECK)
  list(FILTER SOLVARIN_OPTION_SOURCES EXCLUDE REGEX "^src/check/brief_check")
  target_sources(solvarin PRIVATE ${SOLVARIN_OPTION_SOURCES} src/preview/preview.cpp)
else()
  list(FILTER SOLVARIN_OPTION_SOURCES EXCLUDE REGEX "^src/check/check.cpp")
  target_sources(solvarin PRIVATE ${SOLVARIN_OPTION_SOURCES} ${dos_source}/brief_check_only.cpp)
endif()
target_include_directories(solvarin PRIVATE src ${CMAKE_CURRENT_BINARY_DIR}/generated)
target_link_libraries(solvarin PRIVATE solvarin_options)
# The smallest code, optimised across the whole program at the link. The start-up code, the
# runtime and the jump to the trap stay as written: the compiler sees their
# callers only as machine code and as the library calls it makes itself.
set(dos_optimisation -Oz -fomit-frame-pointer -fno-inline-functions-called-once)
target_compile_options(solvarin PRIVATE ${dos_optimisation} -flto)
list(JOIN dos_optimisation " " dos_link_optimisation)
set_source_files_properties(${dos_runtime_sources} PROPERTIES COMPILE_OPTIONS -fno-lto)
# The runtime's own copying and filling loops must not be turned into calls of
# themselves.
set_property(SOURCE ${dos_source}/runtime.cpp APPEND PROPERTY COMPILE_OPTIONS -fno-tree-loop-distribute-patterns)

# Linked to ELF at offset 100h by the program's own linker script and entry, so
# that every reference, shared template data included, resolves by name, and
# with no library at all; unused sections are dropped. The compiler driver runs
# the link for the whole-program optimisation; what it runs is ld -m elf_i386.
# Then the flat image is copied out as the .COM file.
set(CMAKE_CXX_LINK_EXECUTABLE
    "<CMAKE_CXX_COMPILER> <FLAGS> ${dos_link_optimisation} -flto -flto-partition=one -nostdlib -nostartfiles -static -Wl,--gc-sections,--build-id=none,--no-warn-rwx-segments,-T,${dos_linker_script},-Map=<TARGET>.map <OBJECTS> -o <TARGET>")
set_target_properties(solvarin PROPERTIES OUTPUT_NAME SOLVARIN SUFFIX .ELF LINK_DEPENDS ${dos_linker_script})
add_custom_command(TARGET solvarin POST_BUILD
  COMMAND ${SOLVARIN_DOS_OBJCOPY} -O binary $<TARGET_FILE:solvarin> ${CMAKE_CURRENT_BINARY_DIR}/SOLVARIN.COM
  BYPRODUCTS ${CMAKE_CURRENT_BINARY_DIR}/SOLVARIN.COM
  COMMENT "Writing SOLVARIN.COM")

# The preview tool's library is not part of the DOS program.
set_target_properties(solvarin_preview PROPERTIES EXCLUDE_FROM_ALL ON)

# SOLVFAIL.COM, for the door batch file: a few instructions of real-mode code,
# assembled and linked at offset 100h, then copied out as the flat file.
set(dos_failer ${CMAKE_CURRENT_BINARY_DIR}/SOLVFAIL.COM)
add_custom_command(OUTPUT ${dos_failer}
  COMMAND ${CMAKE_CXX_COMPILER} -m32 -c -x assembler ${dos_source}/solvfail.S -o solvfail.o
  COMMAND ${CMAKE_CXX_COMPILER} -m32 -nostdlib -static -Wl,-Ttext,0x100,-e,_start,--build-id=none solvfail.o -o SOLVFAIL.ELF
  COMMAND ${SOLVARIN_DOS_OBJCOPY} -O binary -j .text SOLVFAIL.ELF ${dos_failer}
  DEPENDS ${dos_source}/solvfail.S
  COMMENT "Writing SOLVFAIL.COM")
add_custom_target(solvarin_dos_failer ALL DEPENDS ${dos_failer})
