# The tests of the DOS program under DOSBox (tests/dos/), included at the end of
# tests/CMakeLists.txt: RUN.COM's own check, the cases of dos_test.sh (one DOSBox
# start for all of them), the door batch file's paths, and the comparison of the
# DOS programs (the run, and the setup check) with this build's program on
# generated boards. They are there where dosbox is installed, on the
# native Linux build without sanitizers (the DOS program is the same whichever
# preset runs them), and are skipped while SOLVARIN_DOS_PROGRAM is not built.
find_program(SOLVARIN_DOSBOX dosbox)
set(SOLVARIN_DOS_PROGRAM ${PROJECT_SOURCE_DIR}/build/dos/SOLVARIN.COM
    CACHE FILEPATH "The DOS program the DOS tests run")
set(SOLVARIN_DOS_CHECKER ${PROJECT_SOURCE_DIR}/build/dos/SOLVCHK.COM
    CACHE FILEPATH "The setup check SOLVCHK.COM the DOS tests run")
set(SOLVARIN_DOS_FAILER ${PROJECT_SOURCE_DIR}/build/dos/SOLVFAIL.COM
    CACHE FILEPATH "The door batch file's SOLVFAIL.COM the DOS tests run")
if(SOLVARIN_DOSBOX AND SOLVARIN_FAKETIME AND NOT CMAKE_CROSSCOMPILING AND NOT WIN32 AND NOT SOLVARIN_SANITIZE)
  set(DOS_TESTS ${CMAKE_CURRENT_SOURCE_DIR}/dos)
  add_test(NAME dos.harness COMMAND bash ${DOS_TESTS}/harness_check.sh)
  add_test(NAME dos.cases COMMAND bash ${DOS_TESTS}/dos_test.sh ${SOLVARIN_DOS_PROGRAM} ${SOLVARIN_DOS_CHECKER})
  add_test(NAME dos.door_batch COMMAND bash ${DOS_TESTS}/door_batch_test.sh ${SOLVARIN_DOS_PROGRAM}
           ${SOLVARIN_DOS_FAILER} ${PROJECT_SOURCE_DIR}/dist/SOLVDOOR.BAT)
  add_test(NAME dos.differential
           COMMAND bash ${DOS_TESTS}/dos_differential.sh $<TARGET_FILE:solvarin> ${SOLVARIN_DOS_PROGRAM}
                   ${SOLVARIN_DOS_CHECKER})
  set_tests_properties(dos.harness dos.cases dos.door_batch dos.differential PROPERTIES
    ENVIRONMENT "DOSBOX_PROGRAM=${SOLVARIN_DOSBOX};FAKETIME_PROGRAM=${SOLVARIN_FAKETIME};SOLVARIN_VERSION=${PROJECT_VERSION}"
    SKIP_RETURN_CODE 77)
endif()
