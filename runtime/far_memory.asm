; Access to memory outside the data segment, with the convention of
; runtime/types.h's AsmLinkage: the first three arguments in EAX, EDX, ECX
; (only their low words mean anything), the fourth at [esp+4], a 32-bit
; return address.

bits 16
section .text

global FarPeekByte, FarPeekWord, FarPokeWord, FarPeekDword, FarPokeDword
global FarRead, FarWrite, FarFillWords, FarWriteChars

; u8 FarPeekByte(u16 segment, u16 offset)
; The offset goes through EDX with 32-bit addressing: EBX is the caller's.
FarPeekByte:
    push es
    mov es, ax
    movzx edx, dx
    movzx eax, byte [es:edx]
    pop es
    o32 ret

; u16 FarPeekWord(u16 segment, u16 offset)
FarPeekWord:
    push es
    mov es, ax
    movzx edx, dx
    movzx eax, word [es:edx]
    pop es
    o32 ret

; void FarPokeWord(u16 segment, u16 offset, u16 value)
FarPokeWord:
    push es
    mov es, ax
    movzx edx, dx
    mov [es:edx], cx
    pop es
    o32 ret

; u32 FarPeekDword(u16 segment, u16 offset)
FarPeekDword:
    push es
    mov es, ax
    movzx edx, dx
    mov eax, [es:edx]
    pop es
    o32 ret

; void FarPokeDword(u16 segment, u16 offset, u32 value): one write, which no
; interrupt can split.
FarPokeDword:
    push es
    mov es, ax
    movzx edx, dx
    mov [es:edx], ecx
    pop es
    o32 ret

; void FarRead(void* destination, u16 segment, u16 offset, u16 count)
FarRead:
    push esi
    push edi
    mov di, ax
    mov si, cx
    mov cx, [esp + 12]
    push ds
    push ss
    pop es
    mov ds, dx
    call CopyBytes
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
    mov es, ax
    mov di, dx
    mov si, cx
    mov cx, [esp + 14]
    call CopyBytes
    pop es
    pop edi
    pop esi
    o32 ret

; CX bytes from DS:SI to ES:DI, upwards: doublewords, then the bytes left.
; Uses AX.
CopyBytes:
    cld
    mov ax, cx
    shr cx, 2
    rep movsd
    mov cx, ax
    and cx, 3
    rep movsb
    ret

; void FarWriteChars(u16 segment, u16 offset, const char* text, u16 count, u8 attr):
; each character with attr after it, as a text screen's cells.
FarWriteChars:
    push esi
    push edi
    push es
    mov es, ax
    mov di, dx
    mov si, cx
    mov cx, [esp + 14]
    mov ah, [esp + 18]
    cld
    jcxz .done
.next:
    lodsb
    stosw
    loop .next
.done:
    pop es
    pop edi
    pop esi
    o32 ret

; void FarFillWords(u16 segment, u16 offset, u16 value, u16 count)
FarFillWords:
    push edi
    push es
    mov es, ax
    mov di, dx
    mov ax, cx
    mov cx, [esp + 10]
    cld
    ; Two words at a time, then the one left.
    push ax
    push ax
    pop eax
    shr cx, 1
    rep stosd
    adc cx, cx
    rep stosw
    pop es
    pop edi
    o32 ret
