; The swapping exec core. Section .resident opens the code segment; all of the
; program from __swap_boundary up to the heap top (the rest of the code, the
; data, the stack, the heap) is copied to the swap store while a child runs and
; may be overwritten by it. So from the shrink to the end of the swap-in the
; core touches nothing but that section: its fields are reached through CS,
; it runs on ResidentStack, and it references no symbol outside the section
; (tools/check_resident.py enforces that at link time). What runs while the
; region is still in place or already back lies in .text: a byte there is a
; byte the child does not lose. The code above the boundary stays as it was
; linked (SWAPRUN checks that): every variable lives in .resident.
;
; The C++ side calls with the convention of runtime/types.h's AsmLinkage
; (executor/swap_core.h): arguments in EAX, EDX, ECX, a 32-bit return address.

bits 16
cpu 386

global SwapCoreRun, SwapCoreLeastParagraphs, SwapCoreSetMessages, SwapCoreMessages, SwapCoreBreakNoted, SwapCoreCapture, SwapCoreStart, SwapCoreFrame
extern __swap_boundary
extern SwapCoreMendVectors

; ExecutorState's field offsets (STATE_*), the layout of a move (MOVE_*) and
; the results (CORE_*), shared with the C++ side.
%define STATE_FIELD(name, offset) STATE_ %+ name equ offset
%define CAPTURE_FIELD(name, offset) CAPTURE_ %+ name equ offset
%define START_FIELD(name, offset) START_ %+ name equ offset
%define MOVE_LAYOUT(name, value) MOVE_ %+ name equ value
%define FILE_LAYOUT(name, value) FILE_ %+ name equ value
%define STORE_KIND(name, value) STORE_ %+ name equ value
%define CORE_RESULT(name, value) CORE_ %+ name equ value
%define PSP_KIT(name, offset, size) PSP_ %+ name equ offset
%include "executor/swap_core_lines.def"
; Again for the sizes of the PSP kit alone.
%define STATE_FIELD(name, offset)
%define CAPTURE_FIELD(name, offset)
%define START_FIELD(name, offset)
%define MOVE_LAYOUT(name, value)
%define FILE_LAYOUT(name, value)
%define STORE_KIND(name, value)
%define CORE_RESULT(name, value)
%define PSP_KIT(name, offset, size) PSP_ %+ name %+ _SIZE equ size
%include "executor/swap_core_lines.def"

DOS                 equ 21h
EMM                 equ 67h
VIDEO               equ 10h
BREAK_VECTOR        equ 1Bh
CTRL_C_VECTOR       equ 23h
; The interrupt controller's mask: IRQ 0 (the timer: INT 08h, 1Ch) and
; IRQ 1 (the keyboard: INT 09h).
PIC_MASK            equ 21h
TIMER_KEYBOARD_IRQS equ 03h
STANDARD_OUTPUT     equ 1
STANDARD_ERROR      equ 2
%if STANDARD_ERROR != STANDARD_OUTPUT + 1
%error "DropCapture counts on standard error following standard output"
%endif
CR                  equ 0Dh
LF                  equ 0Ah

; DOS functions (AH)
DOS_SELECT_DRIVE    equ 0Eh
DOS_SET_DTA         equ 1Ah
DOS_SET_VECTOR      equ 25h
DOS_PARSE_NAME      equ 29h
DOS_GET_DTA         equ 2Fh
DOS_CHANGE_DIR      equ 3Bh
DOS_CLOSE           equ 3Eh
DOS_READ            equ 3Fh
DOS_WRITE           equ 40h
DOS_SEEK            equ 42h             ; AL 0: from the start
DOS_DUPLICATE       equ 45h
DOS_FORCE_DUPLICATE equ 46h
DOS_DELETE          equ 41h
DOS_RESIZE          equ 4Ah
DOS_EXEC            equ 4Bh             ; AL 0: load and execute
DOS_EXIT            equ 4Ch
DOS_GET_PSP         equ 62h
PARSE_SKIP_LEADING  equ 01h
EXEC_OVERLAY        equ 03h             ; AL of DOS_EXEC: load, no PSP, no run

; An MZ header's fields (words, from its start); a page is 512 bytes.
MZ_SIGNATURE        equ "MZ"
MZ_LAST_PAGE        equ 2
MZ_PAGES            equ 4
MZ_RELOCATIONS      equ 6               ; the next word: the header's paragraphs
MZ_PARAGRAPHS       equ 8
MZ_PAGE             equ 512
MZ_PAGE_SHIFT       equ 9

; EMS functions (AH); AH 0 on return is success
EMS_MAP             equ 44h             ; AL 0: physical page 0
EMS_FREE            equ 45h
EMS_SAVE_MAP        equ 47h
EMS_RESTORE_MAP     equ 48h
EMS_MOVE_REGION     equ 57h             ; AL 0: move (EMS 4.0)

; XMS functions (AH), through the driver's entry point; AX 1 on return is success
XMS_FREE            equ 0Ah
XMS_MOVE            equ 0Bh
XMS_OK              equ 1

