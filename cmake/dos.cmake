# The DOS program: a .COM file for DOS 3.3 or later on a 386 with a math
# coprocessor, built with Debian's g++ 12 (with g++-12-multilib) as 16-bit
# real-mode code. Nothing of the compiler's runtime or the C library is linked:
# their code is 32-bit and does not run in real mode. cmake/dos_program.cmake
# links the program with the runtime of its own under src/platform/dos/.
set(CMAKE_SYSTEM_NAME DOS)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(CMAKE_CXX_COMPILER g++-12)
# The compiler is tried on a library alone: a test program could not be linked.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# -m16: 386 code that runs in real mode, every address within the one segment.
# The x87 does the arithmetic; -ffloat-store rounds each single as it is stored,
# as SSE does on the other systems. No exceptions, no RTTI: run errors jump to
# their trap. Arguments travel in registers, those past the third are taken off
# the stack by the function called, and the stack is kept 4-byte aligned, which
# is all the 386 needs: each makes the code smaller. Every function the program
# calls is compiled here, so the calling convention is the program's own (the
# start-up code calls only functions of no more than three arguments).
# cmake/dos_program.cmake sets the optimisation.
set(CMAKE_CXX_FLAGS_INIT
    "-m16 -march=i386 -mno-sse -mfpmath=387 -ffloat-store -ffreestanding -fno-exceptions -fno-rtti \
-fno-pie -fno-stack-protector -fno-asynchronous-unwind-tables -fno-threadsafe-statics \
-ffunction-sections -fdata-sections -mregparm=3 -mrtd -mpreferred-stack-boundary=2 -mincoming-stack-boundary=2")

# The program, its stack and its heap share 64 KiB: input is read 1 KiB at a time,
# and a configuration item is held up to 4096 characters (a DOS path is at most
# 127), which the heap holds for both folders with room to spare.
set(SOLVARIN_READ_BUFFER_BYTES 1024 CACHE STRING "Bytes an input file is read in at a time")
set(SOLVARIN_LONGEST_ITEM 4096 CACHE STRING "Characters a configuration item may hold")
