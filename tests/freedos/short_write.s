# WRITE10: writes 10 bytes to the standard output and exits with the count
# DOS says it wrote, or C8h when DOS reported an error (carry set). Shows
# whether a full disk gives a short write or an error. 8086 code for a .COM.
        .code16
        .intel_syntax noprefix
        .arch i8086

        .text
        .globl start
start:  mov     ah, 0x40
        mov     bx, 1
        mov     cx, 10
        mov     dx, offset ten
        int     0x21
        jc      error
        mov     ah, 0x4c                # AL: the bytes written
        int     0x21
error:  mov     ax, 0x4cc8
        int     0x21

ten:    .ascii  "0123456789"
