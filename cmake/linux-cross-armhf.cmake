# 32-bit ARM Linux, hard-float (Debian package g++-arm-linux-gnueabihf; qemu-user
# runs the tests).
set(SOLVARIN_CROSS_TRIPLET arm-linux-gnueabihf)
set(SOLVARIN_CROSS_PROCESSOR armhf)
set(SOLVARIN_CROSS_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
