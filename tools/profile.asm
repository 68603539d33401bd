; PROFILE.COM - runs a program once and writes to PROFILE.DAT where the CPU
; was at each of many timer interrupts: a sampling profile, for
; tools/profile.py.
;
;   PROFILE.COM program [arguments]
;
; PROFILE.DAT holds one record a sample, four bytes: the interrupted IP, then
; CS; at most MAX_SAMPLES of them, the first ones taken.
;
; PIT channel 0 runs about SAMPLE_DIVISOR times as fast as the BIOS rate (mode
; 2), each period drawn anew from SAMPLE_COUNT - JITTER to SAMPLE_COUNT +
; JITTER - 1 counts: at fixed cycles a round trip takes the same instructions
; every time, and a fixed period would sample the same few points of each.
; The BIOS's handler gets one interrupt each time 65536 counts have passed,
; so its tick count keeps time. Interrupts that find IF clear are taken late,
; at the STI: code run with interrupts off is charged to the instruction
; after it; while the timer is masked at the PIC its samples are lost.

        cpu 386
        org 100h

PIT_COMMAND     equ 43h
PIT_CHANNEL0    equ 40h
PIT_MODE2       equ 34h                 ; channel 0, low then high byte, mode 2, binary
PIC_COMMAND     equ 20h
PIC_EOI         equ 20h
TIMER_VECTOR    equ 08h
SAMPLE_DIVISOR  equ 1024                ; 18,643 samples an emulated second
SAMPLE_COUNT    equ 10000h / SAMPLE_DIVISOR
JITTER          equ SAMPLE_COUNT / 2
KEEP_PARAS      equ 100h                ; the program and its stack: 4 KB
BUFFER_PARAS    equ 1000h               ; 64 KB of samples
SAMPLE_BYTES    equ 4
MAX_SAMPLES     equ 10000h / SAMPLE_BYTES - 1
TAIL            equ 80h
LFSR_TAPS       equ 0B400h

start:
        mov     sp, stack_top
        mov     bx, KEEP_PARAS
        mov     ah, 4Ah
        int     21h
        mov     bx, BUFFER_PARAS
        mov     ah, 48h
        int     21h
        jc      .done
        mov     [buffer], ax

        mov     si, TAIL + 1
        call    skip_spaces
        call    take_program

        mov     ax, 3500h + TIMER_VECTOR
        int     21h
        mov     [old_timer], bx
        mov     [old_timer + 2], es
        push    cs
        pop     es
        mov     dx, sample
        mov     ax, 2500h + TIMER_VECTOR
        int     21h
        mov     ax, SAMPLE_COUNT
        call    set_pit

        mov     bx, exec_block
        mov     dx, program
        call    exec_keeping_stack

        xor     ax, ax                  ; 65536: the BIOS rate
        call    set_pit
        push    ds
        lds     dx, [old_timer]
        mov     ax, 2500h + TIMER_VECTOR
        int     21h
        pop     ds

        mov     dx, profile_name
        xor     cx, cx
        mov     ah, 3Ch
        int     21h
        jc      .done
        mov     bx, ax
        mov     cx, [taken]
        xor     dx, dx
        push    ds
        mov     ds, [cs:buffer]
        mov     ah, 40h
        int     21h
        pop     ds
        mov     ah, 3Eh
        int     21h
.done:
        mov     ax, 4C00h
        int     21h

%include "dosrun.inc"
%include "program_line.inc"

; AX the PIT's count for channel 0 (0: 65536).
set_pit:
        cli
        push    ax
        mov     al, PIT_MODE2
        out     PIT_COMMAND, al
        pop     ax
        out     PIT_CHANNEL0, al
        mov     al, ah
        out     PIT_CHANNEL0, al
        sti
        ret

; The timer interrupt: the interrupted CS:IP into the buffer, then the BIOS's
; handler each time 65536 counts have passed, else the end of the interrupt.
sample:
        push    bp
        mov     bp, sp
        push    ax
        push    bx
        push    ds
        mov     bx, [cs:taken]
        cmp     bx, MAX_SAMPLES * SAMPLE_BYTES
        jae     .full
        mov     ds, [cs:buffer]
        mov     ax, [bp + 2]            ; IP
        mov     [bx], ax
        mov     ax, [bp + 4]            ; CS
        mov     [bx + 2], ax
        add     word [cs:taken], SAMPLE_BYTES
.full:
        pop     ds
        ; The next period: a 16-bit Galois LFSR's low bits.
        mov     ax, [cs:lfsr]
        shr     ax, 1
        jnc     .shifted
        xor     ax, LFSR_TAPS
.shifted:
        mov     [cs:lfsr], ax
        and     ax, 2 * JITTER - 1
        add     ax, SAMPLE_COUNT - JITTER
        out     PIT_CHANNEL0, al
        xchg    al, ah
        out     PIT_CHANNEL0, al
        xchg    al, ah
        pop     bx
        ; Each period written is run once: their sum is the time passed.
        add     [cs:phase], ax
        jc      .bios
        mov     al, PIC_EOI
        out     PIC_COMMAND, al
        pop     ax
        pop     bp
        iret
.bios:
        pop     ax
        pop     bp
        jmp     far [cs:old_timer]

profile_name    db "PROFILE.DAT", 0
blank_fcb       db 0, "           ", 0, 0, 0, 0
exec_block      dw 0, tail, 0, blank_fcb, 0, blank_fcb, 0
taken           dw 0
phase           dw 0
lfsr            dw 0ACE1h
buffer          dw 0

section .bss
old_timer       resd 1
program         resb 128
tail            resb 130
                resb 1024
stack_top:
