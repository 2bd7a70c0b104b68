// Where the program raises its software interrupts, but for the exit, which
// does not come back, and the start-up's own refusal to run. It keeps every
// register of the caller, passes AX BX CX DX DI ES and the carry flag in, and
// hands back what the service left, flags included. Some BIOSes dirty BP and
// the high half of ESP, so neither is trusted after the call.
#include "hal/pc_layout.h"
        .code16
        .arch i386
        // The arguments, from EBP: saved EBP, then the 32-bit return address
        // of calll, then the three 32-bit arguments (regparm(0)).
        .set    arg_vector, 8
        .set    arg_in, 12
        .set    arg_out, 16
        // After the service, the out pointer pushed before it lies above the
        // flags, ES and DI pushed right after it: three words.
        .set    out_above_saved, 6
        // Apart from the code that never changes: the cold code's expansion
        // copies bytes from that (zembrix.ld).
        .section .self_patched, "ax"
        .globl DosInterruptCall
// void DosInterruptCall(uint32_t vector, const RegisterSet* in, RegisterSet* out)
DosInterruptCall:
        pushl   %ebp
        movl    %esp, %ebp
        pushal
        pushw   %ds
        pushw   %es
        pushw   %fs
        pushw   %gs
        movb    arg_vector(%ebp), %al
        movb    %al, interrupt_number   // the code segment is writable in a .COM
        jmp     1f                      // let the processor refetch the patched byte
1:      pushl   arg_out(%ebp)           // out, found again through SP after the call
        movl    arg_in(%ebp), %esi
        movw    REGISTER_SET_AX(%esi), %ax
        movw    REGISTER_SET_BX(%esi), %bx
        movw    REGISTER_SET_CX(%esi), %cx
        movw    REGISTER_SET_DX(%esi), %dx
        movw    REGISTER_SET_DI(%esi), %di
        cmpb    $0, REGISTER_SET_CARRY(%esi)
        movw    REGISTER_SET_ES(%esi), %es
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
        movl    out_above_saved(%esp), %edi
        movw    %ax, REGISTER_SET_AX(%edi)
        movw    %bx, REGISTER_SET_BX(%edi)
        movw    %cx, REGISTER_SET_CX(%edi)
        movw    %dx, REGISTER_SET_DX(%edi)
        popw    %ax
        movw    %ax, REGISTER_SET_DI(%edi)
        popw    %ax
        movw    %ax, REGISTER_SET_ES(%edi)
        popw    %ax
        movw    %ax, REGISTER_SET_FLAGS(%edi)
        andb    $1, %al                 // the carry flag is bit 0
        movb    %al, REGISTER_SET_CARRY(%edi)
        addl    $4, %esp                // drop the out pointer
        popw    %gs
        popw    %fs
        popw    %es
        popw    %ds
        popal
        popl    %ebp
        retl
