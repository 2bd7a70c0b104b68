# MEMCHK PROGRAM WORDS: runs PROGRAM (a full path) with WORDS as its tail and
# says which memory blocks it changed. Before and after the run it walks the
# whole arena, upper memory linked in, and sums every block that a program
# owns (DOS's own blocks, owners below 40h, change with every EXEC; this
# program's own blocks and the free ones are left out too). Then it prints
# one line per block whose sum, owner or size differs, or that is gone:
#   changed: psp|env|data of OWNER
# (the block is the owner's PSP, the environment its PSP:2Ch names, or another
# block of it; OWNER is "parent" for this program's parent, "int2e" for the
# PSP that the INT 2Eh vector's segment names, both, or the owner's segment
# in hex), or "unchanged" when there is none. Exits with the program's exit
# code, or FFh when it could not be run. 8086 code for a .COM.
        .code16
        .intel_syntax noprefix
        .arch i8086
        .include "dos_tail.s"

        .set FirstSystemPsp, 0x40       # owners below: DOS, free, excluded
        .set MostBlocks, 200
        .set EntryBytes, 10             # segment, owner, paragraphs, two sums
        .set Int2eSegment, 0x2e * 4 + 2

        .text
        .globl start
start:  mov     sp, offset stack_top
        keep_memory_to program_end, fail  # this program's memory only
        first_word fail                 # the program's path, NUL-ended in place
        mov     path, dx
        mov     di, offset tail + 1
        xor     cx, cx
        cmp     al, TailEnd
        je      tail_done
        mov     al, ' '                 # the new tail starts with a blank
        stosb
        inc     cx
copy:   lodsb
        cmp     al, TailEnd
        je      tail_done
        stosb
        inc     cx
        jmp     copy
tail_done:
        mov     al, TailEnd
        stosb
        mov     tail, cl

        mov     di, offset before
        call    walk
        mov     before_count, cx

        mov     params + 4, cs
        mov     params + 8, cs
        mov     params + 12, cs
        mov     saved_sp, sp
        mov     ax, 0x4b00
        mov     dx, path
        mov     bx, offset params
        int     0x21
        cli                             # DOS 2 keeps no registers over EXEC
        mov     bx, cs
        mov     ss, bx
        mov     sp, cs:saved_sp
        sti
        mov     ds, bx
        mov     es, bx
        jc      fail
        mov     ah, 0x4d
        int     0x21
        mov     exit_code, al

        mov     di, offset after
        call    walk
        mov     after_count, cx
        call    compare
        mov     al, exit_code
        mov     ah, 0x4c
        int     0x21

fail:   mov     ax, 0x4cff
        int     0x21

# Fills the table at DI with the blocks that programs own; CX: their count.
walk:   mov     ax, 0x5802              # link upper memory in, as it was after
        int     0x21
        jnc     link_known
        xor     al, al
link_known:
        mov     link_state, al
        mov     ax, 0x5803
        mov     bx, 1
        int     0x21
        mov     ah, 0x52
        int     0x21
        mov     ax, es:[bx-2]
        push    cs
        pop     es
        xor     cx, cx
walk_block:
        push    ax
        mov     es, ax
        mov     dl, es:[McbSignature]
        mov     bx, es:[McbOwner]
        mov     si, es:[McbSize]
        inc     ax                      # the block itself
        cmp     bx, FirstSystemPsp
        jb      walk_skip
        mov     bp, cs
        cmp     bx, bp
        je      walk_skip
        cmp     cx, MostBlocks
        jae     walk_skip
        mov     [di], ax
        mov     [di+2], bx
        mov     [di+4], si
        push    dx
        call    checksum
        mov     [di+6], bx
        mov     [di+8], dx
        pop     dx
        add     di, EntryBytes
        inc     cx
walk_skip:
        pop     ax
        cmp     dl, 'Z'
        je      walk_end
        cmp     dl, 'M'
        jne     walk_end                # a broken chain ends the walk
        add     ax, si
        inc     ax
        jmp     walk_block
walk_end:
        push    cx
        mov     bl, link_state
        xor     bh, bh
        mov     ax, 0x5803
        int     0x21
        pop     cx
        push    cs
        pop     es
        ret

# AX: a block's segment, SI: its paragraphs. BX and DX: two running sums of
# its bytes, the second weighing each byte by its place.
checksum:
        push    cx
        push    di
        push    si
        push    es
        mov     es, ax
        xor     bx, bx
        xor     dx, dx
