# Cross-build for Linux on ARM with Debian's cross compilers; included by the
# toolchain file of each architecture after it sets SOLVARIN_CROSS_TRIPLET (the
# compilers' prefix), SOLVARIN_CROSS_PROCESSOR (CMake's name for the processor,
# which names the archives: linux-PROCESSOR, the archive of its row in
# cmake/platforms.txt) and SOLVARIN_CROSS_QEMU (the qemu-user program that runs
# what they build).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${SOLVARIN_CROSS_PROCESSOR})
set(CMAKE_C_COMPILER ${SOLVARIN_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${SOLVARIN_CROSS_TRIPLET}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${SOLVARIN_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Tests of the programs run under qemu-user, which finds the dynamic loader and the
# C library in the cross compilers' sysroot. faketime started outside qemu sets the
# date the program sees, since qemu reads the clock through the host's C library;
# its preload library is the host's, which the ARM loader is not given to load.
# This is the one statement of the command: cmake/packaging.cmake writes it into
# the build folder's file emulator, which the scripts run the programs with.
set(CMAKE_CROSSCOMPILING_EMULATOR ${SOLVARIN_CROSS_QEMU} -L /usr/${SOLVARIN_CROSS_TRIPLET} -U LD_PRELOAD)
