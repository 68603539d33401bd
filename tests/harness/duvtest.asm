; DUVTEST.COM - stays resident as the parent of a program under test, feeds it
; keys from KEYS.DAT through int 16h and records screens, standard-error writes
; and the exit code in OUT.DAT. Both files live beside DUVTEST.COM, so the
; drive the program works on holds none of them.
;
;   DUVTEST.COM program [args]
;
; KEYS.DAT: "DK" 01h 00h, leave_kb:u16, ems_pages:u16, then u16 items:
;   a key as int 16h returns it, FFFEh snapshot, FFFDh Ctrl+Break, FFFFh end,
;   FFFCh action:u8 button:u8 column:u8 row:u8 a mouse event (action 0 move,
;   1 press, 2 release, 3 press and release; button 0 left, 1 right; cells
;   0-based), FFFBh ticks:u16 a pause of that many BIOS ticks before the next
;   mouse event.
;   Version 02h has xms_kb:u16 after ems_pages: KB of XMS held while it runs.
;   Version 03h has mouse:u16 after xms_kb: 0 the launcher's own mouse
;   driver, 1 no driver (vector 33h is 0), 2 a driver whose reset says none
;   (resets and shows are still counted in the 'M' records).
;
; Mouse: whatever driver the emulator has, the launcher's own INT 33h takes
; its place while the program runs (DOSBox and DOSBox-X both install one). It
; answers reset (0000h), show and hide (0001h, 0002h: a counter, as drivers
; keep it), status (0003h) and the press and release counts (0005h, 0006h).
; Mouse events and pauses are taken from the script by status calls only, one
; a call; while one is next, int 16h reports no key to a poll, and a read
; skips it. Like a real driver it draws its cursor while shown: it keeps the
; cell under the pointer and inverts its colours, and puts the kept cell back
; when it hides the cursor or moves it. A program that draws while the cursor
; is shown thus leaves a stale cell, which the next snapshot shows: each
; snapshot takes the cursor off first and puts it back after.
; OUT.DAT: records of type:u8, length:u16, payload.
;   'B' psp, largest free block at EXEC (paragraphs), EMS handle, resident paragraphs
;   'M' the mouse driver before each snapshot: cursor counter (0 shown), resets,
;       shows, hides (u16 each)
;   'S' snapshot, 'X' snapshot when the script ran out, 'F' snapshot after the program ended:
;       mode, columns, rows, cursor row, cursor column, shape start, shape end, page, cells,
;       then the BIOS's mode control byte (0040:0065) and the VGA attribute controller's
;       mode control register (FFh when the display is no colour VGA)
;   'E' bytes written to handle 2
;   'R' int 21h 4Dh result, 'N' EXEC error code, 'O' setup failure (code, detail)
; PATH.DAT, optional: the value PATH has for the program, no longer than the
;   launcher's own.

        cpu 386
        org 100h

SCRIPT_MAX      equ 4096
K_BREAK         equ 0FFFDh
K_SNAP          equ 0FFFEh
K_END           equ 0FFFFh
K_MOUSE         equ 0FFFCh
K_PAUSE         equ 0FFFBh
MOUSE_ITEM      equ 6
PAUSE_ITEM      equ 4
MOUSE_OWN       equ 0
MOUSE_NONE      equ 1
MOUSE_REFUSES   equ 2
MOUSE_CENTRE_X  equ 320
MOUSE_CENTRE_Y  equ 96
MOUSE_WIDTH     equ 640                 ; virtual pixels across the text screen
CURSOR_XOR      equ 77h                 ; the cursor cell's colours, inverted
RESIDENT_PARAS  equ (resident_end - $$ + 100h + 15) / 16

ERR_NOKEYS      equ 1
ERR_BADKEYS     equ 2
ERR_LONGKEYS    equ 3
ERR_NOPROG      equ 4
ERR_NOEMS       equ 5
ERR_EMSALLOC    equ 6
ERR_LEAVE       equ 7
ERR_PATH        equ 8
PATH_MAX        equ 128
ERR_NOXMS       equ 8
ERR_XMSALLOC    equ 9
HEADER_SIZE     equ 8
ERR_BADMOUSE    equ 10

start:  jmp     init

old16           dd 0
old21           dd 0
old28           dd 0
dosidle         db 0
scrptr          dw script
exhausted       db 0
inpriv          db 0
savss           dw 0
savsp           dw 0
callerpsp       dw 0
outh            dw 0
errptr          dd 0
errlen          dw 0
mainsp          dw 0
emshandle       dw 0FFFFh
xmshandle       dw 0
xmsentry        dd 0
leave_kb        dw 0
ems_pages       dw 0
xms_kb          dw 0
cellen          dw 0
vidseg          dw 0
childrc         db 0FFh
snaptype        db 0
old33           dd 0
mouse_mode      dw MOUSE_OWN
m_level         dw -1
m_resets        dw 0
m_shows         dw 0
m_hides         dw 0
m_buttons       dw 0
m_x             dw MOUSE_CENTRE_X
m_y             dw MOUSE_CENTRE_Y
m_pcount        dw 0, 0
m_px            dw 0, 0
m_py            dw 0, 0
m_rcount        dw 0, 0
m_rx            dw 0, 0
m_ry            dw 0, 0
m_pausing       db 0
m_drawn         db 0
m_cellseg       dw 0
m_cellofs       dw 0
m_kept          dw 0
m_pausefrom     dw 0

rec             db 0
reclen          dw 0
payload         times 8 db 0
blinks          times 2 db 0

execblk         dw 0, 80h
ex_seg1         dw 0, 5Ch
ex_seg2         dw 0, 6Ch
ex_seg3         dw 0

outpath         times 80 db 0
progname        times 80 db 0

; ---------------------------------------------------------------- int 16h
int16:
        cmp     ah, 00h
        je      .mine
        cmp     ah, 10h
        je      .mine
        cmp     ah, 01h
        je      .mine
        cmp     ah, 11h
        je      .mine
.chain: jmp     far [cs:old16]
.mine:
        cmp     byte [cs:exhausted], 0
        jne     .chain
        sti
        push    bp
        mov     bp, sp                  ; [bp+2] ip, [bp+4] cs, [bp+6] flags
        push    ax                      ; [bp-2]
        push    bx
        push    cx
        push    dx
        push    si
        push    di
        push    ds
        push    es
.next:
        push    cs
        pop     ds
        mov     bx, [scrptr]
        mov     ax, [bx]
        test    byte [bp-1], 01h
        jz      .read
        ; DOS polls the keyboard from the BIOS segment inside its own calls:
        ; DOSBox-X also while it writes to the console, and its command
        ; interpreter then takes a waiting key and drops it. Only a poll after
        ; DOS's idle call (int 28h, made while it waits for input) sees keys
        ; and markers, so markers fire where the program waits, in both.
        cmp     word [bp+4], 0F000h
        jb      .item
        cmp     byte [dosidle], 0
        jne     .item
        or      byte [bp+6], 40h        ; ZF set: no key waiting
        jmp     .ret
.read:  mov     byte [dosidle], 0
.item:
        cmp     ax, K_MOUSE
        je      .mouse
        cmp     ax, K_PAUSE
        jne     .notmouse
.mouse: test    byte [bp-1], 01h
        jz      .skip
        or      byte [bp+6], 40h        ; a poll: no key before the mouse event
        jmp     .ret
.skip:  mov     ax, MOUSE_ITEM
        cmp     word [bx], K_MOUSE
        je      .skipped
        mov     ax, PAUSE_ITEM
.skipped:
        add     [scrptr], ax
        jmp     .next
.notmouse:
        cmp     ax, K_SNAP
        jne     .notsnap
        add     word [scrptr], 2
        mov     byte [snaptype], 'S'
        mov     si, snap_record
        call    on_priv
        jmp     .next
.notsnap:
        cmp     ax, K_BREAK
        jne     .notbreak
        ; as the BIOS keyboard handler does: flag, int 1Bh, then a 0000h key
        mov     word [bx], 0
        mov     ax, 40h
        mov     es, ax
        or      byte [es:71h], 80h
        int     1Bh
        jmp     .next
.notbreak:
        cmp     ax, K_END
        jne     .key
        mov     byte [exhausted], 1
        mov     byte [snaptype], 'X'
        mov     si, snap_record
        call    on_priv
        call    pop_regs
        pop     bp
        jmp     far [cs:old16]
.key:
        mov     cl, [bp-1]              ; the function asked for
        test    cl, 10h
        jnz     .served
        cmp     al, 0E0h                ; grey keys read through the old functions
        jne     .served
        or      ah, ah
        jz      .served
        xor     al, al
.served:
        mov     [bp-2], ax
        test    cl, 01h
        jnz     .poll
        add     word [scrptr], 2
        jmp     .ret
.poll:
        and     byte [bp+6], 0BFh       ; ZF clear in the caller's flags: a key waits
.ret:
        call    pop_regs
        pop     bp
        iret

; restores what int16 pushed, keeping the return address in place
pop_regs:
        pop     word [cs:retaddr]
        pop     es
        pop     ds
        pop     di
        pop     si
        pop     dx
        pop     cx
        pop     bx
        pop     ax
        jmp     word [cs:retaddr]
retaddr dw 0

; ---------------------------------------------------------------- int 28h
int28:  mov     byte [cs:dosidle], 1
        jmp     far [cs:old28]

; ---------------------------------------------------------------- int 33h
int33:
        cmp     word [cs:mouse_mode], MOUSE_REFUSES
        jne     .own
        cmp     ax, 0000h               ; counted, so that a test sees who asked
        jne     .refshow
        inc     word [cs:m_resets]
        iret                            ; AX stays 0: no driver
.refshow:
        cmp     ax, 0001h
        jne     .r
        inc     word [cs:m_shows]
        iret
.own:   cmp     ax, 0000h
        je      .reset
        cmp     ax, 0001h
        je      .show
        cmp     ax, 0002h
        je      .hide
        cmp     ax, 0003h
        je      .status
        cmp     ax, 0005h
        je      .press
        cmp     ax, 0006h
        je      .release
        iret
.reset: push    ds
        push    cs
        pop     ds
        call    mouse_erase
        inc     word [m_resets]
        mov     word [m_level], -1
        xor     ax, ax
        mov     [m_buttons], ax
        mov     [m_pcount], ax
        mov     [m_pcount+2], ax
        mov     [m_rcount], ax
        mov     [m_rcount+2], ax
        mov     word [m_x], MOUSE_CENTRE_X
        mov     word [m_y], MOUSE_CENTRE_Y
        pop     ds
        mov     ax, 0FFFFh
        mov     bx, 2
        iret
.show:  inc     word [cs:m_shows]
        cmp     word [cs:m_level], 0
        jge     .r
        inc     word [cs:m_level]
        jl      .r
        push    ds
        push    cs
        pop     ds
        call    mouse_draw
        pop     ds
.r:     iret
.hide:  inc     word [cs:m_hides]
        push    ds
        push    cs
        pop     ds
        call    mouse_erase
        pop     ds
        dec     word [cs:m_level]
        iret
.status:
        call    mouse_step
        mov     bx, [cs:m_buttons]
        mov     cx, [cs:m_x]
        mov     dx, [cs:m_y]
        iret
.press: push    si
        mov     si, m_pcount
        jmp     .counts
.release:
        push    si
        mov     si, m_rcount
.counts:                                ; SI: count, then x and y 4 and 8 bytes on
        and     bx, 1
        shl     bx, 1
        add     si, bx
        mov     ax, [cs:m_buttons]
        xor     bx, bx
        xchg    bx, [cs:si]
        mov     cx, [cs:si+4]
        mov     dx, [cs:si+8]
        pop     si
        iret

; Takes the next mouse event or pause from the script, when one is next.
mouse_step:
        push    ax
        push    bx
        push    cx
        push    si
        push    di
        push    ds
        push    es
        push    cs
        pop     ds
        cmp     byte [exhausted], 0
        jne     .done
        mov     si, [scrptr]
        cmp     word [si], K_PAUSE
        je      .pause
        cmp     word [si], K_MOUSE
        jne     .done
        add     word [scrptr], MOUSE_ITEM
        call    mouse_erase
        xor     ah, ah
        mov     al, [si+4]
        shl     ax, 3
        mov     [m_x], ax
        mov     al, [si+5]
        shl     ax, 3
        mov     [m_y], ax
        mov     bl, [si+3]
        and     bx, 1
        mov     cl, bl
        mov     ax, 1
        shl     ax, cl                  ; the button's bit
        shl     bx, 1
        test    byte [si+2], 1
        jz      .nopress
        or      [m_buttons], ax
        mov     di, m_pcount
        call    mouse_count
.nopress:
        test    byte [si+2], 2
        jz      .moved
        not     ax
        and     [m_buttons], ax
        mov     di, m_rcount
        call    mouse_count
.moved: cmp     word [m_level], 0
        jl      .done
        call    mouse_draw
        jmp     .done
.pause: mov     ax, 40h
        mov     es, ax
        mov     ax, [es:6Ch]
        cmp     byte [m_pausing], 0
        jne     .counting
        mov     byte [m_pausing], 1
        mov     [m_pausefrom], ax
.counting:
        sub     ax, [m_pausefrom]
        cmp     ax, [si+2]
        jb      .done
        mov     byte [m_pausing], 0
        add     word [scrptr], PAUSE_ITEM
.done:  pop     es
        pop     ds
        pop     di
        pop     si
        pop     cx
        pop     bx
        pop     ax
        ret

; Draws the cursor at the pointer: the cell kept, its colours inverted. DS=CS.
mouse_draw:
        cmp     byte [m_drawn], 0
        jne     .r
        push    ax
        push    bx
        push    cx
        push    dx
        push    es
        mov     ax, 40h
        mov     es, ax
        mov     bx, 0B800h
        cmp     byte [es:49h], 7
        jne     .colour
        mov     bx, 0B000h
.colour:
        mov     [m_cellseg], bx
        mov     cx, [es:4Ah]            ; columns
        mov     ax, MOUSE_WIDTH
        xor     dx, dx
        div     cx
        mov     bx, ax                  ; pixels a column
        mov     ax, [m_x]
        xor     dx, dx
        div     bx
        push    ax
        mov     ax, [m_y]
        shr     ax, 3
        mul     cx
        pop     dx
        add     ax, dx
        shl     ax, 1
        mov     [m_cellofs], ax
        mov     bx, ax
        mov     es, [m_cellseg]
        mov     ax, [es:bx]
        mov     [m_kept], ax
        xor     ah, CURSOR_XOR
        mov     [es:bx], ax
        mov     byte [m_drawn], 1
        pop     es
        pop     dx
        pop     cx
        pop     bx
        pop     ax
.r:     ret

; Puts the kept cell back where the cursor was drawn. DS=CS.
mouse_erase:
        cmp     byte [m_drawn], 0
        je      .r
        push    ax
        push    bx
        push    es
        mov     es, [m_cellseg]
        mov     bx, [m_cellofs]
        mov     ax, [m_kept]
        mov     [es:bx], ax
        mov     byte [m_drawn], 0
        pop     es
        pop     bx
        pop     ax
.r:     ret

; One more press or release at the pointer: DI the counts, the x and y
; positions 4 and 8 bytes on; BX the button's word index. DS=CS.
mouse_count:
        inc     word [di+bx]
        mov     cx, [m_x]
        mov     [di+bx+4], cx
        mov     cx, [m_y]
        mov     [di+bx+8], cx
        ret

; ---------------------------------------------------------------- int 21h
int21:
        cmp     ah, 40h
        jne     .chain
        cmp     bx, 2
        jne     .chain
        jcxz    .chain
        push    ax
        push    bx
        push    cx
        push    dx
        push    si
        push    di
        push    ds
        push    es
        mov     [cs:errptr], dx
        mov     [cs:errptr+2], ds
        mov     [cs:errlen], cx
        push    cs
        pop     ds
        mov     si, log_err
        call    on_priv
        pop     es
        pop     ds
        pop     di
        pop     si
        pop     dx
        pop     cx
        pop     bx
        pop     ax
.chain: jmp     far [cs:old21]

; Runs the routine at SI on the launcher's own stack: the caller's stack may be
; small. DS=CS.
on_priv:
        cmp     byte [inpriv], 0
        jne     .direct
        mov     byte [inpriv], 1
        cli
        mov     [savss], ss
        mov     [savsp], sp
        mov     ax, cs
        mov     ss, ax
        mov     sp, privtop
        sti
        call    si
        cli
        mov     ss, [cs:savss]
        mov     sp, [cs:savsp]
        sti
        push    cs
        pop     ds
        mov     byte [inpriv], 0
        ret
.direct:
        jmp     si

; ---------------------------------------------------------------- OUT.DAT
; DOS through the vector as it was at start, past our own hook and any later one
dos:    pushf
        call    far [cs:old21]
        ret

; Each record opens and closes the file, so the host sees it at once and the
; handle never sits in a child's table. The file belongs to the launcher's PSP.
out_open:
        mov     ah, 51h
        call    dos
        mov     [cs:callerpsp], bx
        mov     bx, cs
        mov     ah, 50h
        call    dos
        push    cs
        pop     ds
        mov     dx, outpath
        mov     ax, 3D01h
        call    dos
        jc      .fail
        mov     [outh], ax
        mov     bx, ax
        xor     cx, cx
        xor     dx, dx
        mov     ax, 4202h
        call    dos
        clc
        ret
.fail:  call    restore_psp
        stc
        ret

; AX:DX buffer, CX length
out_put:
        push    ds
        mov     ds, ax
        mov     bx, [cs:outh]
        mov     ah, 40h
        call    dos
        pop     ds
        ret

out_close:
        mov     bx, [cs:outh]
        mov     ah, 3Eh
        call    dos
restore_psp:
        mov     bx, [cs:callerpsp]
        mov     ah, 50h
        call    dos
        push    cs
        pop     ds
        ret

; AL type, payload holds CX bytes. DS=CS.
put_small:
        mov     [rec], al
        mov     [reclen], cx
        add     cx, 3
        push    cx
        call    out_open
        pop     cx
        jc      .r
        mov     ax, cs
        mov     dx, rec
        call    out_put
        call    out_close
.r:     ret

log_err:
        mov     byte [rec], 'E'
        mov     ax, [errlen]
        mov     [reclen], ax
        call    out_open
        jc      .r
        mov     ax, cs
        mov     dx, rec
        mov     cx, 3
        call    out_put
        mov     ax, [errptr+2]
        mov     dx, [errptr]
        mov     cx, [errlen]
        call    out_put
        call    out_close
.r:     ret

; Snapshot of the text screen as a record of type [snaptype], after the
; mouse driver's state, with the mouse cursor taken off for it. DS=CS.
snap_record:
        mov     al, [m_drawn]
        push    ax
        call    mouse_erase
        call    snap_cells
        pop     ax
        or      al, al
        jz      .r
        call    mouse_draw
.r:     ret

snap_cells:
        mov     ax, [m_level]
        mov     [payload], ax
        mov     ax, [m_resets]
        mov     [payload+2], ax
        mov     ax, [m_shows]
        mov     [payload+4], ax
        mov     ax, [m_hides]
        mov     [payload+6], ax
        mov     al, 'M'
        mov     cx, 8
        call    put_small
        mov     ah, 03h
        xor     bh, bh
        int     10h
        push    cs
        pop     ds
        mov     al, [snaptype]
        mov     [rec], al
        mov     [payload+3], dh
        mov     [payload+4], dl
        mov     [payload+5], ch
        mov     [payload+6], cl
        mov     ax, 40h
        mov     es, ax
        mov     al, [es:49h]
        mov     [payload], al
        mov     bx, 0B800h
        cmp     al, 7
        jne     .colour
        mov     bx, 0B000h
.colour: mov     [vidseg], bx
        mov     al, [es:4Ah]
        mov     [payload+1], al
        mov     al, [es:84h]
        or      al, al
        jnz     .rows
        mov     al, 24
.rows:  inc     al
        mov     [payload+2], al
        mov     al, [es:62h]
        mov     [payload+7], al
        mov     al, [es:65h]
        mov     [blinks], al
        mov     byte [blinks+1], 0FFh
        mov     ax, 1A00h
        int     10h
        cmp     al, 1Ah
        jne     .novga
        cmp     bl, 8
        jne     .novga
        mov     dx, 3DAh                ; the attribute controller's flip-flop to its index
        in      al, dx
        mov     dx, 3C0h
        mov     al, 30h                 ; mode control, the display kept on
        out     dx, al
        inc     dx
        in      al, dx
        mov     [blinks+1], al
        mov     dx, 3DAh
        in      al, dx
.novga: mov     al, [payload+1]
        mul     byte [payload+2]
        shl     ax, 1
        mov     [cellen], ax
        add     ax, 10
        mov     [reclen], ax
        call    out_open
        jc      .r
        mov     ax, cs
        mov     dx, rec
        mov     cx, 11
        call    out_put
        mov     ax, [vidseg]
        xor     dx, dx
        mov     cx, [cellen]
        call    out_put
        mov     ax, cs
        mov     dx, blinks
        mov     cx, 2
        call    out_put
        call    out_close
.r:     ret

; ---------------------------------------------------------------- the run
run:
        mov     bx, RESIDENT_PARAS
        mov     ah, 4Ah
        call    dos
        mov     ax, [leave_kb]
        or      ax, ax
        jz      .noleave
        mov     cx, 64
        mul     cx
        mov     cx, ax
        mov     bx, 0FFFFh
        mov     ah, 48h
        call    dos
        mov     ax, bx
        sub     ax, cx
        jbe     .toomuch
        dec     ax                      ; the blocker's own MCB
        jz      .noleave
        mov     bx, ax
        mov     ah, 48h
        call    dos
        jnc     .noleave
.toomuch:
        mov     ax, ERR_LEAVE
        jmp     fail
.noleave:
        mov     bx, 0FFFFh
        mov     ah, 48h
        call    dos
        mov     [payload+2], bx
        mov     [payload], cs
        mov     ax, [emshandle]
        mov     [payload+4], ax
        mov     word [payload+6], RESIDENT_PARAS
        mov     al, 'B'
        mov     cx, 8
        call    put_small

        mov     ax, 3516h
        call    dos
        mov     [old16], bx
        mov     [old16+2], es
        mov     dx, int16
        mov     ax, 2516h
        call    dos
        mov     dx, int21
        mov     ax, 2521h
        call    dos
        mov     ax, 3528h
        call    dos
        mov     [old28], bx
        mov     [old28+2], es
        mov     dx, int28
        mov     ax, 2528h
        call    dos
        mov     ax, 3533h
        call    dos
        mov     [old33], bx
        mov     [old33+2], es
        push    cs
        pop     es
        mov     dx, int33
        cmp     word [mouse_mode], MOUSE_NONE
        jne     .mousevec
        push    ds
        xor     dx, dx
        mov     ds, dx
        mov     ax, 2533h
        call    dos
        pop     ds
        jmp     .hooked
.mousevec:
        mov     ax, 2533h
        call    dos
.hooked:

        push    cs
        pop     es
        mov     bx, execblk
        mov     dx, progname
        mov     [mainsp], sp
        mov     ax, 4B00h
        int     21h
        cli
        mov     bx, cs
        mov     ss, bx
        mov     sp, [cs:mainsp]
        sti
        push    cs
        pop     ds
        push    cs
        pop     es
        jc      .execfail

        call    unhook
        mov     ah, 4Dh
        call    dos
        mov     [childrc], al
        mov     [payload], ax
        mov     al, 'R'
        mov     cx, 2
        call    put_small
        jmp     .final
.execfail:
        mov     [payload], ax
        call    unhook
        mov     al, 'N'
        mov     cx, 2
        call    put_small
.final:
        mov     byte [snaptype], 'F'
        call    snap_record
        call    free_stores
        mov     al, [childrc]
        mov     ah, 4Ch
        int     21h

unhook:
        push    ds
        lds     dx, [old16]
        mov     ax, 2516h
        call    dos
        pop     ds
        push    ds
        lds     dx, [old21]
        mov     ax, 2521h
        call    dos
        pop     ds
        push    ds
        lds     dx, [old28]
        mov     ax, 2528h
        call    dos
        pop     ds
        push    ds
        lds     dx, [old33]
        mov     ax, 2533h
        call    dos
        pop     ds
        ret

free_stores:
        mov     dx, [emshandle]
        cmp     dx, 0FFFFh
        je      .xms
        mov     ah, 45h
        int     67h
.xms:   mov     dx, [xmshandle]
        or      dx, dx
        jz      .r
        mov     ah, 0Ah
        call    far [xmsentry]
.r:     ret

; AL code, AH detail
fail:
        push    cs
        pop     ds
        mov     [payload], ax
        mov     al, 'O'
        mov     cx, 2
        call    put_small
        call    free_stores
        mov     ax, 4CFFh
        int     21h

                align 2
                times 512 db 0
privtop:
                times 256 db 0
maintop:
script:         times SCRIPT_MAX + 2 db 0
resident_end:

; ---------------------------------------------------------------- start-up
; Everything below is given back before EXEC.
init:
        mov     sp, maintop
        mov     ax, cs
        mov     [ex_seg1], ax
        mov     [ex_seg2], ax
        mov     [ex_seg3], ax
        mov     ax, 3521h
        int     21h
        mov     [old21], bx
        mov     [old21+2], es
        push    cs
        pop     es

        call    find_home
        mov     [homeend], di
        mov     si, outname
        call    home_file
        mov     dx, outpath
        xor     cx, cx
        mov     ah, 3Ch
        call    dos
        jnc     .created
        mov     ax, 4CFEh               ; nowhere to report anything
        int     21h
.created:
        mov     bx, ax
        mov     ah, 3Eh
        call    dos

        ; KEYS.DAT goes through the same path buffer, then OUT.DAT's name is put back
        mov     si, keysname
        call    home_file
        mov     dx, outpath
        mov     ax, 3D00h
        call    dos
        mov     bx, ax
        pushf
        mov     si, outname
        call    home_file
        popf
        mov     ax, ERR_NOKEYS
        jc      fail
        mov     dx, header
        mov     cx, HEADER_SIZE
        mov     ah, 3Fh
        call    dos
        jc      .bad
        cmp     ax, HEADER_SIZE
        jne     .bad
        cmp     word [header], 'DK'
        jne     .bad
        mov     ax, [header+4]
        mov     [leave_kb], ax
        mov     ax, [header+6]
        mov     [ems_pages], ax
        cmp     byte [header+2], 1
        je      .v1
        cmp     byte [header+2], 3
        ja      .bad
        cmp     byte [header+2], 2
        jb      .bad
        mov     dx, xms_kb
        mov     cx, 2
        mov     ah, 3Fh
        call    dos
        jc      .bad
        cmp     ax, 2
        jne     .bad
        cmp     byte [header+2], 3
        jne     .v1
        mov     dx, mouse_mode
        mov     cx, 2
        mov     ah, 3Fh
        call    dos
        jc      .bad
        cmp     ax, 2
        jne     .bad
        cmp     word [mouse_mode], MOUSE_REFUSES
        mov     ax, ERR_BADMOUSE
        ja      fail
.v1:
        mov     dx, script
        mov     cx, SCRIPT_MAX
        mov     ah, 3Fh
        call    dos
        jc      .bad
        mov     si, ax
        and     si, 0FFFEh
        mov     word [script+si], K_END
        cmp     ax, SCRIPT_MAX
        jb      .read
        mov     dx, header
        mov     cx, 1
        mov     ah, 3Fh
        call    dos
        or      ax, ax
        jz      .read
        mov     ax, ERR_LONGKEYS
        jmp     fail
.bad:   mov     ax, ERR_BADKEYS
        jmp     fail
.read:  mov     ah, 3Eh
        call    dos

        ; PATH.DAT, when there is one, holds the value PATH is to have for the
        ; program: DOSBox-X's SET command turns Z:\ into a list of its own.
        mov     si, pathname
        call    home_file
        mov     dx, outpath
        mov     ax, 3D00h
        call    dos
        pushf
        push    ax
        mov     si, outname
        call    home_file
        pop     bx
        popf
        jc      .nopath
        mov     dx, pathval
        mov     cx, PATH_MAX
        mov     ah, 3Fh
        call    dos
        push    ax
        mov     ah, 3Eh
        call    dos
        pop     cx
        call    set_path
.nopath:

        ; the tail: program name, then the rest becomes the child's tail
        mov     si, 81h
.skip:  lodsb
        cmp     al, ' '
        je      .skip
        cmp     al, 9
        je      .skip
        cmp     al, 0Dh
        jne     .name
        mov     ax, ERR_NOPROG
        jmp     fail
.name:  mov     di, progname
        mov     cx, 79
.ncopy: stosb
        lodsb
        cmp     al, ' '
        je      .nend
        cmp     al, 9
        je      .nend
        cmp     al, 0Dh
        je      .nend
        loop    .ncopy
.nend:  mov     byte [di], 0
        dec     si
        mov     di, 81h
        xor     cx, cx
.tcopy: lodsb
        stosb
        cmp     al, 0Dh
        je      .tend
        inc     cx
        jmp     .tcopy
.tend:  mov     [80h], cl
        mov     si, 81h
        mov     di, 5Ch
        mov     ax, 2901h
        call    dos
        mov     di, 6Ch
        mov     ax, 2901h
        call    dos

        mov     cx, [ems_pages]
        jcxz    .noems
        mov     ax, 3567h
        call    dos
        mov     di, 0Ah
        mov     si, emmname
        mov     cx, 8
        repe    cmpsb
        push    cs
        pop     es
        mov     ax, ERR_NOEMS
        jne     fail
        mov     bx, [ems_pages]
        mov     ah, 43h
        int     67h
        or      ah, ah
        jz      .emsok
        mov     al, ERR_EMSALLOC
        jmp     fail
.emsok: mov     [emshandle], dx
.noems:
        mov     cx, [xms_kb]
        jcxz    .noxms
        mov     ax, 4300h
        int     2Fh
        cmp     al, 80h
        mov     ax, ERR_NOXMS
        jne     fail
        mov     ax, 4310h
        int     2Fh
        mov     [xmsentry], bx
        mov     [xmsentry+2], es
        push    cs
        pop     es
        mov     dx, [xms_kb]
        mov     ah, 09h
        call    far [xmsentry]
        cmp     ax, 1
        je      .xmsok
        mov     ah, bl
        mov     al, ERR_XMSALLOC
        jmp     fail
.xmsok: mov     [xmshandle], dx
.noxms:
        jmp     run

; The directory DUVTEST.COM was started from, as a path prefix in outpath;
; DI ends it. Falls back to the current directory.
find_home:
        mov     di, outpath
        push    ds
        mov     ax, [2Ch]
        or      ax, ax
        jz      .cwd
        mov     ds, ax
        xor     si, si
.scan:  cmp     word [si], 0
        je      .found
        inc     si
        cmp     si, 7FFFh
        jb      .scan
        jmp     .cwd
.found: cmp     word [si+2], 1
        jb      .cwd
        add     si, 4
        cmp     byte [si], 0
        je      .cwd
        mov     bx, di
.copy:  lodsb
        stosb
        cmp     al, '\'
        je      .sep
        cmp     al, ':'
        je      .sep
        or      al, al
        jnz     .copy
        mov     di, bx
        pop     ds
        ret
.sep:   mov     bx, di
        jmp     .copy
.cwd:   pop     ds
        mov     di, outpath
        mov     ah, 19h
        call    dos
        add     al, 'A'
        mov     ah, ':'
        stosw
        mov     al, '\'
        stosb
        mov     si, di
        xor     dl, dl
        mov     ah, 47h
        call    dos
        xor     al, al
        mov     cx, 70
        repne   scasb
        dec     di
        cmp     byte [di-1], '\'
        je      .r
        mov     al, '\'
        stosb
.r:     ret

;  Puts the CX bytes at pathval in place of PATH's value in the launcher's
; own environment, which the program inherits. The value may not be longer
; than the one it replaces. DS=ES=CS.
set_path:
        mov     dx, cx
        mov     ax, [2Ch]
        or      ax, ax
        jz      .bad
        mov     es, ax
        xor     di, di
.entry: cmp     byte [es:di], 0
        je      .bad
        mov     bx, di
        mov     si, pathkey
        mov     cx, 5
        repe    cmpsb
        je      .found
        mov     di, bx
        xor     al, al
        mov     cx, 0FFFFh
        repne   scasb
        jmp     .entry
.found: mov     bx, di                  ; the old value
        xor     al, al
        mov     cx, 0FFFFh
        repne   scasb
        dec     di                      ; its NUL
        mov     ax, di
        sub     ax, bx
        cmp     dx, ax
        ja      .bad
        push    di
        mov     di, bx
        mov     si, pathval
        mov     cx, dx
        rep     movsb
        pop     si
        ; the rest of the block moves down behind the new value
        mov     ax, es
        dec     ax
        push    ds
        mov     ds, ax
        mov     cx, [3]
        pop     ds
        shl     cx, 4
        sub     cx, si
        push    ds
        push    es
        pop     ds
        rep     movsb
        pop     ds
        push    cs
        pop     es
        ret
.bad:   push    cs
        pop     es
        mov     ax, ERR_PATH
        jmp     fail

; appends the ASCIIZ name at SI to the home prefix
home_file:
        mov     di, [homeend]
.c:     lodsb
        stosb
        or      al, al
        jnz     .c
        ret

homeend         dw 0
header          times HEADER_SIZE db 0
keysname        db 'KEYS.DAT', 0
outname         db 'OUT.DAT', 0
pathname        db 'PATH.DAT', 0
pathkey         db 'PATH='
emmname         db 'EMMXXXX0'
pathval         times PATH_MAX db 0
