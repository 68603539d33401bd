; TIMER.COM - runs a program once and appends the emulated time it took to
; TIMES.DAT in the current directory, for the benchmark.
;
;   TIMER.COM [/W:ms] program [arguments]
;
; A record is six bytes: the time in PIT counts (1,193,182 a second) as a
; dword, then a word: the program's exit code, or 100h plus the DOS error when
; it could not be started. With /W:ms the program runs again and again until
; ms milliseconds have passed, and nothing is recorded: a warm-up, as DOSBox's
; cycles=max takes a while to settle on a new kind of load.
;
; The time is read from PIT channel 0, set to mode 2 (rate generator: the
; count runs down from 65536 by one, so a latched count is the time into the
; current BIOS tick), and the BIOS tick count, read again until no tick fell
; between the two. The BIOS keeps its rate: the period is still 65536.

        cpu 386
        org 100h

PIT_COMMAND     equ 43h
PIT_CHANNEL0    equ 40h
PIT_MODE2       equ 34h                 ; channel 0, low then high byte, mode 2, binary
PIT_LATCH0      equ 00h
BIOS_DATA       equ 40h
BIOS_TICKS      equ 6Ch
TICKS_A_DAY     equ 1800B0h
COUNTS_A_MS     equ 1193                ; a warm-up needs no better
KEEP_PARAS      equ 100h                ; the program and its stack: 4 KB
EXEC_FAILED     equ 100h
RECORD_SIZE     equ 6
TAIL            equ 80h

start:
        mov     sp, stack_top
        mov     bx, KEEP_PARAS
        mov     ah, 4Ah
        int     21h

        mov     si, TAIL + 1
        call    skip_spaces
        cmp     word [si], "/W"
        jne     .name
        cmp     byte [si + 2], ":"
        jne     .name
        add     si, 3
        call    read_decimal
        imul    eax, eax, COUNTS_A_MS
        mov     [warm_up], eax
        call    skip_spaces
.name:
        call    take_program

        cli
        mov     al, PIT_MODE2
        out     PIT_COMMAND, al
        xor     al, al
        out     PIT_CHANNEL0, al
        out     PIT_CHANNEL0, al
        sti

        call    now
        mov     [start_ticks], eax
        mov     [start_count], dx
.again:
        call    run
        call    elapsed
        cmp     dword [warm_up], 0
        je      .record
        cmp     eax, [warm_up]
        jb      .again
        jmp     .done
.record:
        mov     [record], eax
        mov     dx, times_name
        mov     ax, 3D01h
        int     21h
        jnc     .opened
        xor     cx, cx
        mov     ah, 3Ch
        int     21h
        jc      .done
.opened:
        mov     bx, ax
        mov     ax, 4202h
        xor     cx, cx
        xor     dx, dx
        int     21h
        mov     dx, record
        mov     cx, RECORD_SIZE
        mov     ah, 40h
        int     21h
        mov     ah, 3Eh
        int     21h
.done:
        mov     ax, 4C00h
        int     21h

%include "dosrun.inc"
%include "program_line.inc"

; The program, once; its exit code or the EXEC error in status.
run:
        mov     bx, exec_block
        mov     dx, program
        call    exec_keeping_stack
        jc      .failed
        mov     ah, 4Dh
        int     21h
        xor     ah, ah
        mov     [status], ax
        ret
.failed:
        add     ax, EXEC_FAILED
        mov     [status], ax
        ret

; EAX the BIOS ticks, DX the PIT counts gone by in the current tick.
now:
        push    es
        push    word BIOS_DATA
        pop     es
.again:
        sti
        mov     ebx, [es:BIOS_TICKS]
        mov     al, PIT_LATCH0
        out     PIT_COMMAND, al
        in      al, PIT_CHANNEL0
        mov     dl, al
        in      al, PIT_CHANNEL0
        mov     dh, al
        mov     eax, [es:BIOS_TICKS]
        cmp     eax, ebx
        jne     .again
        neg     dx                      ; a count of c is 65536 - c counts gone by
        pop     es
        ret

; EAX the PIT counts since start_ticks and start_count.
elapsed:
        call    now
        sub     eax, [start_ticks]
        jns     .same_day
        add     eax, TICKS_A_DAY
.same_day:
        shl     eax, 16
        movzx   edx, dx
        add     eax, edx
        movzx   edx, word [start_count]
        sub     eax, edx
        ret

times_name      db "TIMES.DAT", 0
blank_fcb       db 0, "           ", 0, 0, 0, 0
exec_block      dw 0, tail, 0, blank_fcb, 0, blank_fcb, 0
warm_up         dd 0
record          dd 0
status          dw 0

section .bss
start_ticks     resd 1
start_count     resw 1
program         resb 128
tail            resb 130
                resb 1024
stack_top:
