; FONTDUMP.COM: writes the video BIOS's 8x16 character set (256 glyphs, 16 bytes
; each, top row first, bit 7 the leftmost pixel) to FONT.BIN, for the browser
; test to read the text screen from the emulator's pixels. The bytes go to
; FONT.TMP first and are renamed at the end, so FONT.BIN appears whole or not at all.
; Exit code 0, or 1 when DOS refused a step.
        org 100h

GLYPH_BYTES     equ 16
FONT_BYTES      equ 256 * GLYPH_BYTES
BIOS_FONT_INFO  equ 1130h               ; INT 10h: character generator information
FONT_8X16       equ 06h                 ; BH: the ROM's 8x16 set

        mov ax, BIOS_FONT_INFO
        mov bh, FONT_8X16
        push ds
        int 10h                         ; ES:BP = the font
        pop ds
        mov [font_seg], es
        mov [font_off], bp
        push cs
        pop es

        mov ah, 3Ch                     ; create FONT.TMP
        xor cx, cx
        mov dx, tmp_name
        int 21h
        jc failed
        mov bx, ax
        push ds
        mov cx, FONT_BYTES
        mov dx, [font_off]
        mov ds, [font_seg]
        mov ah, 40h                     ; write CX bytes from DS:DX
        int 21h
        pop ds
        jc failed
        cmp ax, FONT_BYTES
        jne failed
        mov ah, 3Eh                     ; close
        int 21h
        jc failed
        mov ah, 56h                     ; rename DS:DX to ES:DI
        mov dx, tmp_name
        mov di, bin_name
        int 21h
        jc failed
        mov ax, 4C00h
        int 21h
failed:
        mov ax, 4C01h
        int 21h

tmp_name db "FONT.TMP", 0
bin_name db "FONT.BIN", 0
font_seg dw 0
font_off dw 0
