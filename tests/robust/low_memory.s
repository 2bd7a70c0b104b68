# LOWMEM.COM: runs ZEMBRIX.COM with only about 20 KiB of memory free, less
# than its code, data and stack need (24 KiB), so its start-up must refuse to
# run. Passes its own command tail on and exits with
# ZEMBRIX's exit code (FFh when it could not set up the run).
        .include "keep_own_memory.s"

        mov     $0x48, %ah              # ask for everything: the answer is the largest block
        mov     $0xFFFF, %bx
        int     $0x21
        cmp     $0x0500, %bx
        jbe     fail
        mov     %bx, %di                # take it whole
        mov     $0x48, %ah
        int     $0x21
        jc      fail
        mov     %ax, %bp
1:      mov     $0x48, %ah              # and every other free block
        mov     $0xFFFF, %bx
        int     $0x21
        or      %bx, %bx
        jz      2f
        mov     $0x48, %ah
        int     $0x21
        jnc     1b
2:      mov     %bp, %es                # then give back 20 KiB of the largest
        lea     -0x0500(%di), %bx
        mov     $0x4A, %ah
        int     $0x21
        jc      fail
        push    %cs
        pop     %es

        .include "run_zembrix.s"