; BIOS video functions (AH), page 0
VIDEO_SET_CURSOR    equ 02h
VIDEO_GET_CURSOR    equ 03h
VIDEO_GET_MODE      equ 0Fh             ; AL the mode, bit 7 the no-clear flag; BH the page
VIDEO_SET_BLINK     equ 1003h           ; BL 1 blinks
VESA_SET_MODE       equ 4F02h
VIDEO_NO_CLEAR      equ 80h

PSP_ENVIRONMENT     equ 2Ch
PSP_PARAGRAPHS      equ 10h             ; the code starts right after the PSP
DOS_FREE            equ 49h
MCB_PARAGRAPHS      equ 3

; The region starts at RegionSegment:0.
; Without EMS 4.0's move, EMS copies 16 KB logical pages through physical page
; 0; the file moves the largest whole paragraphs one DOS call takes. Block k
; starts k blocks' worth of paragraphs above RegionSegment.
EMS_BLOCK           equ 16384
FILE_BLOCK          equ 0FFF0h
EMS_BLOCK_SHIFT     equ 10              ; paragraphs per EMS block = k << 10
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
%if FRAME_PATH != FRAME_TAIL + TAIL_SIZE
%error "the path must follow the tail"
%endif
; The swap-ins (SwapInKind): a store's own, by its number, and EMS page by page.
SWAP_IN_None        equ STORE_None
SWAP_IN_EmsMove     equ STORE_Ems
SWAP_IN_Xms         equ STORE_Xms
SWAP_IN_File        equ STORE_File
SWAP_IN_EmsPages    equ STORE_File + 1
FRAME               equ SwapCoreFrame
CAPTURE             equ SwapCoreCapture
START               equ SwapCoreStart

; The swap-ins (SWAP_IN_*): one block of .text each, which SelectSwapIn
; copies into the resident part's SwapInArea after the swap-out, so that the
; resident part holds only the run's own; each ends with its ...Free, which
; gives the store back at an emergency end. A block calls and jumps only
; within itself (a relative target outside would move with the copy) and
; reaches resident data by its address; the swap-out calls its routines where
; they are linked. Each block expects DS = CS.
section .text

; CX := the next count of at most AX bytes, taken off Remaining.
%macro NEXT_COUNT 0
        movzx   ecx, ax
        cmp     [Remaining], ecx
        jae     %%take
        mov     ecx, [Remaining]
%%take:
        sub     [Remaining], ecx
%endmacro

; Move turned round: its two ends, CX bytes each, change places.
%macro TURN_MOVE 0
        mov     si, Move + MOVE_MoveFrom
        mov     di, si
        add     di, cx
%%byte:
        mov     al, [si]
        xchg    al, [di]
        mov     [si], al
        inc     si
        inc     di
        loop    %%byte
%endmacro

XmsIn:
        mov     cx, MOVE_XmsMoveEnd
        TURN_MOVE
; Move made by the XMS driver; CF when it refuses.
XmsCall:
        mov     si, Move
        mov     ah, XMS_MOVE
        call    far [ResXmsEntry]
        cmp     ax, XMS_OK
        ret
; Each swap-in block gives the store back at an emergency end, from its own
; label ...Free.
XmsFree:
        mov     ah, XMS_FREE
        mov     dx, [ResXmsHandle]
        call    far [ResXmsEntry]
        ret
XmsInEnd:

; EMS 4.0's move of the whole region, when it took the region out.
EmsMoveIn:
        mov     cx, MOVE_EmsMoveEnd
        TURN_MOVE
; Move made by the EMS manager; CF when it refuses.
EmsMove:
        mov     si, Move
        mov     ax, EMS_MOVE_REGION << 8
        int     EMM
        cmp     ah, 1                   ; CF only when AH is 0
        cmc
        ret
EmsMoveFree:
        mov     dx, [ResEmsHandle]
        mov     ah, EMS_FREE
        int     EMM
        ret
EmsMoveInEnd:

; EMS page by page, from a manager without the move. CF on failure, with the
; mapping as it was.
EmsPagesIn:
        call    SaveMapping
.page:
        call    EmsBlock
        jc      EmsPagesEnd
        push    ds
        push    es
        pop     ds
        pop     es
        xchg    si, di
        call    CopyBytes
        jne     .page
EmsPagesDone:
        call    RestoreMapping
        clc
EmsPagesEnd:
        ret
; The mapping as it was, then the pages given back.
EmsPagesFree:
        call    RestoreMapping
        mov     ah, EMS_FREE
        int     EMM
        ret

; Maps logical page BP of the store into physical page 0, then sets DS:SI to
; block BP of the region, ES:DI to the page frame and CX to the count. CF when
; the page cannot be mapped, with the mapping put back as it was.
EmsBlock:
        mov     ax, EMS_MAP << 8
        mov     bx, bp
        mov     dx, [ResEmsHandle]
        int     EMM
        test    ah, ah
        jnz     .failed
        mov     ax, EMS_BLOCK
        NEXT_COUNT
        mov     ax, bp
        shl     ax, EMS_BLOCK_SHIFT
        add     ax, [RegionSegment]
        mov     es, [ResEmsFrame]
        xor     di, di
        xor     si, si
        mov     ds, ax
        ret
.failed:
        call    RestoreMapping
        stc
        ret

SaveMapping:
        mov     ah, EMS_SAVE_MAP
        jmp     short EmsHandleCall
RestoreMapping:
        mov     ah, EMS_RESTORE_MAP
EmsHandleCall:
        mov     dx, [ResEmsHandle]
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
EmsPagesInEnd:

; The file is the header SwapOutFile writes and the region as its load
; module. A file of another length, whose header is not that one, whose data
; segment does not hold this run's stamp or whose RegionSum is not the one that
; went out, is not the one written: CF, never a wrong swap-in. Before DOS
; loads by the header, the header must be an MZ one with no relocations and
; the region right after it: with the file's length that keeps any load
; within the region (pages counted short load less, which the checks after
; it see; counted long, DOS loads no more than the file holds).
; DOS loads the region as an overlay in one call by the file's name; where it
; refuses (a sharing rule, no handle free, the name gone), it is read through
; the program's own handle.
FileIn:
        cmp     byte [SwapMessages], 1
        jne     .quiet
        mov     ah, VIDEO_GET_CURSOR
        xor     bh, bh
        int     VIDEO
        mov     [SavedCursor], dx
        mov     dx, SwapInArea + MsgSwapIn - FileIn
        mov     cx, MSG_SWAP_IN
        call    Message
.quiet:
        mov     al, 2
        call    SeekEnd
        jc      .done
        sub     ax, FILE_HeaderSize
        sbb     dx, 0
        cmp     ax, [ResSwapSize]
        jne     .other
        cmp     dx, [ResSwapSize + 2]
        jne     .other
        call    Rewind
        jc      .done
        mov     ah, DOS_READ
        mov     cx, FILE_HeaderSize
        mov     dx, FRAME
        int     DOS
        jc      .done
        cmp     ax, cx
        jne     .other
        mov     si, FRAME
        cmp     word [si], MZ_SIGNATURE
        jne     .other
        cmp     dword [si + MZ_RELOCATIONS], FILE_HeaderParagraphs << 16
        jne     .other
        mov     ax, [RegionSegment]
        push    ax                      ; the relocation factor: there are none
        push    ax                      ; the segment the region loads at
        mov     bx, sp
        push    ss
        pop     es
        mov     ds, [ResPsp]
        mov     dx, PSP_SwapPathKit
        mov     ax, (DOS_EXEC << 8) + EXEC_OVERLAY
        int     DOS
        push    cs
        pop     ds
        pop     ax
        pop     ax
        jnc     .loaded
        xor     bp, bp
.block:
        mov     ah, DOS_READ
        call    FileBlock
        jc      .done
        jne     .block
.loaded:
        mov     es, [SavedDs]
        mov     eax, [es:0]
        cmp     eax, [FileStamp]
        jne     .other
        call    RegionSum
        cmp     eax, [FileSum]
        je      .done
.other:
        stc
.done:
FileFree:                               ; the file is closed and deleted whatever the store
        ret

; DX the text, CX its length; written to standard error only when messages are on.
Message:
        cmp     byte [SwapMessages], 1
        jne     .off
        mov     bx, STANDARD_ERROR
        mov     ah, DOS_WRITE
        int     DOS
.off:
        ret

MsgSwapIn       db CR, LF, "Swapping in..."
MSG_SWAP_IN     equ $ - MsgSwapIn
; AH the DOS function (3Fh read, 40h write): the file block at BP paragraphs
; above the region's start. CF when DOS fails or moves fewer bytes; ZF when
; nothing remains.
FileBlock:
        push    ax
        mov     ax, FILE_BLOCK
        NEXT_COUNT
        pop     ax
        mov     dx, [RegionSegment]
        add     dx, bp
        mov     bx, [ResSwapHandle]
        mov     ds, dx
        xor     dx, dx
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

; The file pointer to the start of the file, or (AL 2) to its end, with its
; length in DX:AX; CF when DOS refuses.
Rewind:
        mov     al, 0
SeekEnd:
        mov     ah, DOS_SEEK
        xor     cx, cx
        xor     dx, dx
SeekTo:
        mov     bx, [ResSwapHandle]
        int     DOS
        ret

; EAX := the sum of the region's first dword in every SAMPLE_PARAS
; paragraphs: what a child wrote over a stretch that long anywhere in the
; swap file changes it.
SAMPLE_PARAS        equ 32
SAMPLE_SHIFT        equ 9               ; bytes a sample
RegionSum:
        mov     ecx, [ResSwapSize]
        shr     ecx, SAMPLE_SHIFT
        mov     dx, [RegionSegment]
        xor     eax, eax
        push    ds
.sample:
        mov     ds, dx
        add     eax, [0]
        add     dx, SAMPLE_PARAS
        loop    .sample
        pop     ds
        ret
FileInEnd:

; The largest of the four: (a - b) >> 63 is 1 when b is the larger, as
; NASM's arithmetic is 64-bit.
%define LARGER(a, b) (a - (a - b) * (((a - b) >> 63) & 1))
XMS_IN_SIZE         equ XmsInEnd - XmsIn
EMS_MOVE_IN_SIZE    equ EmsMoveInEnd - EmsMoveIn
EMS_PAGES_IN_SIZE   equ EmsPagesInEnd - EmsPagesIn
FILE_IN_SIZE        equ FileInEnd - FileIn
LARGER_MOVE_IN      equ LARGER(XMS_IN_SIZE, EMS_MOVE_IN_SIZE)
LARGER_OTHER_IN     equ LARGER(EMS_PAGES_IN_SIZE, FILE_IN_SIZE)
SWAP_IN_AREA        equ LARGER(LARGER_MOVE_IN, LARGER_OTHER_IN)
; And the smallest: a + b less the larger.
SMALLER_MOVE_IN     equ XMS_IN_SIZE + EMS_MOVE_IN_SIZE - LARGER_MOVE_IN
SMALLER_OTHER_IN    equ EMS_PAGES_IN_SIZE + FILE_IN_SIZE - LARGER_OTHER_IN
SMALLEST_IN         equ SMALLER_MOVE_IN + SMALLER_OTHER_IN - LARGER(SMALLER_MOVE_IN, SMALLER_OTHER_IN)

section .resident progbits alloc exec write align=16

; Laid out as ExecutorState's fields up to Store. Move is the whole region
; out to the store (an EMS 4.0 move region or an XMS move); the swap-in turns
; it round.
ResSwapSize     dd 0
ResEmsHandle    dw 0
ResEmsFrame     dw 0
ResSwapHandle   dw 0
ResXmsHandle    dw 0
ResXmsEntry     dd 0
RegionSegment   dw 0
Move            times MOVE_MoveFrom + 2 * MOVE_EmsMoveEnd db 0
ResFileKept     dw 0
AsideSegment    dw 0
AsideParagraphs dw 0
Store           db 0
%if Store - ResSwapSize != STATE_Store || Move - ResSwapSize != STATE_Move || ResFileKept - ResSwapSize != STATE_FileKept || AsideSegment - ResSwapSize != STATE_AsideSegment || AsideParagraphs - ResSwapSize != STATE_AsideParagraphs
%error "the resident copy of the state does not match ExecutorState"
%endif
ResPsp          dw 0
ExecResult      dw 0
Remaining       dd 0
SavedCursor     dw 0
BlockSize       dw 0
ReturnTo        dd 0
; Where the resident part runs while the child does (AsideSegment, else where
; it was linked).
RunSegment      dw 0
OldBreak        dd 0
; NoteBreak while the child runs; StartCtrlC is the vector the core was
; entered with. DOS takes INT 23h back from the PSP at the program's end.
OldCtrlC        dd 0
StartCtrlC      dd 0
OldDos          dd 0
IrqsHeld        db 0
; Not 0 once DOS has called the child's INT 23h (it counts the calls, which
; end the child at the first unless a handler of its own lets it go on): a
; Ctrl+C or Ctrl+Break end, which some DOSes report to 4Dh as a normal one.
BreakNoted      db 0
; Written before the swap-out and read after the swap-in, but here all the
; same, so that the code above the boundary never changes.
SavedDs         dw 0
SavedSp         dw 0
SavedSs         dw 0
OldDta          dd 0
; The swap file's run stamp: each swap-out to the file writes the next one at
; the data segment's offset 0, which holds nothing (tools/dos.ld); and the
; region's RegionSum as it went out.
FileStamp       dd 0
FileSum         dd 0

; Interrupts 1Bh and 23h while the core copies the region out and back.
IgnoreBreak:
        iret

; The child's INT 23h: notes the break and goes on to the start-up handler,
; which ends the child as at the DOS prompt.
NoteBreak:
        inc     byte [cs:BreakNoted]
        jmp     far [cs:StartCtrlC]

; The stack: the frame at its top; at its bottom, for the emergency end, the
; StartPlace the C++ side writes at start-up and above it the copy of the
; run's CaptureState it writes before each run. Between them and the frame,
; where the stack starts, STACK_FREE bytes: the deepest run measured
; (SWAPRUN's "stack" line: 38 bytes, DOSBox-X's swap-out to the file; the
; other stores, EMS page by page under an EMS hook and DOSBox use less) and a
; margin of 42 for the registers MS-DOS pushes at INT 21h (24) and a hook's
; own. A deeper stack reaches the capture copy and the StartPlace, which only
; an emergency end reads, before anything a run needs.
STACK_FREE          equ 80
ResidentStack:
SwapCoreStart:
        times START_Size db 0
SwapCoreCapture:
        times CAPTURE_Size db 0
        times STACK_FREE db 0
SwapCoreFrame:
        times FRAME_SIZE db 0
ResidentStackTop:

SwapMessages    db 1
; From here to SwapInArea only code, the same on every run.
ResidentCode:

; Entered by a far call in RunSegment on its ResidentStack, just below the
; frame, with DS = CS, the frame filled in and the region in the store, BX
; the paragraphs the program keeps: shrinks the program to them, runs the child, grows the program back and
; brings the region back. Returns with the region and the resident part in
; place and ExecResult set, or ends the program.
ResidentRun:
        pop     dword [ReturnTo]
        mov     es, [ResPsp]
        mov     ah, DOS_RESIZE
        int     DOS
        jc      .back

        ; The child breaks as it would at the DOS prompt: it gets the
        ; vectors the core was entered with (the program's start-up ones),
        ; INT 23h through NoteBreak.
        call    BreakBack
        push    cs
        pop     es
        mov     bx, FRAME + FRAME_EXEC_BLOCK
        mov     dx, FRAME + FRAME_PATH
        mov     ax, DOS_EXEC << 8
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
        call    BreakOff

        mov     es, [ResPsp]
        mov     bx, [BlockSize]
        mov     ah, DOS_RESIZE
        int     DOS
        jc      ChildStayedResident

.back:
        push    cs
        pop     ds
        call    SwapDos
        call    HoldIrqs
        mov     eax, [ResSwapSize]
        mov     [Remaining], eax
        xor     bp, bp
        call    SwapInArea
        jc      SwapInFailed
        jmp     far [ReturnTo]      ; with DS = CS

; The program's memory cannot be brought back: end at once, with the line
; that says why. The break vectors go back to what they were on entry
; (IgnoreBreak lies in memory DOS frees now), the store is given back, and
; the drive, directory and display are the start's again.
; The line and the swap file's name wait in the PSP (executor/swap_core_lines.def).
%if PSP_ResidentNote_SIZE != PSP_SwapInNote_SIZE
%error "the two notes must be as long"
%endif
ChildStayedResident:
        mov     dx, PSP_ResidentNote
        jmp     short EmergencyEnd
SwapInFailed:
        mov     dx, PSP_SwapInNote
EmergencyEnd:
        push    dx
        call    ReleaseIrqs
        call    BreakBack
        call    DropCapture
        call    [FreeStore]
        ; The start drive and directory, then its video mode when another is
        ; set (a mode set clears the screen and the row count), then its
        ; blinking, which a mode set turns on.
        mov     dl, [START + START_Drive]
        mov     ah, DOS_SELECT_DRIVE
        int     DOS
        mov     dx, START + START_Directory
        mov     ah, DOS_CHANGE_DIR
        int     DOS
        mov     bx, [START + START_VideoMode]
        mov     ax, VESA_SET_MODE
        test    bh, bh
        jnz     .set_mode
        mov     ah, VIDEO_GET_MODE
        int     VIDEO
        and     al, ~VIDEO_NO_CLEAR
        cmp     al, bl
        je      .blink
        xchg    ax, bx
        cbw                             ; AH 0: set the mode in AL
.set_mode:
        int     VIDEO
.blink:
        mov     ax, VIDEO_SET_BLINK
        mov     bl, [START + START_Blink]
        int     VIDEO
        ; A swap file is held while its handle is not 0, whatever the store
        ; of this run.
        mov     ax, [AsideSegment]
        test    ax, ax
        jz      .lower
        mov     es, ax
        mov     ah, DOS_FREE
        int     DOS
.lower:
        mov     bx, [ResSwapHandle]
        mov     ds, [ResPsp]
        test    bx, bx
        jz      .noted
        mov     ah, DOS_CLOSE
        int     DOS
        mov     dx, PSP_SwapPathKit
        mov     ah, DOS_DELETE
        int     DOS
.noted:
        pop     dx
        mov     cx, PSP_ResidentNote_SIZE
        mov     bx, STANDARD_ERROR
        mov     ah, DOS_WRITE
        int     DOS
        mov     ax, (DOS_EXIT << 8) + CORE_NotRestoredExit
        int     DOS

; When the child's output went to a capture file: handles 1 and 2 as they were
; before, the program's own handle closed, which closes the file, and the
; file deleted.
DropCapture:
        cmp     byte [CAPTURE + CAPTURE_Redirected], 0
        je      .none
        mov     bx, [CAPTURE + CAPTURE_Saved]
        mov     cx, STANDARD_OUTPUT
        mov     ah, DOS_FORCE_DUPLICATE
        int     DOS
        mov     bx, [CAPTURE + CAPTURE_Saved + 2]
        inc     cx                      ; STANDARD_ERROR: DOS keeps CX
        mov     ah, DOS_FORCE_DUPLICATE
        int     DOS
        mov     bx, [CAPTURE + CAPTURE_Own]
        mov     ah, DOS_CLOSE
        int     DOS
        mov     dx, CAPTURE + CAPTURE_PathText
        mov     ah, DOS_DELETE
        int     DOS
.none:
        ret

; The routines below expect DS = CS unless they say otherwise.

; The break vectors go straight into the table: DOS sees no call at which it
; could act on a Ctrl+C while the region is out.
BreakOff:
        mov     ax, cs
        shl     eax, 16
        mov     ax, IgnoreBreak
        mov     edx, eax
        jmp     short SetBreakVectors
BreakBack:
        mov     eax, [cs:OldBreak]
        mov     edx, [cs:OldCtrlC]
; EAX to INT 1Bh, EDX to INT 23h.
SetBreakVectors:
        push    ds
        push    byte 0
        pop     ds
        mov     [BREAK_VECTOR * 4], eax
        mov     [CTRL_C_VECTOR * 4], edx
        pop     ds
        ret

; INT 21h and OldDos change places. The swap-in calls DOS through the vector
; the program had before the child, as a hook the child left may lie in the
; region it writes over; afterwards the child's is back, for the check.
SwapDos:
        push    ds
        push    byte 0
        pop     ds
        mov     eax, [cs:OldDos]
        xchg    eax, [DOS * 4]
        mov     [cs:OldDos], eax
        pop     ds
        ret

; The timer and the keyboard wait from the swap-in until the vectors are
; checked: a child may have left INT 08h, 09h or 1Ch in the memory the swap-in
; writes over. IrqsHeld keeps the two mask bits as they were.
HoldIrqs:
        in      al, PIC_MASK
        mov     ah, al
        and     ah, TIMER_KEYBOARD_IRQS
        mov     [IrqsHeld], ah
        or      al, TIMER_KEYBOARD_IRQS
        out     PIC_MASK, al
        ret
ReleaseIrqs:
        in      al, PIC_MASK
        and     al, ~TIMER_KEYBOARD_IRQS
        or      al, [cs:IrqsHeld]
        out     PIC_MASK, al
        ret

; The swap-in SwapInArea holds (SWAP_IN_*), SWAP_IN_None at first; the one
; the swap-out chose for this run; and where the run's resident part ends, its
; swap-in included: the program keeps no more while the child runs.
SwapInHeld      db SWAP_IN_None
SwapInKind      db SWAP_IN_None
KeptEnd         dw 0
; The run's swap-in block's routine that gives the store back (...Free).
FreeStore       dw 0

; The swap-in of the run, copied here from .text after the swap-out
; (SelectSwapIn): CF when the store fails. It is the resident part's last
; piece, so that the resident part is no longer than the run's swap-in needs.
SwapInArea:
        times SWAP_IN_AREA db 0

; The region starts on the next paragraph.
        align   16

section .text

; i16 SwapCoreRun(const char* programPath, const u8* commandTail, const ExecutorState* state)
; in EAX, EDX and ECX (executor/swap_core.h). The strings and the state's head
; are copied to the resident part at once. The body runs with DS = CS.
SwapCoreRun:
        push    ebp
        push    ebx
        push    esi
        push    edi
        mov     [cs:SavedDs], ds
        mov     [cs:SavedSp], sp
        mov     [cs:SavedSs], ss
        call    TakeArguments
        call    TakeVectors
        ; The swap-out runs on the resident stack: nothing in the region
        ; changes while it goes out, not even below the caller's stack, so
        ; the swap file's sum is the sum of what it holds.
        cli
        mov     ax, cs
        mov     ss, ax
        mov     esp, FRAME
        sti
        call    SwapOut
        jc      .caller_stack
        call    SelectSwapIn
        push    cx
        call    ChooseRunSegment
        push    bx
        call    PrepareExec
        pop     bx
        pop     cx
        mov     es, [RunSegment]
        mov     ax, es
        mov     dx, cs
        cmp     ax, dx
        je      .linked
        xor     si, si
        call    CopyResident
.linked:

        ; From here until the swap-in nothing above the boundary may be used.
        cli
        mov     ss, ax
        mov     esp, FRAME
        sti
        push    cs
        push    word .back
        push    ax
        push    word ResidentRun
        mov     ds, ax
        retf
.back:
        ; DS is where the resident part ran. From upper memory it comes back
        ; where it was linked, with what this run wrote in it, before anything
        ; reads it here: what is linked here lay in memory the child had.
        push    cs
        pop     es
        mov     ax, ds
        mov     bx, cs
        cmp     ax, bx
        je      .home
        xor     si, si
        mov     cx, FRAME
        call    CopyResident
        ; From the dword at the stack's top on, to the run's end.
        mov     si, ResidentStackTop
        and     si, ~3
        mov     cx, [KeptEnd]
        sub     cx, si
        call    CopyResident
.home:
        push    cs
        pop     ds
        call    SwapDos

        ; The region is back: vectors the child left pointing into it or into
        ; memory it freed are put back before anything calls them. That is
        ; C++, on the caller's stack and data segment.
        cli
        mov     ss, [SavedSs]
        movzx   esp, word [SavedSp]
        sti
        mov     es, [SavedDs]
        push    es
        pop     ds
        call    dword SwapCoreMendVectors
        push    cs
        pop     ds
        call    ReleaseIrqs

        mov     dx, MsgEraseIn
        mov     cx, MSG_ERASE_IN
        call    Message
        cmp     byte [SwapMessages], 1
        jne     .caller_stack
        mov     ah, VIDEO_SET_CURSOR
        xor     bh, bh
        mov     dx, [SavedCursor]
        int     VIDEO

.caller_stack:
        cli
        mov     ss, [SavedSs]
        movzx   esp, word [SavedSp]
        sti
        mov     eax, [StartCtrlC]
        mov     [OldCtrlC], eax
        call    BreakBack
        push    ds
        lds     dx, [OldDta]
        mov     ah, DOS_SET_DTA
        int     DOS
        pop     ds
        movsx   eax, word [ExecResult]
        mov     ds, [SavedDs]
        push    ds
        pop     es
        pop     edi
        pop     esi
        pop     ebx
        pop     ebp
        o32 ret

; CX bytes of the resident part from DS:SI to ES:SI, by dwords, the last one
; whole (a few bytes more where CX is no multiple of 4).
CopyResident:
        mov     di, si
        add     cx, 3
        shr     cx, 2
        cld
        rep     movsd
        ret

; AX the program path, DX the command tail, CX the state, in the caller's DS:
; the strings to the frame, the state's head to the resident copy. Returns
; with DS = ES = CS.
TakeArguments:
        push    cs
        pop     es
        cld
        mov     bx, cx
        mov     di, FRAME + FRAME_TAIL
        mov     si, dx
        mov     cx, TAIL_SIZE / 2
        rep     movsw
        mov     si, ax
        mov     cx, PATH_SIZE / 2
        rep     movsw
        mov     si, bx
        mov     di, ResSwapSize
        mov     cx, STATE_Store / 2
        rep     movsw
        movsb
        push    cs
        pop     ds
        mov     word [ExecResult], CORE_SwapFailed
        mov     byte [BreakNoted], 0
        mov     ah, DOS_GET_PSP
        int     DOS
        mov     [ResPsp], bx
        dec     bx
        mov     es, bx
        mov     ax, [es:MCB_PARAGRAPHS]
        mov     [BlockSize], ax
        mov     ah, DOS_GET_DTA
        int     DOS
        mov     [OldDta], bx
        mov     [OldDta + 2], es
        ret

; The break vectors and INT 21h as they are, then both break vectors at
; IgnoreBreak.
TakeVectors:
        push    byte 0
        pop     es
        mov     eax, [es:DOS * 4]
        mov     [OldDos], eax
        mov     eax, [es:BREAK_VECTOR * 4]
        mov     [OldBreak], eax
        mov     eax, [es:CTRL_C_VECTOR * 4]
        mov     [StartCtrlC], eax
        mov     [OldCtrlC + 2], cs
        mov     word [OldCtrlC], NoteBreak
        jmp     BreakOff

; Writes "Swapping out..." and copies the region to the store; CF when there
; is no store or it fails.
SwapOut:
        mov     dx, MsgSwapOut
        mov     cx, MSG_SWAP_OUT
        call    Message
        call    StartCount
        movzx   bx, byte [Store]
        mov     [SwapInKind], bl
        add     bx, bx
        stc                             ; with no store the swap-out fails
        jz      .tried
        call    [SwapOuts - 2 + bx]
.tried:
        pushf
        mov     dx, MsgEraseOut
        mov     cx, MSG_ERASE_OUT
        call    Message
        popf
        ret

; Remaining := the region's size, BP := 0: a copy starts.
StartCount:
        mov     eax, [ResSwapSize]
        mov     [Remaining], eax
        xor     bp, bp
        ret

; The resident part runs from the block aside the C++ side took, when there
; is one that holds the run's up to KeptEnd, and the program keeps only its
; PSP; else from where it was linked, and the program keeps it up to KeptEnd.
; BX := the paragraphs the program keeps. The child's INT 23h is NoteBreak
; there.
ChooseRunSegment:
        mov     cx, [KeptEnd]
        add     cx, 15
        shr     cx, 4
        mov     ax, [AsideSegment]
        mov     bx, PSP_PARAGRAPHS
        test    ax, ax
        jz      .linked
        cmp     cx, [AsideParagraphs]
        jbe     .chosen
.linked:
        mov     ax, cs
        add     bx, cx
.chosen:
        mov     [RunSegment], ax
        mov     [OldCtrlC + 2], ax
        ret

; The run's swap-in into SwapInArea, and KeptEnd. CX := the bytes of the
; resident part a block aside needs again: all of the run's when
; SwapInArea changed, else those before ResidentCode (the block is held from
; run to run, and the code in it stays as it is).
SelectSwapIn:
        movzx   bx, byte [SwapInKind]
        imul    si, bx, SWAP_IN_BLOCK
        mov     ax, [SwapInBlocks - SWAP_IN_BLOCK + 4 + si]
        add     ax, SwapInArea
        mov     [FreeStore], ax
        mov     cx, [SwapInBlocks - SWAP_IN_BLOCK + 2 + si]
        mov     ax, SwapInArea
        add     ax, cx
        mov     [KeptEnd], ax
        cmp     bl, [SwapInHeld]
        je      .held
        mov     [SwapInHeld], bl
        mov     si, [SwapInBlocks - SWAP_IN_BLOCK + si]
        push    cs
        pop     es
        mov     di, SwapInArea
        cld
        rep     movsb
        xchg    ax, cx
        ret
.held:
        mov     cx, ResidentCode
        ret

; The paragraphs of the resident part with the smallest swap-in: a block
; aside must hold at least these.
SwapCoreLeastParagraphs dw (SwapInArea - ResSwapSize + SMALLEST_IN + 15) >> 4

; By kind, from SWAP_IN_EmsMove on: where its block starts, its length and
; where in it its ...Free starts.
SWAP_IN_BLOCK       equ 6
SwapInBlocks    dw EmsMoveIn, EmsMoveInEnd - EmsMoveIn, EmsMoveFree - EmsMoveIn
                dw XmsIn, XmsInEnd - XmsIn, XmsFree - XmsIn
                dw FileIn, FileInEnd - FileIn, FileFree - FileIn
                dw EmsPagesIn, EmsPagesInEnd - EmsPagesIn, EmsPagesFree - EmsPagesIn

; The two FCBs DOS fills from the command tail and the EXEC parameter block,
; in the frame.
PrepareExec:
        push    cs
        pop     es
        mov     si, FRAME + FRAME_TAIL + 1
        mov     di, FRAME + FRAME_FCB1
        mov     ax, (DOS_PARSE_NAME << 8) + PARSE_SKIP_LEADING
        int     DOS
        mov     di, FRAME + FRAME_FCB2
        mov     ax, (DOS_PARSE_NAME << 8) + PARSE_SKIP_LEADING
        int     DOS
        mov     es, [ResPsp]
        mov     ax, [es:PSP_ENVIRONMENT]
        push    cs
        pop     es
        mov     di, FRAME + FRAME_EXEC_BLOCK
        stosw
        mov     ax, FRAME + FRAME_TAIL
        call    StoreFar
        mov     ax, FRAME + FRAME_FCB1
        call    StoreFar
        mov     ax, FRAME + FRAME_FCB2
; AX and RunSegment as a far address at ES:DI.
StoreFar:
        stosw
        mov     ax, [RunSegment]
        stosw
        ret

; The swap-in is EMS 4.0's move when the move took the region out.
SwapOutEms:
        call    EmsMove
        jnc     .done
        mov     byte [SwapInKind], SWAP_IN_EmsPages
        call    SaveMapping
.page:
        call    EmsBlock
        jc      .done
        call    CopyBytes
        jne     .page
        jmp     EmsPagesDone
.done:
        ret

; The header's counts for a load module of ResSwapSize bytes: AX the bytes in
; the last 512-byte page (0 for a whole one), DX the pages, header included.
HeaderCounts:
        mov     eax, [ResSwapSize]
        add     eax, FILE_HeaderSize + MZ_PAGE - 1
        mov     edx, eax
        shr     edx, MZ_PAGE_SHIFT
        inc     ax
        and     ax, MZ_PAGE - 1
        ret

; The file keeps the region's first ResFileKept paragraphs (the code, the
; same on every run) from the run that made it: only the header and the rest
; are written, and a write of nothing then cuts the file at the region's end.
; The header is built where PrepareExec puts the FCBs afterwards.
SWAP_HEADER         equ FRAME + FRAME_FCB2
%if FRAME_EXEC_BLOCK - FRAME_FCB2 < FILE_HeaderSize
%error "the swap file's header does not fit where the FCBs go"
%endif
SwapOutFile:
        mov     es, [SavedDs]
        mov     eax, [FileStamp]
        inc     eax
        mov     [FileStamp], eax
        mov     [es:0], eax
        call    RegionSum
        mov     [FileSum], eax
        push    cs
        pop     es
        mov     di, SWAP_HEADER
        mov     cx, FILE_HeaderSize / 2
        xor     ax, ax
        cld
        rep     stosw
        call    HeaderCounts
        mov     di, SWAP_HEADER
        mov     word [di], MZ_SIGNATURE
        mov     [di + MZ_LAST_PAGE], ax
        mov     [di + MZ_PAGES], dx
        mov     byte [di + MZ_PARAGRAPHS], FILE_HeaderParagraphs
        call    Rewind
        jc      .done
        mov     ah, DOS_WRITE
        mov     cx, FILE_HeaderSize
        mov     dx, di
        int     DOS
        jc      .done
        cmp     ax, cx
        jc      .done
        mov     bp, [ResFileKept]
        movzx   edx, bp
        shl     edx, 4
        sub     [Remaining], edx
        add     edx, FILE_HeaderSize
        mov     ecx, edx
        shr     ecx, 16
        mov     ax, DOS_SEEK << 8
        call    SeekTo
        jc      .done
.block:
        mov     ah, DOS_WRITE
        call    FileBlock
        jc      .done
        jne     .block
        mov     ah, DOS_WRITE
        xor     cx, cx
        int     DOS
        jc      .done
        ; Closing a duplicate makes DOS commit the data and the directory
        ; entry while the file stays open.
        mov     ah, DOS_DUPLICATE
        mov     bx, [ResSwapHandle]
        int     DOS
        jc      .committed
        mov     bx, ax
        mov     ah, DOS_CLOSE
        int     DOS
.committed:
        clc
.done:
        ret

; By store, from STORE_Ems on.
SwapOuts        dw SwapOutEms, XmsCall, SwapOutFile

MsgSwapOut      db "Swapping out..."
MSG_SWAP_OUT    equ $ - MsgSwapOut
MsgEraseOut     db CR
        times MSG_SWAP_OUT db ' '
        db CR
MSG_ERASE_OUT   equ $ - MsgEraseOut
MsgEraseIn      db CR
        times MSG_SWAP_IN - 2 db ' '
        db CR
MSG_ERASE_IN    equ $ - MsgEraseIn

; void SwapCoreSetMessages(u8 value): AL the value
SwapCoreSetMessages:
        mov     [cs:SwapMessages], al
        o32 ret

; u8 SwapCoreMessages()
SwapCoreMessages:
        movzx   eax, byte [cs:SwapMessages]
        o32 ret

; u8 SwapCoreBreakNoted()
SwapCoreBreakNoted:
        movzx   eax, byte [cs:BreakNoted]
        o32 ret
