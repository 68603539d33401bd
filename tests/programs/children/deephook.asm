; DEEPHOOK.COM: stays resident with an INT 21h hook that, on each EXEC
; (function 4Bh), first uses DEPTH bytes of its caller's stack, as a driver
; with a deep stack may, and then goes on to DOS. Loaded before DUVSHELL, it
; runs on DUVSHELL's resident stack when DUVSHELL starts a child.
        org     100h
DEPTH   equ 160
FILL    equ 0CCh
start:  jmp     install
old21   dd      0
hook:   cmp     ah, 4Bh
        jne     .chain
        push    es
        push    di
        push    cx
        push    ax
        sub     sp, DEPTH
        mov     di, sp
        push    ss
        pop     es
        mov     cx, DEPTH
        mov     al, FILL
        cld
        rep     stosb
        add     sp, DEPTH
        pop     ax
        pop     cx
        pop     di
        pop     es
.chain: jmp     far [cs:old21]
install:
        mov     ax, 3521h
        int     21h
        mov     [old21], bx
        mov     [old21 + 2], es
        mov     dx, hook
        mov     ax, 2521h
        int     21h
        mov     dx, (install - start + 100h + 15) / 16
        mov     ax, 3100h
        int     21h
