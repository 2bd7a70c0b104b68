// The one place where the program raises a software interrupt. It keeps every
// register of the caller, passes AX BX CX DX DI ES and the carry flag in, and
// hands back what the service left, flags included. Some BIOSes dirty BP and
// the high half of ESP, so neither is trusted after the call.
        .code16
        .arch i386
        .section .text.DosInterruptCall, "ax"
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
        movb    8(%ebp), %al
        movb    %al, interrupt_number   // the code segment is writable in a .COM
        jmp     1f                      // let the processor refetch the patched byte
1:      pushl   16(%ebp)                // out, found again through SP after the call
        movl    12(%ebp), %esi
        movw    0(%esi), %ax
        movw    2(%esi), %bx
        movw    4(%esi), %cx
        movw    6(%esi), %dx
        movw    8(%esi), %di
        cmpb    $0, 12(%esi)
        movw    10(%esi), %es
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
        movl    6(%esp), %edi
        movw    %ax, 0(%edi)
        movw    %bx, 2(%edi)
        movw    %cx, 4(%edi)
        movw    %dx, 6(%edi)
        popw    %ax
        movw    %ax, 8(%edi)
        popw    %ax
        movw    %ax, 10(%edi)
        popw    %ax
        movw    %ax, 14(%edi)
        andb    $1, %al
        movb    %al, 12(%edi)
        addl    $4, %esp
        popw    %gs
        popw    %fs
        popw    %es
        popw    %ds
        popal
        popl    %ebp
        retl
