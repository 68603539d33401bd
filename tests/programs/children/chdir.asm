; CHDIR.COM: a child that moves the current directory. It changes to the last
; word of its command tail, selecting the drive first when the word begins
; with a letter and a colon, and leaves it so.
        org     100h
        mov     si, 81h
        movzx   bx, byte [80h]
        mov     byte [si + bx], 0
        lea     di, [si + bx]
.back:  cmp     di, si
        je      .word
        cmp     byte [di - 1], ' '
        je      .word
        dec     di
        jmp     .back
.word:  cmp     byte [di], 0
        je      .done
        cmp     byte [di + 1], ':'
        jne     .cd
        mov     dl, [di]
        or      dl, 20h
        sub     dl, 'a'
        mov     ah, 0Eh
        int     21h
.cd:    mov     dx, di
        mov     ah, 3Bh
        int     21h
.done:  mov     ax, 4C00h
        int     21h
