# QEXIT: writes DOS's buffers to disk, then ends QEMU through its
# isa-debug-exit device at port F4h (QEMU exits with status 1).
# Plain 8086 code for a .COM (origin 100h).
        .code16
        .intel_syntax noprefix
        .arch i8086

        .set DebugExitPort, 0xf4

        .text
        .globl start
start:
        mov     ah, 0x0d                # disk reset: flush the buffers
        int     0x21
        xor     al, al
        out     DebugExitPort, al
        hlt
        jmp     start
