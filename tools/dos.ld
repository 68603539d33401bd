/* Real-mode MZ image: one or more code segments and a data segment, each up
 * to 64 KB. The first code segment starts at load-module offset 0 so DOS needs
 * no relocations; each further ("far") code segment follows on a paragraph,
 * and the data segment on the paragraph after the last, with SS = DS = ES
 * pointing at it. The executor's resident part comes first in the first code
 * segment: everything from __swap_boundary up to the heap top is swapped out
 * while a child runs.
 *
 * cmake/DosProgram.cmake makes each program's copy of this script: it fills in
 * the objects of its far segments and excludes them from the first. A far
 * segment's offsets start at __swap_boundary, so that the table of function
 * entries (tools/farcall.py) lies at the same offset in every code segment. */
OUTPUT_FORMAT(elf32-i386)
ENTRY(_start)

SECTIONS
{
    .text 0 : AT(0)
    {
        __resident_start = .;
        KEEP(*(.resident))
        __swap_boundary = .;
        KEEP(*(.farcall.table.near))
        @NEAR_TEXT@
        KEEP(*(.farcall.code.near))
    }
    ASSERT(SIZEOF(.text) <= 0x10000,
           "code segment near passes 64 KB: move objects to a far segment (dos_program's NEAR list)")
@FAR_SEGMENTS@
    __code_end = LOADADDR(@LAST_CODE@) + SIZEOF(@LAST_CODE@);
    __data_lma = ALIGN(__code_end, 16);

    /* Offset 0 of the data segment holds nothing, so no object's address is null. */
    .data 0x10 : AT(__data_lma + 0x10)
    {
        *(.rodata .rodata.*)
        . = ALIGN(4);
        __init_array_start = .;
        KEEP(*(SORT(.init_array.*)))
        KEEP(*(.init_array))
        __init_array_end = .;
        *(.data .data.*)
    }
    __data_end = .;

    .bss (NOLOAD) : ALIGN(16)
    {
        __bss_start = .;
        *(.bss .bss.*)
        *(COMMON)
        . = ALIGN(16);
        __bss_end = .;
    }
    /* The stack sits above .bss and the heap above the stack, all in the data segment. */
    __stack_top = __bss_end + __stack_size;
    __heap_origin = __stack_top;

    /* The swapped region starts on a paragraph and is an even number of bytes
     * long (heap blocks are whole granules): XMS moves only even lengths, and
     * the core addresses the region from its own segment at offset 0. */
    ASSERT(__swap_boundary % 16 == 0, "the swap boundary must start a paragraph")
    ASSERT(__heap_origin % 2 == 0, "the stack size must be even")

    /DISCARD/ : { *(.eh_frame*) *(.comment) *(.note*) *(.fini_array*) *(.dtors*) *(.ctors*) }
}
