; MISBEHAVE.COM: a child that ends badly in the way the first word of its
; command tail names: "x N" exits with code N (0 to 255), "c" closes handles
; 0 to 4 first, "e" gives back its own environment block first.
        org     100h
        mov     al, [82h]
        cmp     al, 'x'
        je      exit_code
        cmp     al, 'c'
        je      close_handles
        cmp     al, 'e'
        je      free_environment
        jmp     done
exit_code:
        mov     si, 84h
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
done:   mov     ax, 4C00h
        int     21h
