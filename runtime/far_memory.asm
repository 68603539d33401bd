; Access to memory outside the data segment. cdecl, 32-bit return address.

bits 16
section .text

global FarPeekByte, FarPeekWord, FarPokeByte, FarPokeWord
global FarRead, FarWrite, FarFillWords

; Offsets go through ECX with 32-bit addressing: EBX is the caller's.
%define ARG(n) [esp + 4 + 4 * (n)]

FarPeekByte:
    mov dx, ARG(0)
    movzx ecx, word ARG(1)
    push es
    mov es, dx
    movzx eax, byte [es:ecx]
    pop es
    o32 ret

FarPeekWord:
    mov dx, ARG(0)
    movzx ecx, word ARG(1)
    push es
    mov es, dx
    movzx eax, word [es:ecx]
    pop es
    o32 ret

FarPokeByte:
    mov dx, ARG(0)
    movzx ecx, word ARG(1)
    mov al, ARG(2)
    push es
    mov es, dx
    mov [es:ecx], al
    pop es
    o32 ret

FarPokeWord:
    mov dx, ARG(0)
    movzx ecx, word ARG(1)
    mov ax, ARG(2)
    push es
    mov es, dx
    mov [es:ecx], ax
    pop es
    o32 ret

; void FarRead(void* destination, u16 segment, u16 offset, u16 count)
FarRead:
    push esi
    push edi
    push ds
    mov di, [esp + 14]
    mov ax, [esp + 18]
    mov si, [esp + 22]
    mov cx, [esp + 26]
    push ss
    pop es
    mov ds, ax
    cld
    rep movsb
    pop ds
    push ds
    pop es
    pop edi
    pop esi
    o32 ret

; void FarWrite(u16 segment, u16 offset, const void* source, u16 count)
FarWrite:
    push esi
    push edi
    push es
    mov ax, [esp + 14]
    mov di, [esp + 18]
    mov si, [esp + 22]
    mov cx, [esp + 26]
    mov es, ax
    cld
    rep movsb
    pop es
    pop edi
    pop esi
    o32 ret

; void FarFillWords(u16 segment, u16 offset, u16 value, u16 count)
FarFillWords:
    push edi
    push es
    mov dx, [esp + 10]
    mov di, [esp + 14]
    mov ax, [esp + 18]
    mov cx, [esp + 22]
    mov es, dx
    cld
    rep stosw
    pop es
    pop edi
    o32 ret
