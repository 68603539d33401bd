; VMODE.COM ... XX: a child that leaves the display in another state, named by
; the last two characters of its command tail: graphics mode 13h, 40-column
; text, 50-row text (8x8 font), plain 80 x 25, VESA text mode 108h (80 x 60),
; S3 text mode 54h (132 x 43), display page 1, blinking off or on.
        org     100h
        movzx   si, byte [80h]
        mov     ax, [si + 81h - 2]
        mov     si, actions
.find:  cmp     word [si], 0
        je      .done
        cmp     ax, [si]
        je      .found
        add     si, 4
        jmp     .find
.found: call    [si + 2]
.done:  mov     ax, 4C00h
        int     21h

actions:
        dw      '13', graphics
        dw      '40', forty
        dw      '50', fifty
        dw      '25', plain
        dw      '08', vesa
        dw      '54', s3
        dw      'p1', page1
        dw      'b0', blink_off
        dw      'b1', blink_on
        dw      0

graphics:
        mov     ax, 0013h
        int     10h
        ret
forty:  mov     ax, 0001h
        int     10h
        ret
fifty:  mov     ax, 0003h
        int     10h
        mov     ax, 1112h
        xor     bl, bl
        int     10h
        ret
plain:  mov     ax, 0003h
        int     10h
        ret
vesa:   mov     ax, 4F02h
        mov     bx, 108h
        int     10h
        ret
s3:     mov     ax, 0054h
        int     10h
        ret
page1:  mov     ax, 0501h
        int     10h
        ret
blink_off:
        mov     ax, 1003h
        xor     bx, bx
        int     10h
        ret
blink_on:
        mov     ax, 1003h
        mov     bx, 1
        int     10h
        ret
