; ROWS.COM 43|50: switches the colour text screen to 43 or 50 rows (VGA, 8x8 font).
        org     100h
        mov     si, 82h
        cmp     byte [si], '4'
        jne     .fifty
        mov     ax, 1201h               ; 350 scan lines for the next mode set: 43 rows
        mov     bl, 30h
        int     10h
.fifty:
        mov     ax, 0003h
        int     10h
        mov     ax, 1112h               ; 8x8 font
        xor     bl, bl
        int     10h
        mov     ax, 4C00h
        int     21h
