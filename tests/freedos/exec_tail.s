# EXECTAIL PROGRAM WORDS: runs PROGRAM (a full path) with the rest of this
# program's own command tail as its tail, each '~' in it turned into a NUL, as
# a program that builds a tail of its own may hand one over. Exits with the
# program's exit code, or FFh when it could not be run. 8086 code for a .COM.
# With ArrangeBlock set before it is included (block_24k.s), it first lays
# out the memory so that PROGRAM gets a block of exactly Block paragraphs.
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

        .ifdef  ArrangeBlock
        push    dx                      # the program's path
        call    arrange
        pop     dx
        jc      fail
        .endif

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

        .ifdef  ArrangeBlock
# Carry set when the memory could not be laid out. Takes the largest free
# block and every other one, gives back the end of the largest, and splits
# that into the hole, a one-paragraph spacer and the program's block, then
# frees the hole.
arrange:
        mov     ah, 0x48
        mov     bx, 0xffff
        int     0x21
        cmp     bx, Hole + Block + 3 + 1
        jb      arrange_fail
        mov     di, bx
        mov     ah, 0x48
        int     0x21
        jc      arrange_fail
        mov     bp, ax
take_rest:
        mov     ah, 0x48
        mov     bx, 0xffff
        int     0x21
        or      bx, bx
        jz      taken
        mov     ah, 0x48
        int     0x21
        jnc     take_rest
taken:  mov     es, bp                  # the end of the largest: Hole + 1 + 1 + 1 + Block
        lea     bx, [di - (Hole + Block + 3) - 1]
        mov     ah, 0x4a
        int     0x21
        jc      arrange_fail
        mov     ah, 0x48
        mov     bx, Hole
        int     0x21
        jc      arrange_fail
        mov     si, ax
        mov     ah, 0x48
        mov     bx, 1
        int     0x21
        jc      arrange_fail
        mov     es, si
        mov     ah, 0x49
        int     0x21
        jc      arrange_fail
        push    cs
        pop     es
        mov     ah, 0x48                # the largest free block must now be the program's
        mov     bx, 0xffff
        int     0x21
        cmp     bx, Block
        jne     arrange_fail
        clc
        ret
arrange_fail:
        push    cs
        pop     es
        stc
        ret
        .endif

        .balign 2
params: .word   0                       # the caller's environment
        .word   offset tail, 0          # command tail
        .word   0x5c, 0                 # first FCB
        .word   0x6c, 0                 # second FCB
tail:   .space  130
        .balign 2
        .space  256
stack_top:
