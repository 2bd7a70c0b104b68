# A stand-in for ZEMBRIX.COM on a processor older than the 80386, which DOSBox
# cannot be: the refusal on the screen and errorlevel 0, nothing else.
        .code16
        .intel_syntax noprefix
        .arch i8086

        .text
        .globl start
start:
        mov     dx, offset refusal
        mov     ah, 0x09                # write a $-ended string
        int     0x21
        mov     ax, 0x4c00              # end with errorlevel 0
        int     0x21

refusal:
        .ascii  "ZEMBRIX needs an 80386 or later processor.\r\n$"
