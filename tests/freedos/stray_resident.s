# STRAY FREE | OTHER | DATA | KEEP: stays resident and points INT 2Eh at
# itself as a command interpreter would. Its bait is a block filled like an
# environment ("STRAY=1", then zeros):
#   FREE, OTHER: a 32-byte block its PSP's environment word names but that it
#     does not own: FREE frees it, OTHER gives it to the parent (the shell). A
#     spacer block after it keeps a freed block from joining the free memory,
#     so no later program gets it;
#   DATA: a 32-byte block it owns right after its own; it frees its
#     environment and sets its PSP's environment word to 0;
#   KEEP: its own environment, which it keeps.
# FreeCOM 0.84 and later point INT 2Eh back at themselves after every
# program, so each EXEC (INT 21h AH=4Bh) points it at STRAY again first.
# STRAY CHECK: exit code 0 when the bait still holds what STRAY wrote, 1
# when a byte of it changed, 2 when INT 2Eh does not lead to STRAY.
# Plain 8086 code for a .COM (origin 100h).
        .code16
        .intel_syntax noprefix
        .arch i8086
        .include "dos_tail.s"

        .set DosInterrupt, 0x21
        .set ShellInterrupt, 0x2e
        .set DosExec, 0x4b
        .set BaitParagraphs, 2
        .set BaitBytes, BaitParagraphs * 16

        .text
        .globl start
start:  jmp     install

# The resident part.
dos_hook:
        cmp     ah, DosExec
        jne     chain
        push    ds
        push    ax
        xor     ax, ax
        mov     ds, ax
        mov     word ptr ds:[ShellInterrupt * 4], offset shell_entry
        mov     ds:[ShellInterrupt * 4 + 2], cs
        pop     ax
        pop     ds
chain:  jmp     dword ptr cs:[old_dos]
shell_entry:
        iret

old_dos:        .word   0, 0
bait:           .word   0               # segment
bait_size:      .word   0               # paragraphs
magic:          .ascii  "STRAY"
pattern:        .ascii  "STRAY=1"
        .byte   0, 0
        .fill   BaitBytes - (. - pattern), 1, 0

# Not needed once resident, but kept: the stack lives past it.
install:
        mov     sp, offset stack_top
        mov     si, CommandTail
        skip_blanks
        cmp     al, 'C'
        je      check
        cmp     al, 'F'
        je      resident
        cmp     al, 'O'
        je      resident
        cmp     al, 'D'
        je      resident
        cmp     al, 'K'
        je      resident
        mov     ax, 0x4c03
        int     DosInterrupt

resident:
        mov     bp, ax                  # BP low: the mode's letter
        mov     bx, offset program_end + 15
        mov     cl, 4
        shr     bx, cl
        mov     di, bx                  # paragraphs to keep
        mov     ah, 0x4a                # shrink our block to them
        int     DosInterrupt
        jc      failed
        mov     ax, bp
        cmp     al, 'K'
        je      keep
        cmp     al, 'D'
        je      data
        mov     ah, 0x48                # the bait
        mov     bx, BaitParagraphs
        int     DosInterrupt
        jc      failed
        mov     dx, ax
        mov     bait, ax
        mov     word ptr bait_size, BaitParagraphs
        jmp     spacer
data:   mov     bx, di                  # DATA: room for the bait after us, then
        add     bx, BaitParagraphs + 1  # split it off as a block of our own (first
        mov     ah, 0x4a                # fit could take a hole further down)
        int     DosInterrupt
        jc      failed
        mov     ax, cs
        add     ax, di                  # its arena header
        mov     es, ax
        mov     byte ptr es:[0], 'M'
        mov     es:[McbOwner], cs
        mov     word ptr es:[McbSize], BaitParagraphs
        inc     ax
        mov     dx, ax
        mov     bait, ax
        mov     word ptr bait_size, BaitParagraphs
        mov     ax, cs
        dec     ax
        mov     es, ax                  # our own header
        mov     es:[McbSize], di
        jmp     fill
spacer: mov     ah, 0x48                # the spacer after it
        mov     bx, 1
        int     DosInterrupt
        jc      failed

fill:   mov     es, dx                  # the bait gets the pattern
        xor     di, di
        mov     si, offset pattern
        mov     cx, BaitBytes
        cld
        rep     movsb
        push    cs
        pop     es

        mov     es, ds:[PspEnvironment] # our own environment goes
        mov     ah, 0x49
        int     DosInterrupt
        push    cs
        pop     es
        mov     ds:[PspEnvironment], dx

        mov     ax, bp
        cmp     al, 'D'
        jne     named
        mov     word ptr ds:[PspEnvironment], 0
        jmp     hooks
named:  cmp     al, 'F'
        jne     other
        mov     es, dx                  # FREE: the block is given back
        mov     ah, 0x49
        int     DosInterrupt
        push    cs
        pop     es
        jmp     hooks
other:  mov     ax, ds:[PspParent]      # OTHER: it belongs to the shell
        dec     dx
        mov     es, dx
        mov     es:[McbOwner], ax
        push    cs
        pop     es
        jmp     hooks

keep:   mov     dx, ds:[PspEnvironment] # KEEP: our environment, the pattern and zeros
        mov     bait, dx
        dec     dx
        mov     es, dx
        mov     cx, es:[McbSize]
        mov     bait_size, cx
        cmp     cx, BaitParagraphs
        jb      failed
        inc     dx
        mov     es, dx
        shl     cx, 1
        shl     cx, 1
        shl     cx, 1
        shl     cx, 1
        xor     di, di
        xor     al, al
        cld
        rep     stosb
        xor     di, di
        mov     si, offset pattern
        mov     cx, BaitBytes
        rep     movsb
        push    cs
        pop     es

hooks:  mov     ax, 0x3500 + DosInterrupt
        int     DosInterrupt
        mov     old_dos, bx
        mov     old_dos + 2, es
        push    cs
        pop     es
        mov     ax, 0x2500 + DosInterrupt
        mov     dx, offset dos_hook
        int     DosInterrupt
        mov     ax, 0x2500 + ShellInterrupt
        mov     dx, offset shell_entry
        int     DosInterrupt
        mov     bx, offset program_end + 15
        mov     cl, 4
        shr     bx, cl
        mov     dx, bx
        mov     ax, 0x3100              # stay resident, exit code 0
        int     DosInterrupt

failed: mov     ax, 0x4c04
        int     DosInterrupt

check:  xor     ax, ax
        mov     es, ax
        mov     es, es:[ShellInterrupt * 4 + 2]
        mov     si, offset magic
        mov     di, si
        mov     cx, 5
        cld
        repe    cmpsb
        jne     not_ours
        push    es
        pop     ds                      # the resident STRAY
        mov     es, ds:[bait]
        mov     si, offset pattern
        xor     di, di
        mov     cx, BaitBytes
        repe    cmpsb
        jne     changed
        mov     cx, ds:[bait_size]      # the rest of the bait stays 0
        shl     cx, 1
        shl     cx, 1
        shl     cx, 1
        shl     cx, 1
        sub     cx, BaitBytes
        jz      same
        xor     al, al
        repe    scasb
        jne     changed
same:   mov     ax, 0x4c00
        int     DosInterrupt
changed:
        mov     ax, 0x4c01
        int     DosInterrupt
not_ours:
        mov     ax, 0x4c02
        int     DosInterrupt

        .balign 2
        .space  256
stack_top:
program_end:
