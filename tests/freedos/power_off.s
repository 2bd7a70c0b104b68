# POWEROFF: ends the test machine. Flushes DOS's buffers first, so the files
# the batch wrote reach the disk image, then writes to QEMU's isa-debug-exit
# port, which ends QEMU at once. 8086 code for a .COM (origin 100h).
        .code16
        .intel_syntax noprefix
        .arch i8086

        .set DebugExitPort, 0xf4

        .text
        .globl start
start:
        mov     ah, 0x0d                # disk reset: writes every dirty buffer
        int     0x21
        xor     al, al
        out     DebugExitPort, al
        # Without the device the machine just stops here; the host's timeout ends it.
halt:   cli
        hlt
        jmp     halt
