/* Real-mode MZ image: a code segment and a data segment, each up to 64 KB.
 * The code segment starts at load-module offset 0 so DOS needs no relocations;
 * the data segment starts on the next paragraph, and SS = DS = ES points at it.
 * The executor's resident part comes first in the code segment: everything from
 * __swap_boundary up to the heap top is swapped out while a child runs. */
OUTPUT_FORMAT(elf32-i386)
ENTRY(_start)

SECTIONS
{
    .text 0 : AT(0)
    {
        __resident_start = .;
        KEEP(*(.resident))
        __swap_boundary = .;
        *(.text.startup .text.startup.*)
        *(.text .text.*)
    }
    __code_end = .;
    __data_lma = ALIGN(LOADADDR(.text) + SIZEOF(.text), 16);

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
