; UMBSET.COM: links the upper memory blocks into DOS's chain (5803h) and sets
; the allocation strategy to best fit (5801h), as a user's setup might, and
; ends; both stay for the programs started after it.
        org     100h
        mov     ax, 5803h
        mov     bx, 1
        int     21h
        mov     ax, 5801h
        mov     bx, 1
        int     21h
        mov     ax, 4C00h
        int     21h
