# SETKBD hh: sets the BIOS keyboard flag byte at 0040:0096 to the hex value
# hh, so that a test can show ZEMBRIX an AT or PC/XT keyboard where the
# emulator always reports an enhanced one.
# Plain 8086 code for a .COM (origin 100h); DOS 2 or later.
        .code16
        .intel_syntax noprefix
        .arch i8086

        .set BdaSegment, 0x40
        .set BdaKeyboardFlags, 0x96
        .set CommandTail, 0x81

        .text
        .globl start
start:
        mov     si, CommandTail
skip:   lodsb
        cmp     al, ' '
        je      skip
        call    hex_digit
        jc      fail
        mov     cl, 4
        shl     al, cl
        mov     ah, al
        lodsb
        call    hex_digit
        jc      fail
        or      al, ah
        mov     bx, BdaSegment
        mov     es, bx
        mov     es:[BdaKeyboardFlags], al
        mov     ax, 0x4c00
        int     0x21

fail:   mov     ax, 0x4c01
        int     0x21

# AL: an ASCII hex digit in, its value out; carry set when it is none.
hex_digit:
        sub     al, '0'
        jb      bad
        cmp     al, 9
        jbe     good
        and     al, 0xdf                # lower case letters too
        sub     al, 'A' - '0'
        jb      bad
        cmp     al, 5
        ja      bad
        add     al, 10
good:   clc
        ret
bad:    stc
        ret
