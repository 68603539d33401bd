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
; The body runs with DS = CS.
ExecSwapped:
        push    ebp
        push    ebx
        push    esi
        push    edi
        mov     bp, sp
        mov     ax, ds
        push    cs
        pop     es
        mov     [es:SavedDs], ax
        mov     [es:SavedSp], sp
        mov     [es:SavedSs], ss
        mov     [es:ProgramPtr + 2], ax
        mov     [es:ParamsPtr + 2], ax
        mov     ax, [bp + ARG_PROGRAM]
        mov     [es:ProgramPtr], ax
        mov     ax, [bp + ARG_TAIL]
        mov     [es:ParamsPtr], ax
        ; The state's first fields are laid out as ResSwapSize to ResSwapHandle.
        mov     si, [bp + ARG_STATE]
        mov     di, ResSwapSize
        mov     cx, (STATE_SWAP_HANDLE + 2) / 2
        cld
        rep     movsw
        lodsw                           ; AL EmsInUse, AH FileInUse
        push    ax
        push    cs
        pop     ds

        mov     ah, 62h
        int     DOS
        mov     [ResPsp], bx
        mov     word [ExecResult], 1

        mov     ax, 3500h + BREAK_VECTOR
        int     DOS
        mov     [OldBreak], bx
        mov     [OldBreak + 2], es
        mov     ax, 3500h + CTRL_C_VECTOR
        int     DOS
        mov     [OldCtrlC], bx
        mov     [OldCtrlC + 2], es
        call    BreakOff

        mov     dx, MsgSwapOut
        mov     cx, MSG_SWAP_OUT
        call    Message

        call    StartCount
        mov     byte [SwappedToEms], 0
        pop     ax
        test    al, al
        jnz     .to_ems
        test    ah, ah
        stc                             ; with neither store the swap-out fails
        jz      .tried
        call    SwapOutFile
        jmp     .tried
.to_ems:
        call    SwapOutEms
.tried:
        pushf
        mov     dx, MsgEraseOut
        mov     cx, MSG_ERASE_OUT
        call    Message
        popf
        jc      .caller_stack

        mov     ah, 2Fh
        int     DOS
        mov     [OldDta], bx
        mov     [OldDta + 2], es
        mov     ax, [ResPsp]
        dec     ax
        mov     es, ax
        mov     ax, [es:MCB_PARAGRAPHS]
        mov     [BlockSize], ax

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
        sub     ax, [ResPsp]
        add     bx, ax
        mov     es, [ResPsp]
        mov     ah, 4Ah
        int     DOS
        jc      .back

        ; The strings are still intact: the shrink wrote only the memory
        ; control block in the paragraph after the resident part.
        push    cs
        pop     es
        lea     di, [bp + FRAME_TAIL]
        lds     si, [ParamsPtr]
        mov     cx, TAIL_SIZE / 2
        rep     movsw
        lds     si, [cs:ProgramPtr]
        mov     cx, PATH_SIZE / 2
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
        mov     es, [ResPsp]
        mov     ax, [es:PSP_ENVIRONMENT]
        push    cs
        pop     es
        lea     di, [bp + FRAME_EXEC_BLOCK]
        stosw
        lea     ax, [bp + FRAME_TAIL]
        call    StoreFar
        lea     ax, [bp + FRAME_FCB1]
        call    StoreFar
        lea     ax, [bp + FRAME_FCB2]
        call    StoreFar

        lea     bx, [bp + FRAME_EXEC_BLOCK]
        lea     dx, [bp + FRAME_PATH]
        mov     ax, 4B00h
        int     DOS
        cli
        mov     bx, cs
        mov     ss, bx
        mov     esp, ResidentStackTop
        sti
        mov     ds, bx
        jc      .refused
        xor     ax, ax
.refused:
        mov     [ExecResult], ax

        mov     es, [ResPsp]
        mov     bx, [BlockSize]
        mov     ah, 4Ah
        int     DOS
        jc      EmergencyEnd

.back:
        push    ds
        lds     dx, [OldDta]
        mov     ah, 1Ah
        int     DOS
        pop     ds
        call    BreakOff

        cmp     byte [SwapMessages], 1
        jne     .cursor_kept
        mov     ah, 03h
        xor     bh, bh
        int     VIDEO
        mov     [SavedCursor], dx
.cursor_kept:
        mov     dx, MsgSwapIn
        mov     cx, MSG_SWAP_IN
        call    Message

        call    StartCount
        cmp     byte [SwappedToEms], 1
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
        cmp     byte [SwapMessages], 1
        jne     .caller_stack
        mov     ah, 02h
        xor     bh, bh
        mov     dx, [SavedCursor]
        int     VIDEO

.caller_stack:
        cli
        mov     ss, [SavedSs]
        movzx   esp, word [SavedSp]
        sti
        call    BreakBack
        movsx   eax, word [ExecResult]
        mov     ds, [SavedDs]
        push    ds
        pop     es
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
        cmp     byte [SwappedToEms], 1
        jne     .exit
        call    RestoreMapping
        mov     ah, 45h
        int     EMM
.exit:
        mov     ax, 4C00h + EXIT_NOT_RESTORED
        int     DOS

; The routines below expect DS = CS unless they say otherwise.

; AX and CS as a far address at ES:DI.
StoreFar:
        stosw
        mov     ax, cs
        stosw
        ret

BreakOff:
        mov     dx, IgnoreBreak
        mov     ax, 2500h + BREAK_VECTOR
        int     DOS
        mov     ax, 2500h + CTRL_C_VECTOR
        int     DOS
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
        cmp     byte [SwapMessages], 1
        jne     .off
        mov     bx, STANDARD_ERROR
        mov     ah, 40h
        int     DOS
.off:
        ret

StartCount:
        mov     eax, [ResSwapSize]
        mov     [Remaining], eax
        xor     bp, bp
        ret

; AX the block size: CX := the next block's byte count, taken off Remaining.
; Any DS.
NextCount:
        movzx   ecx, ax
        cmp     [cs:Remaining], ecx
        jae     .take
        mov     ecx, [cs:Remaining]
.take:
        sub     [cs:Remaining], ecx
        ret

; Maps logical page BP of the store into physical page 0, then sets DS:SI to
; block BP of the region, ES:DI to the page frame and CX to the count. CF when
; the page cannot be mapped, with the mapping put back as it was.
EmsBlock:
        mov     ax, 4400h
        mov     bx, bp
        mov     dx, [ResEmsHandle]
        int     EMM
        test    ah, ah
        jnz     .failed
        mov     ax, EMS_BLOCK
        call    NextCount
        mov     ax, bp
        shl     ax, EMS_BLOCK_SHIFT
        mov     dx, cs
        add     ax, dx
        mov     es, [ResEmsFrame]
        xor     di, di
        mov     si, __swap_boundary
        mov     ds, ax
        ret
.failed:
        call    RestoreMapping
        stc
        ret

SaveMapping:
        mov     ah, 47h
        jmp     short EmsHandleCall
RestoreMapping:
        mov     ah, 48h
EmsHandleCall:
        mov     dx, [cs:ResEmsHandle]
        int     EMM
        ret

; CX bytes from DS:SI to ES:DI: an odd byte first, then words, upwards.
; Then DS := CS and BP to the next page; ZF when nothing remains.
CopyBytes:
        cld
        shr     cx, 1
        jnc     .words
        movsb
.words:
        rep     movsw
        push    cs
        pop     ds
        inc     bp
        cmp     dword [Remaining], 0
        ret

; CF on failure, with the mapping as it was.
SwapOutEms:
        call    SaveMapping
.page:
        call    EmsBlock
        jc      .done
        call    CopyBytes
        jne     .page
        call    RestoreMapping
        mov     byte [SwappedToEms], 1
        clc
.done:
        ret

SwapInEms:
        call    SaveMapping
.page:
        call    EmsBlock
        jc      .done
        push    ds
        push    es
        pop     ds
        pop     es
        xchg    si, di
        call    CopyBytes
        jne     .page
        call    RestoreMapping
        clc
.done:
        ret

; AH the DOS function (3Fh read, 40h write): the file block at BP paragraphs
; above the boundary's segment. CF when DOS fails or moves fewer bytes.
FileBlock:
        push    ax
        mov     ax, FILE_BLOCK
        call    NextCount
        pop     ax
        mov     dx, cs
        add     dx, bp
        mov     ds, dx
        mov     dx, __swap_boundary
        mov     bx, [cs:ResSwapHandle]
        int     DOS
        push    cs
        pop     ds
        jc      .done
        cmp     ax, cx
        jc      .done
        add     bp, FILE_BLOCK_PARAS
        cmp     dword [Remaining], 0
        clc
.done:
        ret

; The file pointer to the start of the file; CF when DOS refuses.
Rewind:
        mov     ax, 4200h
        mov     bx, [ResSwapHandle]
        xor     cx, cx
        xor     dx, dx
        int     DOS
        ret

SwapOutFile:
        call    Rewind
        jc      .done
.block:
        mov     ah, 40h
        call    FileBlock
        jc      .done
        jne     .block
        ; Closing a duplicate makes DOS commit the data and the directory
        ; entry while the file stays open.
        mov     ah, 45h
        mov     bx, [ResSwapHandle]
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
        jne     .block
.done:
        ret

section .text

; void SetSwapMessages(u8 value)
SetSwapMessages:
        mov     al, [esp + 4]
        mov     [cs:SwapMessages], al
        o32 ret
