# SETKBD hh: sets the BIOS keyboard flag byte at 0040:0096 to the hex value
# hh, so that a test can show ZEMBRIX an AT or PC/XT keyboard where the
# emulator always reports an enhanced one.
# Plain 8086 code for a .COM (origin 100h); DOS 2 or later.
        .code16
        .intel_syntax noprefix
        .arch i8086
        .include "dos_tail.s"

        .set BdaSegment, 0x40
        .set BdaKeyboardFlags, 0x96

        .text
        .globl start
start:
        mov     si, CommandTail
        skip_blanks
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

        hex_digit_routine
