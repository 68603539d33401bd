; The swapping exec core. Section .resident opens the code segment; all of the
; program from __swap_boundary up to the heap top (the rest of the code, the
; data, the stack, the heap) is copied to the swap store while a child runs and
; may be overwritten by it. So from the shrink to the end of the swap-in the
; core touches nothing but this section: its fields are reached through CS,
; it runs on ResidentStack, and it references no symbol outside the section
; (tools/check_resident.py enforces that at link time).
;
; cdecl from -m16 code: 32-bit return address, arguments at [esp+4] onwards.

bits 16
cpu 386

global ExecSwapped, SetSwapMessages
extern __swap_boundary

; ExecutorState (executor/swap_store.h)
STATE_SWAP_SIZE     equ 0
STATE_EMS_HANDLE    equ 4
STATE_EMS_FRAME     equ 6
STATE_SWAP_HANDLE   equ 8
STATE_EMS_IN_USE    equ 10
STATE_FILE_IN_USE   equ 11

DOS                 equ 21h
EMM                 equ 67h
VIDEO               equ 10h
BREAK_VECTOR        equ 1Bh
CTRL_C_VECTOR       equ 23h
STANDARD_ERROR      equ 2
CR                  equ 0Dh
LF                  equ 0Ah

PSP_ENVIRONMENT     equ 2Ch
MCB_PARAGRAPHS      equ 3
PARSE_SKIP_LEADING  equ 01h
EXIT_NOT_RESTORED   equ 1

; EMS: 16 KB logical pages through physical page 0; the file: 32 KB a call.
; Block k of the region lies k blocks' worth of paragraphs above the boundary's
; segment, at the boundary's offset.
EMS_BLOCK           equ 16384
FILE_BLOCK          equ 32768
EMS_BLOCK_SHIFT     equ 10          ; paragraphs per EMS block = k << 10
FILE_BLOCK_PARAS    equ FILE_BLOCK / 16

; The frame at the top of ResidentStack, from its lowest address.
TAIL_SIZE           equ 128
PATH_SIZE           equ 64
FCB_SIZE            equ 16
EXEC_BLOCK_SIZE     equ 14
FRAME_TAIL          equ 0
FRAME_PATH          equ FRAME_TAIL + TAIL_SIZE
FRAME_FCB2          equ FRAME_PATH + PATH_SIZE
FRAME_FCB1          equ FRAME_FCB2 + FCB_SIZE
FRAME_EXEC_BLOCK    equ FRAME_FCB1 + FCB_SIZE
FRAME_SIZE          equ FRAME_EXEC_BLOCK + EXEC_BLOCK_SIZE
%if FRAME_SIZE != 238
%error "core frame is not 238 bytes"
%endif
; the load-and-execute parameter block
EXEC_ENVIRONMENT    equ 0
EXEC_TAIL           equ 2
EXEC_FCB1           equ 6
EXEC_FCB2           equ 10

; ExecSwapped's arguments above the four registers it saves and the return address
ARG_PROGRAM         equ 4 + 16
ARG_TAIL            equ 8 + 16
ARG_STATE           equ 12 + 16

section .resident progbits alloc exec write align=16

ResSwapSize     dd 0
ResEmsHandle    dw 0
ResEmsFrame     dw 0
ResSwapHandle   dw 0
ResPsp          dw 0
ExecResult      dw 0
Remaining       dd 0
SavedCursor     dw 0
SwappedToEms    db 0

; Interrupts 1Bh and 23h while the core copies and while the child runs.
IgnoreBreak:
        iret

SavedDs         dw 0
SavedSp         dw 0
SavedSs         dw 0
ProgramPtr      dd 0
ParamsPtr       dd 0
BlockSize       dw 0
OldBreak        dd 0
OldCtrlC        dd 0
OldDta          dd 0

ResidentStack:
        times 512 db 0
ResidentStackTop:

MsgSwapOut      db "Swapping out..."
MSG_SWAP_OUT    equ $ - MsgSwapOut
MsgEraseOut     db CR
        times 15 db ' '
        db CR
MSG_ERASE_OUT   equ $ - MsgEraseOut
MsgSwapIn       db CR, LF, "Swapping in..."
MSG_SWAP_IN     equ $ - MsgSwapIn
MsgEraseIn      db CR
        times 14 db ' '
        db CR
MSG_ERASE_IN    equ $ - MsgEraseIn
%if $ - MsgSwapOut != 64
%error "message texts are not 64 bytes"
%endif

