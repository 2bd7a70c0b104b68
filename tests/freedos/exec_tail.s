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
        mov     bx, offset stack_top + 15   # give back the memory past us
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

run:    mov     params + 4, cs          # command tail and FCBs: ours
        mov     params + 8, cs
        mov     params + 12, cs
        mov     ax, 0x4b00
        mov     dx, offset program_name
        mov     bx, offset params
        int     0x21
        jc      fail
        mov     ah, 0x4d
        int     0x21
        mov     ah, 0x4c
        int     0x21

fail:   mov     ax, 0x4cff
        int     0x21

program_name:   .asciz  "ZEMBRIX.COM"
        .balign 2
params: .word   0                       # the caller's environment
        .word   0x80, 0                 # command tail
        .word   0x5c, 0                 # first FCB
        .word   0x6c, 0                 # second FCB
        .balign 2
        .space  256
stack_top:
