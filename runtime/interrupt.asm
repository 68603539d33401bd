; Software-interrupt gate for the C++ service layer.
; cdecl from -m16 code: 32-bit return address, arguments at [esp+4] onwards.

bits 16
section .text

global CallInterrupt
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

; void CallInterrupt(u8 number, Registers* regs)
CallInterrupt:
    push ebp
    mov ebp, esp
    push ebx
    push esi
    push edi
    push ds
    push es

    mov al, [ebp + 8]
    mov [cs:.vector], al         ; the INT immediate is patched: one gate for every vector
    mov bx, [ebp + 12]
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
    db 0CDh
.vector:
    db 0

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
