; Program entry. DOS starts us with DS = ES = PSP and SS:SP from the MZ header
; (SS is the data segment). Everything below runs before any C++ code.

bits 16
section .text

global _start
global RuntimeHandlerDs
extern RuntimeStart
extern __bss_start, __bss_end

_start:
    cli
    mov bx, es                   ; PSP
    mov ax, ss
    mov ds, ax
    mov es, ax
    mov [cs:RuntimeHandlerDs], ax
    and esp, 0FFFFh              ; 32-bit addressing through ESP needs a clean upper half
    sti
    cld
    mov di, __bss_start          ; DOS does not clear memory beyond the image
    mov cx, __bss_end
    sub cx, di
    xor al, al
    rep stosb
    movzx eax, bx                ; RuntimeStart(u32 psp): -mregparm=3, the PSP in EAX
    call dword RuntimeStart
.hang:
    hlt
    jmp .hang

; The data segment, for interrupt handlers that arrive with any DS.
RuntimeHandlerDs: dw 0
