# 64-bit ARM Linux (Debian package g++-aarch64-linux-gnu; qemu-user runs the tests).
set(SOLVARIN_CROSS_TRIPLET aarch64-linux-gnu)
set(SOLVARIN_CROSS_PROCESSOR aarch64)
set(SOLVARIN_CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
