; PROBE.COM - the pieces of a swapped run on their own, for the benchmark,
; which times it with TIMER.COM: a plain EXEC of NOP.EXE, the same with the
; EMS or the XMS moves of a region out and back, with the swap file's writes,
; commit and overlay load of it (the file an MZ header and the region, as the
; core makes it), or the console messages of a run with the swap file.
;
;   PROBE.COM piece runs bytes
;
; piece: P plain EXEC, E EMS moves, X XMS moves, F the swap file, M messages;
; runs: how many times; bytes: the region, as many as the run it is compared
; with swaps (a multiple of 16). The region lies in conventional memory above
; the program; the stores are set up and taken down around the runs, so that
; the same line with 0 runs times all but the runs. The moves and the copies
; run between EXECs, as in a swapped run.

        cpu 386
        org 100h

BLOCK           equ 0FFF0h              ; the core's file block
HEADER_SIZE     equ 32                  ; the swap file's MZ header: 2 paragraphs
KEEP_PARAS      equ 1000h               ; the program: 64 KB
HIDDEN_SYSTEM   equ 06h
TAIL            equ 81h

start:
        mov     sp, stack_top
        mov     bx, KEEP_PARAS
        mov     ah, 4Ah
        int     21h
        mov     si, TAIL
        call    skip_spaces
        lodsb
        mov     di, piece_letters
        mov     cx, PIECES
        repne   scasb
        jne     fail
        sub     di, piece_letters + 1
        add     di, di
        mov     ax, [pieces + di]
        mov     [piece], ax
        call    read_decimal
        mov     [runs], eax
        call    read_decimal
        mov     [region], eax
        mov     [ems_move], eax
        mov     [ems_back], eax
        mov     [xms_move], eax
        mov     [xms_back], eax

        mov     ebx, [region]
        add     ebx, 15
        shr     ebx, 4
        mov     ah, 48h
        int     21h
        jc      fail
        mov     [region_seg], ax
        mov     [ems_move + 9], ax
        mov     [ems_back + 16], ax
        mov     [xms_move + 8], ax
        mov     [xms_back + 14], ax

        mov     ebx, [region]
        add     ebx, 16383
        shr     ebx, 14
        mov     ah, 43h
        int     67h
        test    ah, ah
        jnz     fail
        mov     [ems_handle], dx
        mov     [ems_move + 12], dx
        mov     [ems_back + 5], dx

        mov     ax, 4310h
        int     2Fh
        mov     [xms_entry], bx
        mov     [xms_entry + 2], es
        push    cs
        pop     es
        mov     edx, [region]
        add     edx, 1023
        shr     edx, 10
        mov     ah, 09h
        call    far [xms_entry]
        cmp     ax, 1
        jne     fail
        mov     [xms_handle], dx
        mov     [xms_move + 10], dx
        mov     [xms_back + 4], dx

        mov     eax, [region]
        add     eax, HEADER_SIZE + 511
        mov     edx, eax
        shr     edx, 9
        mov     [swap_header + 4], dx
        inc     ax
        and     ax, 511
        mov     [swap_header + 2], ax
        mov     ax, [region_seg]
        mov     [overlay_block], ax
        mov     [overlay_block + 2], ax

        call    create_new
        jc      fail

.run:
        cmp     dword [runs], 0
        je      .ran
        call    [piece]
        dec     dword [runs]
        jmp     .run
.ran:
        call    close_swap
        call    delete_swap
        mov     dx, [ems_handle]
        mov     ah, 45h
        int     67h
        mov     dx, [xms_handle]
        mov     ah, 0Ah
        call    far [xms_entry]
        mov     ax, 4C00h
        int     21h
fail:
        mov     ax, 4C01h
        int     21h

%include "dosrun.inc"

; ---------------------------------------------------------------- pieces

piece_letters   db "PEXFM"
PIECES          equ $ - piece_letters
pieces          dw plain_exec, exec_ems, exec_xms, exec_file, messages

exec_ems:
        call    plain_exec
        mov     si, ems_move
        call    ems_call
        mov     si, ems_back
ems_call:
        mov     ax, 5700h
        int     67h
        ret

exec_xms:
        call    plain_exec
        mov     si, xms_move
        call    xms_call
        mov     si, xms_back
xms_call:
        mov     ah, 0Bh
        call    far [xms_entry]
        ret