sum_paragraph:
        test    si, si
        jz      sum_end
        xor     di, di
        mov     cx, 16
sum_byte:
        xor     ah, ah
        mov     al, es:[di]
        add     bx, ax
        add     dx, bx
        inc     di
        loop    sum_byte
        mov     ax, es
        inc     ax
        mov     es, ax
        dec     si
        jmp     sum_paragraph
sum_end:
        pop     es
        pop     si
        pop     di
        pop     cx
        ret

# Each block of the first walk that the second does not find as it was.
compare:
        xor     bp, bp                  # changes found
        mov     si, offset before
        mov     cx, before_count
compare_next:
        jcxz    compare_end
        push    cx
        mov     di, offset after
        mov     cx, after_count
find:   jcxz    changed
        mov     ax, [si]
        cmp     ax, [di]
        jne     find_next
        mov     ax, [si+2]
        cmp     ax, [di+2]
        jne     changed
        mov     ax, [si+4]
        cmp     ax, [di+4]
        jne     changed
        mov     ax, [si+6]
        cmp     ax, [di+6]
        jne     changed
        mov     ax, [si+8]
        cmp     ax, [di+8]
        jne     changed
        jmp     same
find_next:
        add     di, EntryBytes
        dec     cx
        jmp     find
changed:
        inc     bp
        call    report
same:   pop     cx
        add     si, EntryBytes
        dec     cx
        jmp     compare_next
compare_end:
        test    bp, bp
        jnz     compare_done
        mov     dx, offset unchanged_text
        call    print
compare_done:
        ret

# "changed: KIND of OWNER" for the entry at SI.
report: push    si
        mov     dx, offset changed_text
        call    print
        mov     ax, [si]
        mov     bx, [si+2]
        mov     dx, offset psp_text
        cmp     ax, bx
        je      kind_known
        mov     es, bx
        mov     dx, offset env_text
        cmp     ax, es:[PspEnvironment]
        je      kind_known
        mov     dx, offset data_text
kind_known:
        push    cs
        pop     es
        call    print
        mov     dx, offset of_text
        call    print
        xor     cx, cx                  # labels written
        cmp     bx, ds:[PspParent]
        jne     not_parent
        mov     dx, offset parent_text
        call    print
        inc     cx
not_parent:
        xor     ax, ax
        mov     es, ax
        cmp     bx, es:[Int2eSegment]
        push    cs
        pop     es
        jne     not_int2e
        jcxz    int2e_label
        mov     dx, offset blank_text
        call    print
int2e_label:
        mov     dx, offset int2e_text
        call    print
        inc     cx
not_int2e:
        test    cx, cx
        jnz     labelled
        mov     ax, bx
        call    print_hex
labelled:
        mov     dx, offset line_end
        call    print
        pop     si
        ret

# DX: a NUL-ended text to the standard output.
print:  push    ax
        push    si
        mov     si, dx
print_char:
        lodsb
        test    al, al
        jz      print_end
        mov     dl, al
        mov     ah, 2
        int     0x21
        jmp     print_char
print_end:
        pop     si
        pop     ax
        ret

# AX as four hex digits.
print_hex:
        push    cx
        mov     cx, 4
hex_next:
        push    cx
        mov     cl, 4
        rol     ax, cl
        pop     cx
        push    ax
        and     al, 0x0f
        add     al, '0'
        cmp     al, '9'
        jbe     hex_out
        add     al, 'A' - '9' - 1
hex_out:
        mov     dl, al
        mov     ah, 2
        int     0x21
        pop     ax
        loop    hex_next
        pop     cx
        ret

changed_text:   .asciz  "changed: "
psp_text:       .asciz  "psp"
env_text:       .asciz  "env"
data_text:      .asciz  "data"
of_text:        .asciz  " of "
parent_text:    .asciz  "parent"
int2e_text:     .asciz  "int2e"
blank_text:     .asciz  " "
unchanged_text: .asciz  "unchanged\r\n"
line_end:       .asciz  "\r\n"

        .balign 2
params: .word   0                       # the caller's environment
        .word   offset tail, 0          # command tail
        .word   0x5c, 0                 # first FCB
        .word   0x6c, 0                 # second FCB
path:           .word   0
saved_sp:       .word   0
before_count:   .word   0
after_count:    .word   0
exit_code:      .byte   0
link_state:     .byte   0
tail:   .space  130
        .balign 2
before: .space  MostBlocks * EntryBytes
after:  .space  MostBlocks * EntryBytes
        .space  256
stack_top:
program_end:
