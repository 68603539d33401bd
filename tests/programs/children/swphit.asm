; SWPHIT.COM: does to C:\DUV.SWP, the swap file of the program that runs it,
; what the last character of its command tail names (DUV puts the source
; file's name before it): "d" deletes it, "t" cuts it
; to nothing, "z" writes zeros over its first 2 KB (the code), "e" over its
; last 2 KB (the heap), "r" deletes it and makes a file of zeros as long in
; its place, "h" writes a zero over the word at offset 8, the size of its
; header in paragraphs, so that a load by the header would take the header
; too and reach past the region. Ends with exit code 0 when DOS did it all,
; else 1.
        org     100h
ZEROS   equ     2048
HEADER_PARAGRAPHS equ 8
        movzx   si, byte [80h]
        mov     al, [80h + si]
        cmp     al, 'd'
        je      delete
        cmp     al, 't'
        je      truncate
        cmp     al, 'z'
        je      zero_start
        cmp     al, 'e'
        je      zero_end
        cmp     al, 'r'
        je      replace
        cmp     al, 'h'
        je      header
        jmp     refused

delete: call    remove
        jmp     done

truncate:
        call    open
        xor     cx, cx
        call    write
        jmp     close_done

zero_start:
        call    open
        mov     cx, ZEROS
        call    write
        jmp     close_done

zero_end:
        call    open
        mov     ax, 4202h
        mov     cx, -1
        mov     dx, -ZEROS
        int     21h
        jc      refused
        mov     cx, ZEROS
        call    write
        jmp     close_done

header:
        call    open
        mov     ax, 4200h
        xor     cx, cx
        mov     dx, HEADER_PARAGRAPHS
        int     21h
        jc      refused
        mov     cx, 2
        call    write
        jmp     close_done

replace:
        call    open
        mov     ax, 4202h               ; the length in DX:AX
        xor     cx, cx
        xor     dx, dx
        int     21h
        jc      refused
        mov     [length], ax
        mov     [length + 2], dx
        mov     ah, 3Eh
        int     21h
        call    remove
        mov     ah, 3Ch
        xor     cx, cx
        mov     dx, name
        int     21h
        jc      refused
        mov     bx, ax
.block: mov     cx, ZEROS
        cmp     word [length + 2], 0
        jne     .full
        cmp     [length], cx
        jae     .full
        mov     cx, [length]
.full:  jcxz    close_done
        sub     [length], cx
        sbb     word [length + 2], 0
        call    write
        jmp     .block

; BX the handle: CX zeros written at the file pointer.
write:  mov     ah, 40h
        mov     dx, zeros
        int     21h
        jc      refused
        ret

open:   mov     ax, 3D02h
        mov     dx, name
        int     21h
        jc      refused
        mov     bx, ax
        ret

remove: mov     ax, 4301h
        xor     cx, cx
        mov     dx, name
        int     21h
        jc      refused
        mov     ah, 41h
        mov     dx, name
        int     21h
        jc      refused
        ret

close_done:
        mov     ah, 3Eh
        int     21h
done:   mov     ax, 4C00h
        int     21h
refused:
        mov     ax, 4C01h
        int     21h

name    db      "C:\DUV.SWP", 0
length  dd      0
zeros   times ZEROS db 0
