# EXECTAIL WORDS: runs ZEMBRIX.COM from the current folder with this
# program's own command tail, each '~' in it turned into a NUL, as a program
# that builds a tail of its own may hand one over. Exits with ZEMBRIX's exit
# code, or FFh when it could not be run. Plain 8086 code for a .COM.
        .code16
        .intel_syntax noprefix
        .arch i8086

        .set CommandTail, 0x81
        .set MostTail, 127

        .text
        .globl start
start:  mov     sp, offset stack_top
        mov     bx, offset stack_top + 15   # keep only this program's own memory
        mov     cl, 4
        shr     bx, cl
        mov     ah, 0x4a
        int     0x21
        jc      fail

        mov     si, CommandTail
        mov     cx, MostTail
nul:    lodsb
        cmp     al, 0x0d
        je      run
        cmp     al, '~'
        jne     next
        mov     byte ptr [si-1], 0
next:   loop    nul

run:
        .att_syntax
        .include "../robust/run_zembrix.s"
