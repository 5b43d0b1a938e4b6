# Scratch: a copy of the 64-bit ARM toolchain under another processor's name.
set(SOLVARIN_CROSS_TRIPLET aarch64-linux-gnu)
set(SOLVARIN_CROSS_PROCESSOR aarch64copy)
set(SOLVARIN_CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
