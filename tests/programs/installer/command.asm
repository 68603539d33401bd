; A stand-in for \COMMAND.COM on the installer's target drive. It writes what
; it was given to \STANDIN.LOG on the current drive:
;   TAIL=<the command tail as received>
;   CWD=<current drive and directory>
;   MEM=<paragraphs of its own memory block, hex>
;   ENV=<one line per environment string>
; and then does what "/c copy <dir>*.*" asks: every normal file matching the
; pattern is copied into the current directory, one name printed a line, then
; "N file(s) copied". When \READKEY.MRK exists on the current drive it first
; reads one key; when \FAILCOPY.MRK exists it copies nothing, says so and exits
; with code 1. Any other tail exits with code 2.
        cpu     386
        org     100h

TAIL_LEN        equ 80h
TAIL_TEXT       equ 81h
ENV_SEG         equ 2Ch
CHUNK           equ 4096

start:
        mov     dx, dta
        mov     ah, 1Ah
        int     21h

        mov     dx, log_name
        xor     cx, cx
        mov     ah, 3Ch
        int     21h
        jc      fail_log
        mov     [logh], ax

        mov     si, s_tail
        call    log_z
        mov     si, TAIL_TEXT
        movzx   cx, byte [TAIL_LEN]
        call    log_n
        call    log_crlf

        mov     si, s_cwd
        call    log_z
        mov     ah, 19h
        int     21h
        add     al, 'A'
        mov     [cwdbuf], al
        mov     si, cwdbuf + 3
        xor     dl, dl
        mov     ah, 47h
        int     21h
        mov     si, cwdbuf
        call    log_z
        call    log_crlf

        mov     si, s_mem
        call    log_z
        mov     ax, cs
        dec     ax
        mov     es, ax
        mov     ax, [es:3]
        push    ds
        pop     es
        call    log_hex
        call    log_crlf

        push    ds
        mov     ds, [ENV_SEG]
        xor     si, si
.env:   cmp     byte [si], 0
        je      .envdone
        push    si
        push    ds
        push    cs
        pop     ds
        mov     si, s_env
        call    log_z
        pop     ds
        pop     si
        call    log_z               ; leaves SI past the string's zero
        push    si
        push    ds
        push    cs
        pop     ds
        call    log_crlf
        pop     ds
        pop     si
        jmp     .env
.envdone:
        pop     ds

        mov     bx, [logh]
        mov     ah, 3Eh
        int     21h

        mov     dx, key_marker
        mov     ax, 4300h
        int     21h
        jc      .nokey
        xor     ah, ah
        int     16h
.nokey:
        mov     dx, marker
        mov     ax, 4300h
        int     21h
        jc      parse
        mov     si, s_failed
        call    out_z
        mov     ax, 4C01h
        int     21h

parse:
        mov     si, TAIL_TEXT
        call    skip_blanks
        mov     di, w_c
        call    match_word
        jc      bad_tail
        call    skip_blanks
        mov     di, w_copy
        call    match_word
        jc      bad_tail
        call    skip_blanks
        mov     di, pattern
        mov     bx, pattern          ; BX: just past the last '\' or ':'
.pattern_char:  lodsb
        cmp     al, ' '
        jbe     .pattern_done
        stosb
        cmp     al, '\'
        je      .sep
        cmp     al, ':'
        jne     .pattern_char
.sep:   mov     bx, di
        jmp     .pattern_char
.pattern_done:
        cmp     di, pattern
        je      bad_tail
        mov     byte [di], 0
        mov     [name_at], bx

        mov     dx, pattern
        xor     cx, cx
        mov     ah, 4Eh
        int     21h
.file:  jc      done
        call    copy_found
        inc     word [copied]
        mov     ah, 4Fh
        int     21h
        jmp     .file

done:
        mov     ax, [copied]
        call    out_dec
        mov     si, s_copied
        call    out_z
        mov     ax, 4C00h
        int     21h

bad_tail:
        mov     si, s_bad
        call    out_z
        mov     ax, 4C02h
        int     21h

fail_log:
        mov     ax, 4C03h
        int     21h

; copies the file the search found (name in the DTA) into the current directory
copy_found:
        mov     si, dta + 1Eh
        mov     di, [name_at]
.n:     lodsb
        stosb
        or      al, al
        jnz     .n
        mov     dx, pattern
        mov     ax, 3D00h
        int     21h
        jc      .ret
        mov     [srch], ax
        mov     dx, dta + 1Eh
        xor     cx, cx
        mov     ah, 3Ch
        int     21h
        jc      .closesrc
        mov     [dsth], ax
.chunk: mov     bx, [srch]
        mov     dx, buffer
        mov     cx, CHUNK
        mov     ah, 3Fh
        int     21h
        jc      .closedst
        or      ax, ax
        jz      .closedst
        mov     cx, ax
        mov     bx, [dsth]
        mov     ah, 40h
        int     21h
        jmp     .chunk
.closedst:
        mov     bx, [dsth]
        mov     ah, 3Eh
        int     21h
.closesrc:
        mov     bx, [srch]
        mov     ah, 3Eh
        int     21h
        mov     si, dta + 1Eh
        call    out_z
        mov     si, crlf
        call    out_z
.ret:   ret

skip_blanks:
        cmp     byte [si], ' '
        jne     .ret
        inc     si
        jmp     skip_blanks
.ret:   ret

; CF clear when the text at SI starts with the zero-terminated word at DI
; (either case) followed by a blank; SI then points past the word.
match_word:
        push    si
.c:     mov     al, [di]
        or      al, al
        jz      .end
        mov     ah, [si]
        or      ah, 20h
        cmp     ah, al
        jne     .no
        inc     si
        inc     di
        jmp     .c
.end:   cmp     byte [si], ' '
        jne     .no
        add     sp, 2
        clc
        ret
.no:    pop     si
        stc
        ret

; writes CX bytes at DS:SI to the log
log_n:
        mov     dx, si
        mov     bx, [cs:logh]
        mov     ah, 40h
        int     21h
        ret

; writes the zero-terminated text at DS:SI to the log; SI ends past the zero
log_z:
        mov     dx, si
.len:   lodsb
        or      al, al
        jnz     .len
        mov     cx, si
        sub     cx, dx
        dec     cx
        jz      .ret
        push    si
        mov     bx, [cs:logh]
        mov     ah, 40h
        int     21h
        pop     si
.ret:   ret

log_crlf:
        mov     si, crlf
        jmp     log_z

log_hex:
        mov     di, hexbuf
        mov     cx, 4
.d:     rol     ax, 4
        mov     dl, al
        and     dl, 0Fh
        add     dl, '0'
        cmp     dl, '9'
        jbe     .p
        add     dl, 'A' - '9' - 1
.p:     mov     [di], dl
        inc     di
        loop    .d
        mov     si, hexbuf
        jmp     log_z

out_z:
        mov     dx, si
.len:   lodsb
        or      al, al
        jnz     .len
        mov     cx, si
        sub     cx, dx
        dec     cx
        mov     bx, 1
        mov     ah, 40h
        int     21h
        ret

out_dec:
        mov     di, decbuf + 5
        mov     bx, 10
.d:     xor     dx, dx
        div     bx
        add     dl, '0'
        dec     di
        mov     [di], dl
        or      ax, ax
        jnz     .d
        mov     si, di
        jmp     out_z

log_name        db '\STANDIN.LOG', 0
marker          db '\FAILCOPY.MRK', 0
key_marker      db '\READKEY.MRK', 0
s_tail          db 'TAIL=', 0
s_cwd           db 'CWD=', 0
s_mem           db 'MEM=', 0
s_env           db 'ENV=', 0
s_failed        db 'Insufficient disk space', 13, 10, '        0 file(s) copied', 13, 10, 0
s_copied        db ' file(s) copied', 13, 10, 0
s_bad           db 'Bad command or file name', 13, 10, 0
w_c             db '/c', 0
w_copy          db 'copy', 0
crlf            db 13, 10, 0
cwdbuf          db '?:\'
                times 65 db 0
hexbuf          times 5 db 0
decbuf          times 6 db 0
logh            dw 0
srch            dw 0
dsth            dw 0
copied          dw 0
name_at         dw 0
pattern         times 140 db 0
dta             times 43 db 0
buffer:
