; CALLS.COM - runs a program and counts the INT 21h and INT 67h calls made
; while it runs (by it and by its children), by function (AH), and the DOS
; writes to handle 2. The counts go to CALLS.DAT in the current directory:
; 256 dwords for INT 21h, 256 for INT 67h, then one dword of handle-2 writes.
;
;   CALLS.COM program [args]

        cpu 386
        org 100h

start:  jmp     init

old21           dd 0
old67           dd 0
counts21        times 256 dd 0
counts67        times 256 dd 0
stderr_writes   dd 0
COUNTS_SIZE     equ $ - counts21

int21:
        push    bx
        movzx   bx, ah
        shl     bx, 2
        inc     dword [cs:counts21 + bx]
        pop     bx
        cmp     ah, 40h
        jne     .chain
        cmp     bx, 2
        jne     .chain
        inc     dword [cs:stderr_writes]
.chain: jmp     far [cs:old21]

int67:
        push    bx
        movzx   bx, ah
        shl     bx, 2
        inc     dword [cs:counts67 + bx]
        pop     bx
        jmp     far [cs:old67]

; Runs the program and writes the counts; everything from init on is given
; back before the EXEC.
run:
        mov     bx, execblk
        mov     dx, progname
        mov     [mainsp], sp
        mov     ax, 4B00h
        int     21h
        cli
        mov     bx, cs
        mov     ss, bx
        mov     sp, [cs:mainsp]
        sti
        push    cs
        pop     ds
        push    cs
        pop     es

        push    ds
        lds     dx, [old21]
        mov     ax, 2521h
        int     21h
        pop     ds
        push    ds
        lds     dx, [old67]
        mov     ax, 2567h
        int     21h
        pop     ds

        mov     dx, outname
        xor     cx, cx
        mov     ah, 3Ch
        int     21h
        jc      failed
        mov     bx, ax
        mov     dx, counts21
        mov     cx, COUNTS_SIZE
        mov     ah, 40h
        int     21h
        mov     ah, 3Eh
        int     21h
        mov     ax, 4C00h
        int     21h
failed: mov     ax, 4C01h
        int     21h

execblk         dw 0, 80h
ex_seg1         dw 0, 5Ch
ex_seg2         dw 0, 6Ch
ex_seg3         dw 0
progname        times 80 db 0
outname         db 'CALLS.DAT', 0
mainsp          dw 0

                times 256 db 0
stacktop:
resident_end:

init:
        mov     sp, stacktop
        mov     ax, cs
        mov     [ex_seg1], ax
        mov     [ex_seg2], ax
        mov     [ex_seg3], ax
        mov     bx, (resident_end - $$ + 100h + 15) / 16
        mov     ah, 4Ah
        int     21h

        ; the tail: program name, then the rest becomes the child's tail
        mov     si, 81h
.skip:  lodsb
        cmp     al, ' '
        je      .skip
        cmp     al, 0Dh
        je      failed
        mov     di, progname
.ncopy: stosb
        lodsb
        cmp     al, ' '
        je      .nend
        cmp     al, 0Dh
        jne     .ncopy
.nend:  mov     byte [di], 0
        dec     si
        mov     di, 81h
        xor     cx, cx
.tcopy: lodsb
        stosb
        cmp     al, 0Dh
        je      .tend
        inc     cx
        jmp     .tcopy
.tend:  mov     [80h], cl

        mov     ax, 3521h
        int     21h
        mov     [old21], bx
        mov     [old21 + 2], es
        mov     ax, 3567h
        int     21h
        mov     [old67], bx
        mov     [old67 + 2], es
        push    cs
        pop     es
        mov     dx, int21
        mov     ax, 2521h
        int     21h
        mov     dx, int67
        mov     ax, 2567h
        int     21h

        jmp     run
