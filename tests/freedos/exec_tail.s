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
        keep_memory_to stack_top, fail  # this program's own memory only
        first_word fail                 # the program's path, NUL-ended in place
        cmp     al, TailEnd
        je      fail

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
