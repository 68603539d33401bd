; CALLS.COM - runs a program and counts the INT 21h and INT 67h calls made
; while it runs (by it and by its children), by function (AH), and the DOS
; writes to handle 2; and the bytes the swap stores take and give: asked of
; DOS's reads and writes on handles from 5 up, of EMS 4.0's region moves and
; of the XMS driver's moves (its entry point, from INT 2Fh 4310h, is one of
; this program's). The counts go to CALLS.DAT in the current directory: 256
; dwords for INT 21h, 256 for INT 67h, one dword of handle-2 writes, then
; the bytes written to a store and the bytes read from one, then the overlay
; loads (4B03h), each of which brings a whole swap file's region back.
;
;   CALLS.COM program [args]

        cpu 386
        org 100h

start:  jmp     init

old21           dd 0
old67           dd 0
old2f           dd 0
xms_entry       dd 0
counts21        times 256 dd 0
counts67        times 256 dd 0
stderr_writes   dd 0
store_written   dd 0
store_read      dd 0
overlay_loads   dd 0
COUNTS_SIZE     equ $ - counts21
FIRST_FILE      equ 5                   ; handles 0 to 4 are DOS's own

int21:
        push    bx
        movzx   bx, ah
        shl     bx, 2
        inc     dword [cs:counts21 + bx]
        pop     bx
        cmp     ah, 40h
        jne     .read
        cmp     bx, 2
        jne     .written
        inc     dword [cs:stderr_writes]
.written:
        cmp     bx, FIRST_FILE
        jb      .chain
        push    ecx
        movzx   ecx, cx
        add     [cs:store_written], ecx
        pop     ecx
        jmp     short .chain
.read:  cmp     ax, 4B03h
        jne     .not_overlay
        inc     dword [cs:overlay_loads]
.not_overlay:
        cmp     ah, 3Fh
        jne     .chain
        cmp     bx, FIRST_FILE
        jb      .chain
        push    ecx
        movzx   ecx, cx
        add     [cs:store_read], ecx
        pop     ecx
.chain: jmp     far [cs:old21]

; A move's length (the dword at DS:SI) to store_written when its source (the
; word at DS:SI+4 for XMS, the byte for EMS) is 0, conventional memory, else
; to store_read.
%macro COUNT_MOVE 1
        push    eax
        mov     eax, [si]
        cmp     %1 [si + 4], 0
        jne     %%read
        add     [cs:store_written], eax
        jmp     short %%counted
%%read: add     [cs:store_read], eax
%%counted:
        pop     eax
%endmacro

int2f:
        cmp     ax, 4310h
        jne     .chain
        pushf
        call    far [cs:old2f]
        mov     [cs:xms_entry], bx
        mov     [cs:xms_entry + 2], es
        push    cs
        pop     es
        mov     bx, xms
        iret
.chain: jmp     far [cs:old2f]

xms:    cmp     ah, 0Bh
        jne     .go
        COUNT_MOVE word
.go:    jmp     far [cs:xms_entry]

int67:
        push    bx
        movzx   bx, ah
        shl     bx, 2
        inc     dword [cs:counts67 + bx]
        pop     bx
        cmp     ax, 5700h
        jne     .chain
        COUNT_MOVE byte
.chain: jmp     far [cs:old67]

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
        push    ds
        lds     dx, [old2f]
        mov     ax, 252Fh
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
        mov     ax, 352Fh
        int     21h
        mov     [old2f], bx
        mov     [old2f + 2], es
        push    cs
        pop     es
        mov     dx, int2f
        mov     ax, 252Fh
        int     21h

        jmp     run
