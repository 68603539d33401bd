; VMODE.COM ... 13|40|50|25: a child that leaves the display in another mode,
; named by the last two characters of its command tail: graphics mode 13h,
; 40-column text, 50-row text (8x8 font) or plain 80 x 25.
        org     100h
        movzx   si, byte [80h]
        mov     ax, [si + 81h - 2]
        cmp     ax, '13'
        je      .graphics
        cmp     ax, '40'
        je      .forty
        mov     bx, ax
        mov     ax, 0003h
        int     10h
        cmp     bx, '50'
        jne     .done
        mov     ax, 1112h
        xor     bl, bl
        int     10h
        jmp     .done
.graphics:
        mov     ax, 0013h
        int     10h
        jmp     .done
.forty: mov     ax, 0001h
        int     10h
.done:  mov     ax, 4C00h
        int     21h
