; VSTATE.COM: writes the display's state to standard output as one line,
; "VIDEO mode columns rows page blink cursor" in hexadecimal: the BIOS video
; mode, the columns, the rows (0040:0084 + 1), the active page, 0040:0065's
; blink bit (20h) and the cursor shape (0040:0060), for a batch that checks
; what a program left behind.
        org     100h
        mov     dx, label
        mov     cx, label_end - label
        call    write
        mov     ah, 0Fh
        int     10h
        push    bx
        push    ax
        call    hex_byte                ; AL the mode
        pop     ax
        mov     al, ah
        call    hex_byte                ; the columns
        push    ds
        push    word 40h
        pop     ds
        mov     al, [84h]
        inc     al
        mov     bl, [65h]
        mov     si, [60h]
        pop     ds
        push    bx
        call    hex_byte                ; the rows
        pop     bx
        pop     ax                      ; BH the page
        push    bx
        mov     al, ah
        call    hex_byte
        pop     bx
        mov     al, bl
        and     al, 20h
        call    hex_byte
        mov     ax, si
        push    ax
        mov     al, ah
        call    hex_byte
        pop     ax
        call    hex_byte
        mov     dx, crlf
        mov     cx, 2
        call    write
        mov     ax, 4C00h
        int     21h

; AL as " hh".
hex_byte:
        mov     ah, al
        shr     al, 4
        call    digit
        mov     [text + 1], al
        mov     al, ah
        and     al, 0Fh
        call    digit
        mov     [text + 2], al
        mov     dx, text
        mov     cx, 3
        jmp     write
digit:
        add     al, '0'
        cmp     al, '9'
        jbe     .done
        add     al, 'A' - '0' - 10
.done:  ret

; DX the text, CX its length, to standard output.
write:
        mov     bx, 1
        mov     ah, 40h
        int     21h
        ret

label   db "VIDEO"
label_end:
text    db " hh"
crlf    db 13, 10
