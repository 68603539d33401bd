; PAINT.COM ... XX: a child that leaves a picture on the screen. The last two
; characters of its command tail pick the display first: "50" 50-row text
; (8x8 font), "13" graphics mode 13h, "p1" display page 1, anything else the
; text screen as found.
; On a text screen it writes "PAINTED" in yellow on red at row 3, column 10,
; and "BOTTOM" at the start of the last row, straight into video memory.
        org     100h
        movzx   si, byte [80h]
        mov     ax, [si + 81h - 2]
        cmp     ax, '13'
        je      graphics
        cmp     ax, 'p1'
        je      page1
        cmp     ax, '50'
        jne     paint
        mov     ax, 0003h
        int     10h
        mov     ax, 1112h
        xor     bl, bl
        int     10h
        jmp     paint
page1:  mov     ax, 0501h
        int     10h
paint:  push    0B800h
        pop     es
        push    0040h
        pop     fs
        mov     bx, [fs:4Eh]            ; the shown page's start
        lea     di, [bx + (2 * 80 + 9) * 2]
        mov     si, painted
        mov     ah, 4Eh
        call    put
        movzx   ax, byte [fs:84h]       ; rows - 1
        imul    di, ax, 80 * 2
        add     di, bx
        mov     si, bottom
        mov     ah, 07h
        call    put
        jmp     done
graphics:
        mov     ax, 0013h
        int     10h
done:   mov     ax, 4C00h
        int     21h
put:    lodsb
        test    al, al
        jz      .end
        stosw
        jmp     put
.end:   ret
painted db      "PAINTED", 0
bottom  db      "BOTTOM", 0
