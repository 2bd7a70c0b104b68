# STRAY FREE | STRAY OTHER: stays resident, points INT 2Eh at itself as a
# command interpreter would, and leaves its PSP's environment word naming a
# 32-byte block that it does not own, filled like an environment ("STRAY=1"):
# FREE frees the block, OTHER gives it to the parent (the shell). A spacer
# block after it keeps a freed block from joining the free memory, so no
# later program gets it. FreeCOM 0.84 and later point INT 2Eh back at
# themselves after every program, so each EXEC (INT 21h AH=4Bh) points it at
# STRAY again first.
# STRAY CHECK: exit code 0 when that block still holds what STRAY wrote, 1
# when a byte of it changed, 2 when INT 2Eh does not lead to STRAY.
# Plain 8086 code for a .COM (origin 100h).
        .code16
        .intel_syntax noprefix
        .arch i8086
        .include "dos_tail.s"

        .set PspParent, 0x16
        .set PspEnvironment, 0x2c
        .set McbOwner, 1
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
        mov     ax, 0x4c03
        int     DosInterrupt

resident:
        mov     bp, ax                  # BP low: 'F' or 'O'
        mov     bx, offset program_end + 15
        mov     cl, 4
        shr     bx, cl
        mov     di, bx                  # paragraphs to keep
        mov     ah, 0x4a                # shrink our block to them
        int     DosInterrupt
        jc      failed
        mov     ah, 0x48                # the bait
        mov     bx, BaitParagraphs
        int     DosInterrupt
        jc      failed
        mov     dx, ax
        mov     ah, 0x48                # the spacer after it
        mov     bx, 1
        int     DosInterrupt
        jc      failed

        mov     es, dx                  # the bait gets the pattern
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
        cmp     al, 'F'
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
        mov     es, ds:[PspEnvironment]
        mov     si, offset pattern
        xor     di, di
        mov     cx, BaitBytes
        repe    cmpsb
        jne     changed
        mov     ax, 0x4c00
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
