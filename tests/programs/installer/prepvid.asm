; Sets up the display, then runs a program and ends with its exit code:
;   PREPVID G program   graphics mode 13h
;   PREPVID C program   80x25 text with every cell in attribute 9Eh (blinking
;                       yellow on blue), the cursor left where it is
; Exit code 250 when the program cannot be started, 251 on a bad command line.
        cpu     386
        org     100h

TAIL_TEXT       equ 81h
PAINT_ATTR      equ 9Eh
VIDEO_SEG       equ 0B800h
CELLS           equ 80 * 25

start:
        mov     sp, stack_top
        mov     bx, (stack_top - $$ + 100h + 15) / 16
        mov     ah, 4Ah
        int     21h

        mov     si, TAIL_TEXT
        call    skip_blanks
        lodsb
        or      al, 20h
        cmp     al, 'g'
        je      .graphics
        cmp     al, 'c'
        je      .colour
        jmp     bad
.graphics:
        mov     ax, 0013h
        int     10h
        jmp     .name
.colour:
        push    es
        mov     ax, VIDEO_SEG
        mov     es, ax
        xor     di, di
        mov     cx, CELLS
        mov     ax, PAINT_ATTR << 8 | ' '
        rep     stosw
        pop     es
.name:
        call    skip_blanks
        mov     di, program
.copy:  lodsb
        cmp     al, ' '
        jbe     .end
        stosb
        jmp     .copy
.end:   cmp     di, program
        je      bad
        mov     byte [di], 0

        mov     [blk_tail + 2], cs
        mov     [blk_fcb1 + 2], cs
        mov     [blk_fcb2 + 2], cs
        mov     dx, program
        mov     bx, blk
        mov     ax, 4B00h
        int     21h
        mov     ax, cs
        mov     ss, ax
        mov     sp, stack_top
        mov     ds, ax
        mov     es, ax
        jc      .noexec
        mov     ah, 4Dh
        int     21h
        mov     ah, 4Ch
        int     21h
.noexec:
        mov     ax, 4CFAh
        int     21h

bad:    mov     ax, 4CFBh
        int     21h

skip_blanks:
        cmp     byte [si], ' '
        jne     .ret
        inc     si
        jmp     skip_blanks
.ret:   ret

tail            db 0, 13
blk             dw 0
blk_tail        dw tail, 0
blk_fcb1        dw 5Ch, 0
blk_fcb2        dw 6Ch, 0
program         times 80 db 0
                times 512 db 0
stack_top:
