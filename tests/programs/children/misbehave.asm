; MISBEHAVE.COM: a child that ends badly in the way the second word of its
; command tail names (the first is the source file DUV passes): "x N" exits
; with code N (0 to 255), "c" closes handles 0 to 4 first, "e" gives back its
; own environment block first, "h" hooks INT 21h, 10h, 16h and 1Ch and
; ends without unhooking them (its memory is freed, the vectors still point into
; it), "k" reads keys with DOS function 08h (which Ctrl+C breaks off) until
; an "x", then ends.
        org     100h
        mov     si, 81h
        call    skip_spaces
.word:  lodsb
        cmp     al, ' '
        ja      .word
        dec     si
        call    skip_spaces
        lodsb
        cmp     al, 'x'
        je      exit_code
        cmp     al, 'c'
        je      close_handles
        cmp     al, 'e'
        je      free_environment
        cmp     al, 'h'
        je      hook_and_leave
        cmp     al, 'k'
        je      read_keys
        jmp     done
skip_spaces:
        cmp     byte [si], ' '
        jne     .done
        inc     si
        jmp     skip_spaces
.done:  ret
exit_code:
        call    skip_spaces
        xor     bx, bx
.digit: movzx   ax, byte [si]
        sub     al, '0'
        jb      .exit
        cmp     al, 9
        ja      .exit
        imul    bx, bx, 10
        add     bx, ax
        inc     si
        jmp     .digit
.exit:  mov     al, bl
        mov     ah, 4Ch
        int     21h
close_handles:
        xor     bx, bx
.close: mov     ah, 3Eh
        int     21h
        inc     bx
        cmp     bx, 5
        jb      .close
        jmp     done
free_environment:
        mov     es, [2Ch]
        mov     ah, 49h
        int     21h
hook_and_leave:
        mov     ax, 3510h
        int     21h
        mov     [old10], bx
        mov     [old10 + 2], es
        mov     ax, 3516h
        int     21h
        mov     [old16], bx
        mov     [old16 + 2], es
        mov     ax, 3521h
        int     21h
        mov     [old21], bx
        mov     [old21 + 2], es
        mov     dx, int21
        mov     ax, 2521h
        int     21h
        mov     ax, 351Ch
        int     21h
        mov     [old1C], bx
        mov     [old1C + 2], es
        mov     dx, int1C
        mov     ax, 251Ch
        int     21h
        mov     dx, int10
        mov     ax, 2510h
        int     21h
        mov     dx, int16
        mov     ax, 2516h
        int     21h
        jmp     done
read_keys:
        mov     ah, 08h
        int     21h
        cmp     al, 'x'
        jne     read_keys
done:   mov     ax, 4C00h
        int     21h

int10:  jmp     far [cs:old10]
int16:  jmp     far [cs:old16]
int21:  jmp     far [cs:old21]
int1C:  jmp     far [cs:old1C]
old21   dd      0
old1C   dd      0
old10   dd      0
old16   dd      0
