/* The memory of a .COM program: one 64 KiB segment that DOS loads at offset 100h
   behind the program segment prefix. Code, constants and data are the file; the
   zeroed data, the heap and the stack follow it in the same segment. The image is
   linked to ELF so that references to shared template code and data resolve by
   name, and only then copied out as the flat file. */

OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)

/* The stack at the top of the segment; the heap is what lies between it and the
   zeroed data. A run takes under 2 KiB of stack; the rest is for the interrupt
   handlers of DOS, the BIOS and resident programs, which run on it too. The
   check (SOLVCHK.COM, linked with dosCheckProgram defined) took at most 2540
   bytes of stack and 8196 of heap on the 1200 checks of the DOS/Linux
   comparison; it gives 2 KiB of the stack's room to its heap, and keeps 3.5 KiB
   for the handlers. */
dosStackBytes = DEFINED(dosCheckProgram) ? 6144 : 8192;
dosSegmentEnd = 0x10000;
dosHeapEnd = dosSegmentEnd - dosStackBytes;

/* The program segment prefix's command tail: a length byte, then the text. */
dosCommandTail = 0x80;

SECTIONS
{
  . = 0x100;
  .text : {
    KEEP(*(.text.dos_entry))
    *(.text .text.*)
  }
  .rodata : { *(.rodata .rodata.*) }
  .init_array : {
    dosInitArrayStart = .;
    KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*)))
    KEEP(*(.init_array))
    dosInitArrayEnd = .;
  }
  .data : { *(.data .data.*) }
  dosImageEnd = .;
  .bss (NOLOAD) : ALIGN(4) {
    dosBssStart = .;
    *(.bss .bss.*)
    *(COMMON)
    . = ALIGN(4);
    dosBssEnd = .;
  }
  /DISCARD/ : {
    *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) *(.fini_array .fini_array.*)
    *(.ctors .dtors .gcc_except_table)
  }
}

/* SOLVARIN.COM, the program a board runs, is loaded on every caller's visit: it
   is held to 32 KiB. SOLVCHK.COM, the sysop's check (linked with dosCheckProgram
   defined), may have what the heap and the stack leave of the segment. */
ASSERT(DEFINED(dosCheckProgram) || dosImageEnd - 0x100 <= 32 * 1024, "SOLVARIN.COM would pass 32 KiB")
ASSERT(dosBssEnd + 4096 <= dosHeapEnd, "the program leaves too little room for its heap")
ASSERT(!DEFINED(dosCheckProgram) || dosBssEnd + 9 * 1024 <= dosHeapEnd, "SOLVCHK.COM leaves too little room for its report")
