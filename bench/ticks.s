# TICKS: writes the BIOS tick count (the dword at 0040:006C, 18.2 a second)
# to the standard output in decimal, so that a batch file can time the lines
# between two calls. Plain 8086 code for a .COM (origin 100h).
        .code16
        .intel_syntax noprefix
        .arch i8086

        .set BdaSegment, 0x40
        .set BdaTicks, 0x6c

        .text
        .globl start
start:
        mov     ax, BdaSegment
        mov     es, ax
        cli                             # both halves of one count
        mov     ax, es:[BdaTicks]
        mov     dx, es:[BdaTicks+2]
        sti
        mov     di, offset digits_end
        mov     cx, 10
next:   # dx:ax / 10, digit by digit from the right
        mov     bx, ax
        mov     ax, dx
        xor     dx, dx
        div     cx
        xchg    ax, bx
        div     cx
        add     dl, '0'
        dec     di
        mov     [di], dl
        mov     dx, bx
        or      bx, ax
        jnz     next
        mov     dx, di
        mov     ah, 0x09                # write up to '$'
        int     0x21
        mov     ax, 0x4c00
        int     0x21

digits: .ascii  "0000000000"
digits_end:
        .ascii  "\r\n$"