SwapMessages    db 1

; i16 ExecSwapped(const char* programPath, const u8* commandTail, ExecutorState* state)
; programPath: 64 bytes, zero-terminated; commandTail: 128 bytes, length byte
; and CR. Both lie in the caller's data segment and are read after the shrink.
ExecSwapped:
        push    ebp
        push    ebx
        push    esi
        push    edi
        mov     bp, sp
        mov     ax, [bp + ARG_PROGRAM]
        mov     [cs:ProgramPtr], ax
        mov     [cs:ProgramPtr + 2], ds
        mov     ax, [bp + ARG_TAIL]
        mov     [cs:ParamsPtr], ax
        mov     [cs:ParamsPtr + 2], ds
        mov     [cs:SavedSp], sp
        mov     [cs:SavedSs], ss
        mov     [cs:SavedDs], ds

        mov     si, [bp + ARG_STATE]
        mov     eax, [si + STATE_SWAP_SIZE]
        mov     [cs:ResSwapSize], eax
        mov     ax, [si + STATE_EMS_HANDLE]
        mov     [cs:ResEmsHandle], ax
        mov     ax, [si + STATE_EMS_FRAME]
        mov     [cs:ResEmsFrame], ax
        mov     ax, [si + STATE_SWAP_HANDLE]
        mov     [cs:ResSwapHandle], ax
        mov     ah, 62h
        int     DOS
        mov     [cs:ResPsp], bx
        mov     word [cs:ExecResult], 1

        mov     ax, 3500h + BREAK_VECTOR
        int     DOS
        mov     [cs:OldBreak], bx
        mov     [cs:OldBreak + 2], es
        mov     ax, 3500h + CTRL_C_VECTOR
        int     DOS
        mov     [cs:OldCtrlC], bx
        mov     [cs:OldCtrlC + 2], es
        call    BreakOff

        mov     dx, MsgSwapOut
        mov     cx, MSG_SWAP_OUT
        call    Message

        mov     eax, [cs:ResSwapSize]
        mov     [cs:Remaining], eax
        mov     byte [cs:SwappedToEms], 0
        cmp     byte [si + STATE_EMS_IN_USE], 0
        jne     .to_ems
        cmp     byte [si + STATE_FILE_IN_USE], 0
        je      .not_out
        call    SwapOutFile
        jnc     .out
        jmp     .not_out
.to_ems:
        call    SwapOutEms
        jnc     .out
.not_out:
        mov     dx, MsgEraseOut
        mov     cx, MSG_ERASE_OUT
        call    Message
        jmp     .caller_stack

.out:
        mov     dx, MsgEraseOut
        mov     cx, MSG_ERASE_OUT
        call    Message
        mov     ah, 2Fh
        int     DOS
        mov     [cs:OldDta], bx
        mov     [cs:OldDta + 2], es
        mov     ax, [cs:ResPsp]
        dec     ax
        mov     es, ax
        mov     ax, [es:MCB_PARAGRAPHS]
        mov     [cs:BlockSize], ax

        ; From here until the swap-in nothing above the boundary may be used.
        cli
        mov     ax, cs
        mov     ss, ax
        mov     esp, ResidentStackTop - FRAME_SIZE
        sti
        mov     bp, sp

        mov     bx, __swap_boundary
        add     bx, 15
        shr     bx, 4
        mov     ax, cs
        sub     ax, [cs:ResPsp]
        add     bx, ax
        mov     es, [cs:ResPsp]
        mov     ah, 4Ah
        int     DOS
        jc      .back

        ; The strings are still intact: the shrink wrote only the memory
        ; control block in the paragraph after the resident part.
        cld
        push    cs
        pop     es
        lea     di, [bp + FRAME_PATH]
        lds     si, [cs:ProgramPtr]
        mov     cx, PATH_SIZE / 2
        rep     movsw
        lea     di, [bp + FRAME_TAIL]
        lds     si, [cs:ParamsPtr]
        mov     cx, TAIL_SIZE / 2
        rep     movsw
        push    cs
        pop     ds
        lea     si, [bp + FRAME_TAIL + 1]
        lea     di, [bp + FRAME_FCB1]
        mov     ax, 2900h + PARSE_SKIP_LEADING
        int     DOS
        lea     di, [bp + FRAME_FCB2]
        mov     ax, 2900h + PARSE_SKIP_LEADING
        int     DOS

        mov     es, [cs:ResPsp]
        mov     ax, [es:PSP_ENVIRONMENT]
        mov     [bp + FRAME_EXEC_BLOCK + EXEC_ENVIRONMENT], ax
        lea     ax, [bp + FRAME_TAIL]
        mov     [bp + FRAME_EXEC_BLOCK + EXEC_TAIL], ax
        mov     [bp + FRAME_EXEC_BLOCK + EXEC_TAIL + 2], cs
        lea     ax, [bp + FRAME_FCB1]
        mov     [bp + FRAME_EXEC_BLOCK + EXEC_FCB1], ax
        mov     [bp + FRAME_EXEC_BLOCK + EXEC_FCB1 + 2], cs
        lea     ax, [bp + FRAME_FCB2]
        mov     [bp + FRAME_EXEC_BLOCK + EXEC_FCB2], ax
        mov     [bp + FRAME_EXEC_BLOCK + EXEC_FCB2 + 2], cs

        push    cs
        pop     es
        lea     bx, [bp + FRAME_EXEC_BLOCK]
        lea     dx, [bp + FRAME_PATH]
        mov     ax, 4B00h
        int     DOS
        cli
        mov     bx, cs
        mov     ss, bx
        mov     esp, ResidentStackTop
        sti
        jc      .refused
        xor     ax, ax
.refused:
        mov     [cs:ExecResult], ax

        mov     es, [cs:ResPsp]
        mov     bx, [cs:BlockSize]
        mov     ah, 4Ah
        int     DOS
        jc      EmergencyEnd

.back:
        lds     dx, [cs:OldDta]
        mov     ah, 1Ah
        int     DOS
        call    BreakOff

        cmp     byte [cs:SwapMessages], 1
        jne     .cursor_kept
        mov     ah, 03h
        xor     bh, bh
        int     VIDEO
        mov     [cs:SavedCursor], dx
.cursor_kept:
        mov     dx, MsgSwapIn
        mov     cx, MSG_SWAP_IN
        call    Message

        mov     eax, [cs:ResSwapSize]
        mov     [cs:Remaining], eax
        cmp     byte [cs:SwappedToEms], 1
        jne     .from_file
        call    SwapInEms
        jmp     .in
.from_file:
        call    SwapInFile
.in:
        jc      EmergencyEnd

        mov     dx, MsgEraseIn
        mov     cx, MSG_ERASE_IN
        call    Message
        cmp     byte [cs:SwapMessages], 1
        jne     .caller_stack
        mov     ah, 02h
        xor     bh, bh
        mov     dx, [cs:SavedCursor]
        int     VIDEO

.caller_stack:
        cli
        mov     ss, [cs:SavedSs]
        movzx   esp, word [cs:SavedSp]
        sti
        call    BreakBack
        mov     ds, [cs:SavedDs]
        push    ds
        pop     es
        movsx   eax, word [cs:ExecResult]
        pop     edi
        pop     esi
        pop     ebx
        pop     ebp
        o32 ret

; The program's memory cannot be brought back: end at once. The break vectors
; go back to what they were on entry (IgnoreBreak lies in memory DOS frees
; now), and EMS pages that hold the store are given back.
EmergencyEnd:
        call    BreakBack
        cmp     byte [cs:SwappedToEms], 1
        jne     .exit
        mov     dx, [cs:ResEmsHandle]
        mov     ah, 48h
        int     EMM
        mov     dx, [cs:ResEmsHandle]
        mov     ah, 45h
        int     EMM
.exit:
        mov     ax, 4C00h + EXIT_NOT_RESTORED
        int     DOS

BreakOff:
        push    ds
        push    cs
        pop     ds
        mov     dx, IgnoreBreak
        mov     ax, 2500h + BREAK_VECTOR
        int     DOS
        mov     ax, 2500h + CTRL_C_VECTOR
        int     DOS
        pop     ds
        ret

BreakBack:
        push    ds
        lds     dx, [cs:OldBreak]
        mov     ax, 2500h + BREAK_VECTOR
        int     DOS
        lds     dx, [cs:OldCtrlC]
        mov     ax, 2500h + CTRL_C_VECTOR
        int     DOS
        pop     ds
        ret

; DX the text, CX its length; written to standard error only when messages are on.
Message:
        cmp     byte [cs:SwapMessages], 1
        jne     .off
        push    ds
        push    cs
        pop     ds
        mov     bx, STANDARD_ERROR
        mov     ah, 40h
        int     DOS
        pop     ds
.off:
        ret

; AX the block size: CX := the next block's byte count, taken off Remaining.
NextCount:
        movzx   ecx, ax
        cmp     [cs:Remaining], ecx
        jae     .take
        mov     ecx, [cs:Remaining]
.take:
        sub     [cs:Remaining], ecx
        ret

; CX bytes from DS:SI to ES:DI: an odd byte first, then words, upwards.
CopyBytes:
        cld
        shr     cx, 1
        jnc     .words
        movsb
.words:
        rep     movsw
        ret

; AX := the segment of block BP (counted in EMS pages) of the region.
EmsBlockSegment:
        mov     ax, bp
        shl     ax, EMS_BLOCK_SHIFT
        push    dx
        mov     dx, cs
        add     ax, dx
        pop     dx
        ret

; Maps logical page BP of the store into physical page 0; CF on error.
MapPage:
        mov     ax, 4400h
        mov     bx, bp
        mov     dx, [cs:ResEmsHandle]
        int     EMM
        cmp     ah, 1
        cmc
        ret

SaveMapping:
        mov     dx, [cs:ResEmsHandle]
        mov     ah, 47h
        int     EMM
        ret

RestoreMapping:
        mov     dx, [cs:ResEmsHandle]
        mov     ah, 48h
        int     EMM
        ret

; CF on failure, with the mapping as it was.
SwapOutEms:
        call    SaveMapping
        xor     bp, bp
.page:
        call    MapPage
        jc      .failed
        mov     ax, EMS_BLOCK
        call    NextCount
        call    EmsBlockSegment
        push    ds
        mov     ds, ax
        mov     si, __swap_boundary
        mov     es, [cs:ResEmsFrame]
        xor     di, di
        call    CopyBytes
        pop     ds
        inc     bp
        cmp     dword [cs:Remaining], 0
        jne     .page
        call    RestoreMapping
        mov     byte [cs:SwappedToEms], 1
        clc
        ret
.failed:
        call    RestoreMapping
        stc
        ret

SwapInEms:
        call    SaveMapping
        xor     bp, bp
.page:
        call    MapPage
        jc      .failed
        mov     ax, EMS_BLOCK
        call    NextCount
        call    EmsBlockSegment
        mov     es, ax
        mov     di, __swap_boundary
        push    ds
        mov     ds, [cs:ResEmsFrame]
        xor     si, si
        call    CopyBytes
        pop     ds
        inc     bp
        cmp     dword [cs:Remaining], 0
        jne     .page
        call    RestoreMapping
        clc
.failed:
        ret

; CF on failure. The file pointer goes to the start; BP counts paragraphs.
Rewind:
        xor     bp, bp
        mov     ax, 4200h
        mov     bx, [cs:ResSwapHandle]
        xor     cx, cx
        xor     dx, dx
        int     DOS
        ret

; AH the DOS function (3Fh read, 40h write): one file block at block BP.
FileBlock:
        push    ax
        mov     ax, FILE_BLOCK
        call    NextCount
        pop     ax
        push    ds
        mov     dx, cs
        add     dx, bp
        mov     ds, dx
        mov     dx, __swap_boundary
        mov     bx, [cs:ResSwapHandle]
        int     DOS
        pop     ds
        jc      .done
        cmp     ax, cx
.done:
        ret

SwapOutFile:
        call    Rewind
        jc      .done
.block:
        mov     ah, 40h
        call    FileBlock
        jc      .done
        add     bp, FILE_BLOCK_PARAS
        cmp     dword [cs:Remaining], 0
        jne     .block
        ; Closing a duplicate makes DOS commit the data and the directory
        ; entry while the file stays open.
        mov     ah, 45h
        mov     bx, [cs:ResSwapHandle]
        int     DOS
        jc      .committed
        mov     bx, ax
        mov     ah, 3Eh
        int     DOS
.committed:
        clc
.done:
        ret

SwapInFile:
        call    Rewind
        jc      .done
.block:
        mov     ah, 3Fh
        call    FileBlock
        jc      .done
        add     bp, FILE_BLOCK_PARAS
        cmp     dword [cs:Remaining], 0
        jne     .block
        clc
.done:
        ret

section .text

; void SetSwapMessages(u8 value)
SetSwapMessages:
        mov     al, [esp + 4]
        mov     [cs:SwapMessages], al
        o32 ret
