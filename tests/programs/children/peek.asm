; PEEK.COM: a child that waits for a key without taking it: it polls the
; keyboard until a key is waiting and ends, leaving the key in the buffer, so
; a Ctrl+Break pressed meanwhile stays behind as its 0000h key.
        org     100h
.poll:  mov     ah, 01h
        int     16h
        jz      .poll
        mov     ax, 4C00h
        int     21h