; The core's copies, on a swap file kept open: the header and the region
; written, a commit (a duplicate handle closed), the header read back and the
; region loaded as an overlay by the file's name.
exec_file:
        call    plain_exec
        call    rewind
        mov     ah, 40h
        mov     cx, HEADER_SIZE
        mov     dx, swap_header
        int     21h
        mov     ah, 40h
        call    blocks
        mov     bx, [swap_handle]
        mov     ah, 45h
        int     21h
        mov     bx, ax
        mov     ah, 3Eh
        int     21h
        call    rewind
        mov     ah, 3Fh
        mov     cx, HEADER_SIZE
        mov     dx, header_back
        int     21h
        push    cs
        pop     es
        mov     bx, overlay_block
        mov     dx, swap_name
        mov     ax, 4B03h
        int     21h
        ret

; What the core writes when its messages are on, with the cursor kept.
messages:
        mov     dx, msg_out
        mov     cx, MSG_OUT
        call    write_error
        mov     dx, erase_out
        mov     cx, ERASE_OUT
        call    write_error
        mov     ah, 03h
        xor     bh, bh
        int     10h
        push    dx
        mov     dx, msg_in
        mov     cx, MSG_IN
        call    write_error
        mov     dx, erase_in
        mov     cx, ERASE_IN
        call    write_error
        pop     dx
        mov     ah, 02h
        xor     bh, bh
        int     10h
        ret
write_error:
        mov     bx, 2
        mov     ah, 40h
        int     21h
        ret

; The swap file, kept open for the copies.
create_new:
        mov     dx, swap_name
        mov     cx, HIDDEN_SYSTEM
        mov     ah, 5Bh
        int     21h
        mov     [swap_handle], ax
        ret
close_swap:
        mov     bx, [swap_handle]
        mov     ah, 3Eh
        int     21h
        ret
delete_swap:
        mov     dx, swap_name
        mov     ah, 41h
        int     21h
        ret
rewind:
        mov     bx, [swap_handle]
        mov     ax, 4200h
        xor     cx, cx
        xor     dx, dx
        int     21h
        ret

; AH 40h write or 3Fh read: the region in blocks, through the swap file.
blocks:
        mov     [block_function], ah
        mov     ebp, [region]
        mov     di, [region_seg]
.block:
        mov     ecx, BLOCK
        cmp     ebp, ecx
        jae     .count
        mov     ecx, ebp
.count:
        sub     ebp, ecx
        push    ds
        mov     ah, [block_function]
        mov     bx, [swap_handle]
        mov     ds, di
        xor     dx, dx
        int     21h
        pop     ds
        add     di, BLOCK / 16
        test    ebp, ebp
        jnz     .block
        ret

plain_exec:
        mov     [exec_block + 4], cs
        mov     [exec_block + 8], cs
        mov     [exec_block + 12], cs
        mov     bx, exec_block
        mov     dx, nop_name
        jmp     exec_keeping_stack

; ---------------------------------------------------------------- data

msg_out         db "Swapping out..."
MSG_OUT         equ $ - msg_out
erase_out       db 13, "               ", 13
ERASE_OUT       equ $ - erase_out
msg_in          db 13, 10, "Swapping in..."
MSG_IN          equ $ - msg_in
erase_in        db 13, "              ", 13
ERASE_IN        equ $ - erase_in

swap_name       db "C:\DUV.SWP", 0
swap_header     db "MZ", 0, 0, 0, 0, 0, 0, 2, 0
                times HEADER_SIZE - 10 db 0
overlay_block   dw 0, 0
nop_name        db "NOP.EXE", 0
empty_tail      db 0, 13
blank_fcb       db 0, "           ", 0, 0, 0, 0
exec_block      dw 0, empty_tail, 0, blank_fcb, 0, blank_fcb, 0

; EMS 4.0 move-region: length, source type, handle, offset, segment or page,
; then the same for the destination. Type 0 conventional, 1 expanded.
ems_move        dd 0
                db 0
                dw 0, 0, 0
                db 1
                dw 0, 0, 0
ems_back        dd 0
                db 1
                dw 0, 0, 0
                db 0
                dw 0, 0, 0
; XMS move: length, source handle, offset, destination handle, offset; handle 0
; takes a segment:offset.
xms_move        dd 0
                dw 0
                dd 0
                dw 0
                dd 0
xms_back        dd 0
                dw 0
                dd 0
                dw 0
                dd 0

section .bss
region          resd 1
region_seg      resw 1
ems_handle      resw 1
xms_handle      resw 1
xms_entry       resd 1
swap_handle     resw 1
header_back     resb HEADER_SIZE
block_function  resb 1
piece           resw 1
runs            resd 1
                resb 1024
stack_top:
