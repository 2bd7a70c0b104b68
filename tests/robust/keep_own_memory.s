# The start both test tools share: their own stack, and of the memory DOS gave
# them only what they need, so that the rest is free for ZEMBRIX. Included
# first; "fail" and "stack_top" come from run_zembrix.s.
        .code16
        .text
        .globl start
start:
        mov     $stack_top, %sp
        mov     $0x4A, %ah              # keep only this program's own memory
        mov     $(stack_top - start + 0x100 + 15) / 16, %bx
        int     $0x21
        jc      fail
