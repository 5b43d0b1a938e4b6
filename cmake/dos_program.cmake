# The DOS programs SOLVARIN.COM and SOLVCHK.COM, from the same rule files as every
# other build and the DOS platform and runtime under src/platform/dos/. Included by CMakeLists.txt
# when the toolchain is cmake/dos.cmake; nothing else is built then.

find_program(SOLVARIN_DOS_OBJCOPY NAMES objcopy REQUIRED)

# Two programs. SOLVARIN.COM is what the board runs, loaded on every caller's
# visit: the run, --help and --version, and for --check it runs SOLVCHK.COM from
# its own folder (src/check/check_program.cpp). SOLVCHK.COM is the sysop's setup check, with
# a segment of its own.
set(dos_source ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/dos)
set(dos_linker_script ${dos_source}/dos.ld)
set(dos_runtime_sources
  ${dos_source}/start.cpp
  ${dos_source}/runtime.cpp
  ${dos_source}/raise_by_jump.cpp)
set(dos_program_sources
  ${dos_runtime_sources}
  ${dos_source}/library_failures.cpp
  ${dos_source}/dos_calls.cpp
  ${dos_source}/dos_platform.cpp
  ${dos_source}/dos_paths.cpp
  src/platform/dos_errors.cpp
  src/output/colours.cpp
  ${SOLVARIN_RULE_SOURCES})

# main.cpp names the system's path inspector for the check, which SOLVARIN.COM
# leaves to SOLVCHK.COM: the link drops it, as nothing calls it.
add_executable(solvarin ${dos_program_sources} src/cli/command_line.cpp src/check/check_program.cpp
               ${dos_source}/dos_programs.cpp ${dos_source}/dos_inspector.cpp src/main.cpp)

# The full report of the other systems does not fit the segment beside the run
# that it reports on (see the README's Building for DOS): SOLVCHK.COM reports in
# brief (src/check/brief_check.h), from the same board run on the checking
# platform. Of the command line it reads only the formats (src/cli/, of which
# the link keeps what that takes).
list(FILTER SOLVARIN_OPTION_SOURCES EXCLUDE REGEX "^src/check/check.cpp")
list(APPEND SOLVARIN_OPTION_SOURCES src/preview/preview.cpp src/check/brief_setup_check.cpp)
add_executable(solvarin_check ${dos_program_sources} ${SOLVARIN_OPTION_SOURCES} ${dos_source}/dos_inspector.cpp
               src/check/check_main.cpp)

# The smallest code, optimised across the whole program at the link. The start-up code, the
# runtime and the jump to the trap stay as written: the compiler sees their
# callers only as machine code and as the library calls it makes itself.
set(dos_optimisation -Oz -fomit-frame-pointer -fno-inline-functions-called-once)
list(JOIN dos_optimisation " " dos_link_optimisation)
set_source_files_properties(${dos_runtime_sources} PROPERTIES COMPILE_OPTIONS -fno-lto)
# The runtime's own copying and filling loops must not be turned into calls of
# themselves.
set_property(SOURCE ${dos_source}/runtime.cpp APPEND PROPERTY COMPILE_OPTIONS -fno-tree-loop-distribute-patterns)

# Linked to ELF at offset 100h by the programs' own linker script and entry, so
# that every reference, shared template data included, resolves by name, and
# with no library at all; unused sections are dropped. The compiler driver runs
# the link for the whole-program optimisation; what it runs is ld -m elf_i386.
# Then the flat image is copied out as the .COM file.
set(CMAKE_CXX_LINK_EXECUTABLE
    "<CMAKE_CXX_COMPILER> <FLAGS> <LINK_FLAGS> ${dos_link_optimisation} -flto -flto-partition=one -nostdlib -nostartfiles -static -Wl,--gc-sections,--build-id=none,--no-warn-rwx-segments,-T,${dos_linker_script},-Map=<TARGET>.map <OBJECTS> -o <TARGET>")

# solvarin_dos_program(TARGET NAME): the target's compiling and linking as a .COM
# program, copied out as NAME.COM.
function(solvarin_dos_program target name)
  target_include_directories(${target} PRIVATE src ${CMAKE_CURRENT_BINARY_DIR}/generated)
  target_link_libraries(${target} PRIVATE solvarin_options)
  target_compile_options(${target} PRIVATE ${dos_optimisation} -flto)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name} SUFFIX .ELF LINK_DEPENDS ${dos_linker_script})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${SOLVARIN_DOS_OBJCOPY} -O binary $<TARGET_FILE:${target}> ${CMAKE_CURRENT_BINARY_DIR}/${name}.COM
    BYPRODUCTS ${CMAKE_CURRENT_BINARY_DIR}/${name}.COM
    COMMENT "Writing ${name}.COM")
endfunction()
solvarin_dos_program(solvarin SOLVARIN)
solvarin_dos_program(solvarin_check SOLVCHK)
# The linker script holds SOLVARIN.COM to its budget; the check has the segment.
target_link_options(solvarin_check PRIVATE -Wl,--defsym=dosCheckProgram=1)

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
