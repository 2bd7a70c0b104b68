# EXECTAIL PROGRAM WORDS: runs PROGRAM (a full path) with the rest of this
# program's own command tail as its tail, each '~' in it turned into a NUL, as
# a program that builds a tail of its own may hand one over. Exits with the
# program's exit code, or FFh when it could not be run. 8086 code for a .COM.
        .code16
        .intel_syntax noprefix
        .arch i8086
        .include "dos_tail.s"

        .text
        .globl start
start:  mov     sp, offset stack_top
        mov     bx, offset stack_top + 15   # keep only this program's own memory
        mov     cl, 4
        shr     bx, cl
        mov     ah, 0x4a
        int     0x21
        jc      fail

        mov     si, CommandTail         # the program's path, NUL-ended in place
        skip_blanks
        cmp     al, TailEnd
        je      fail
        lea     dx, [si-1]
        skip_word
        cmp     al, TailEnd
        je      fail
        mov     byte ptr [si-1], 0

        mov     di, offset tail + 1     # the new tail starts with a blank
        mov     al, ' '
        stosb
        mov     cx, 1
copy:   lodsb
        cmp     al, '~'
        jne     keep
        xor     al, al
keep:   stosb
        cmp     al, 0x0d
        je      copied
        inc     cx
        jmp     copy
copied: mov     tail, cl

        mov     params + 4, cs
        mov     params + 8, cs
        mov     params + 12, cs
        mov     ax, 0x4b00
        mov     bx, offset params
        int     0x21
        jc      fail
        mov     ah, 0x4d
        int     0x21
        mov     ah, 0x4c
        int     0x21

fail:   mov     ax, 0x4cff
        int     0x21

        .balign 2
params: .word   0                       # the caller's environment
        .word   offset tail, 0          # command tail
        .word   0x5c, 0                 # first FCB
        .word   0x6c, 0                 # second FCB
tail:   .space  130
        .balign 2
        .space  256
stack_top:
