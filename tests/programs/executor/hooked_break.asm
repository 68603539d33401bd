; The break handler HOOKBRK.EXE leaves behind.

bits 16
section .text

global HookedBreakHandler

HookedBreakHandler:
        iret
