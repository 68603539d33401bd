; Software-interrupt gate for the C++ service layer.
; The -mregparm=3 convention of -m16 code: arguments in EAX, EDX, ECX (a
; 4-byte struct such as FarAddress as one of them), a 32-bit return address.

bits 16
section .text

global CallInterrupt
global CallFar
global DataSegment
global CodeSegment

struc Regs
    .ax    resw 1
    .bx    resw 1
    .cx    resw 1
    .dx    resw 1
    .si    resw 1
    .di    resw 1
    .bp    resw 1
    .ds    resw 1
    .es    resw 1
    .flags resw 1
endstruc

INT_OPCODE      equ 0CDh
CALL_FAR_OPCODE equ 09Ah
NOP_OPCODE      equ 090h

; void CallFar(FarAddress entry, Registers* regs): EAX the entry, EDX regs
CallFar:
    push ebp
    push ebx
    push esi
    push edi
    push ds
    push es
    mov byte [cs:CallSite], CALL_FAR_OPCODE
    mov [cs:CallSite + 1], eax
    jmp short Gate

; void CallInterrupt(u8 number, Registers* regs): AL the number, EDX regs
CallInterrupt:
    push ebp
    push ebx
    push esi
    push edi
    push ds
    push es
    movzx eax, al
    shl eax, 8
    or eax, NOP_OPCODE * 01010000h + INT_OPCODE
    mov [cs:CallSite], eax
    mov byte [cs:CallSite + 4], NOP_OPCODE

; The call site is patched: one gate for every vector and every far entry.
Gate:
    mov bx, dx
    push bx                      ; keep the image's offset for the way back

    mov ax, [bx + Regs.es]
    test ax, ax
    jnz .have_es
    mov ax, ds
.have_es:
    mov es, ax
    mov ax, [bx + Regs.ds]
    test ax, ax
    jnz .have_ds
    mov ax, ds
.have_ds:
    push ax                      ; DS for the call, loaded last
    mov ax, [bx + Regs.ax]
    mov cx, [bx + Regs.cx]
    mov dx, [bx + Regs.dx]
    mov si, [bx + Regs.si]
    mov di, [bx + Regs.di]
    push word [bx + Regs.bp]
    mov bx, [bx + Regs.bx]
    pop bp
    pop ds
    jmp short .go                ; flush the prefetch queue after patching
.go:
CallSite:
    times 5 db NOP_OPCODE
    ; Back to the NOPs: between calls the code above the swap boundary is
    ; the same whatever was called last, as the swap file, which gets the
    ; code once, needs.
    mov dword [cs:CallSite], NOP_OPCODE * 01010101h
    mov byte [cs:CallSite + 4], NOP_OPCODE

    push ds
    push bp
    push bx
    pushf
    mov bp, sp
    mov bx, ss
    mov ds, bx                   ; SS is still the program's data segment
    mov bx, [bp + 8]             ; the image's offset
    pop word [bx + Regs.flags]
    pop word [bx + Regs.bx]
    pop word [bx + Regs.bp]
    pop word [bx + Regs.ds]
    add sp, 2
    mov [bx + Regs.ax], ax
    mov [bx + Regs.cx], cx
    mov [bx + Regs.dx], dx
    mov [bx + Regs.si], si
    mov [bx + Regs.di], di
    mov [bx + Regs.es], es

    pop es
    pop ds
    pop edi
    pop esi
    pop ebx
    pop ebp
    o32 ret

DataSegment:
    mov ax, ss
    movzx eax, ax
    o32 ret

CodeSegment:
    mov ax, cs
    movzx eax, ax
    o32 ret
