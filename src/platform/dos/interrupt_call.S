// Where the program raises its software interrupts, but for the exit, which
// does not come back, and the start-up's own refusal to run. It keeps every
// register of the caller, passes AX BX CX DX DI ES and the carry flag in, and
// hands back what the service left, flags included. Some BIOSes dirty BP and
// the high half of ESP, so neither is trusted after the call.
#include "hal/pc_layout.h"
        .code16
        .arch i386
        // The arguments, from BP: the registers PUSHAL saved, then the
        // 32-bit return address of calll, then the two 32-bit arguments
        // (regparm(0)). Every address here is 16-bit: the stack and the record
        // lie in the program's 64 KB (the upper halves of ESP and the pointer
        // are zero), and BP and SP address the stack segment, SI and DI the
        // data segment, as EBP, ESP, ESI and EDI do.
        .set    arg_vector, 36
        .set    arg_registers, 40
        // After the service, the record's pointer pushed before it lies above
        // the flags, ES and DI pushed right after it: three words.
        .set    record_above_saved, 6
        // Apart from the code that never changes: the cold code's expansion
        // copies bytes from that (zembrix.ld).
        .section .self_patched, "ax"
        .globl DosInterruptCall
// void DosInterruptCall(uint32_t vector, RegisterSet* registers)
DosInterruptCall:
        pushal
        movw    %sp, %bp
        pushw   %ds
        pushw   %es
        pushw   %fs
        pushw   %gs
        movb    arg_vector(%bp), %al
        movb    %al, interrupt_number   // the code segment is writable in a .COM
        jmp     1f                      // let the processor refetch the patched byte
1:      pushw   arg_registers(%bp)      // found again through SP after the call
        movw    arg_registers(%bp), %si
        movw    REGISTER_SET_AX(%si), %ax
        movw    REGISTER_SET_BX(%si), %bx
        movw    REGISTER_SET_CX(%si), %cx
        movw    REGISTER_SET_DX(%si), %dx
        movw    REGISTER_SET_DI(%si), %di
        cmpb    $0, REGISTER_SET_CARRY(%si)
        movw    REGISTER_SET_ES(%si), %es
        clc
        je      2f
        stc
2:      .byte   0xCD                    // int imm8
interrupt_number:
        .byte   0x00
        pushfw
        pushw   %es
        pushw   %di
        movzwl  %sp, %esp
        movw    %cs, %di
        movw    %di, %ds
        movw    %di, %es
        cld
        movw    record_above_saved(%esp), %di
        movw    %ax, REGISTER_SET_AX(%di)
        movw    %bx, REGISTER_SET_BX(%di)
        movw    %cx, REGISTER_SET_CX(%di)
        movw    %dx, REGISTER_SET_DX(%di)
        popw    %ax
        movw    %ax, REGISTER_SET_DI(%di)
        popw    %ax
        movw    %ax, REGISTER_SET_ES(%di)
        popw    %ax
        movw    %ax, REGISTER_SET_FLAGS(%di)
        andb    $1, %al                 // the carry flag is bit 0
        movb    %al, REGISTER_SET_CARRY(%di)
        popw    %ax                     // drop the record's pointer
        popw    %gs
        popw    %fs
        popw    %es
        popw    %ds
        popal
        retl
