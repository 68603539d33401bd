; EMSFREE.COM: a child that gives back every EMS handle it can, the ones its
; parent holds among them: a store freed under the parent cannot be read back.
        org     100h
        mov     dx, 1
.free:  mov     ah, 45h
        int     67h
        inc     dx
        cmp     dx, 255
        jb      .free
        mov     ax, 4C00h
        int     21h
