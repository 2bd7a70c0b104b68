# SCRDUMP FILE: writes the characters of the text screen into FILE, one line
# per row with trailing blanks cut. Lets a batch see what reached the display:
# BIOS teletype output never passes through a redirected DOS handle.
# Plain 8086 code for a .COM (origin 100h); DOS 2 or later.
        .code16
        .intel_syntax noprefix
        .arch i8086
        .include "dos_tail.s"

        .set BdaSegment, 0x40
        .set BdaMode, 0x49
        .set BdaColumns, 0x4a
        .set BdaPageStart, 0x4e
        .set BdaRowsMinusOne, 0x84

        .text
        .globl start
start:
        # the file name is the first word of the command tail
        first_word fail
        mov     ah, 0x3c                # create file
        xor     cx, cx
        int     0x21
        jc      fail
        mov     [handle], ax

        mov     ax, BdaSegment
        mov     es, ax
        mov     bx, 0xb800
        cmp     byte ptr es:[BdaMode], 7
        jne     colour
        mov     bx, 0xb000
colour: mov     ax, es:[BdaColumns]
        mov     [cols], ax
        mov     al, es:[BdaRowsMinusOne]
        inc     al
        cmp     al, 2                   # BIOSes before the EGA leave it 0
        jae     rows_known
        mov     al, 25
rows_known:
        xor     ah, ah
        mov     [rows], ax
        mov     si, es:[BdaPageStart]
        mov     es, bx

row:    mov     di, offset line
        mov     cx, [cols]
char:   mov     al, es:[si]
        add     si, 2
        or      al, al
        jnz     put
        mov     al, ' '
put:    mov     [di], al
        inc     di
        loop    char
trim:   cmp     di, offset line
        je      eol
        cmp     byte ptr [di-1], ' '
        jne     eol
        dec     di
        jmp     trim
eol:    mov     word ptr [di], 0x0a0d
        add     di, 2
        mov     cx, di
        sub     cx, offset line
        mov     dx, offset line
        mov     bx, [handle]
        mov     ah, 0x40                # write
        int     0x21
        jc      fail
        dec     word ptr [rows]
        jnz     row

        mov     bx, [handle]
        mov     ah, 0x3e                # close
        int     0x21
        mov     ax, 0x4c00
        int     0x21

fail:   mov     ax, 0x4c01
        int     0x21

handle: .word   0
cols:   .word   0
rows:   .word   0
line:   .fill   260, 1, 0
