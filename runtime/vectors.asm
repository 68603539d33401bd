; The interrupt handlers the runtime owns while the program runs.

bits 16
section .text

; Functions, not labels: C++ stores their addresses (see tools/farcall.py).
global RuntimeDivideHandler:function, RuntimeBreakHandler:function
global RuntimeCtrlCHandler:function, RuntimeCriticalHandler:function
extern RuntimeHandlerDs
extern RuntimeDivideError
extern BreakPending

; Divide error: the program cannot go on; report through the exit chain.
RuntimeDivideHandler:
    cli
    mov ax, [cs:RuntimeHandlerDs]
    mov ds, ax
    mov es, ax
    mov ss, ax
    and esp, 0FFFFh
    sti
    cld
    call dword RuntimeDivideError
.hang:
    hlt
    jmp .hang

; BIOS Ctrl+Break: remembered, and acted on at the next key wait.
RuntimeBreakHandler:
    push ds
    push ax
    mov ax, [cs:RuntimeHandlerDs]
    mov ds, ax
    mov byte [BreakPending], 1
    pop ax
    pop ds
    iret

; DOS Ctrl+C: the program decides at its key waits, so DOS carries on.
RuntimeCtrlCHandler:
    iret

; Critical error: fail the call instead of asking Abort, Retry, Fail.
RuntimeCriticalHandler:
    mov al, 3
    iret
