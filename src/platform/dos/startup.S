// Entry of ZEMBRIX.COM. Everything up to the processor test is 8086 code,
// because the compiled program needs an 80386 and must not run on less.
#include "hal/pc_layout.h"
#include "hal/start_up_texts.h"
        .code16
        .arch i8086
        .section .startup, "ax"
        .globl _start
_start:
        pushf                           // keep the caller's flags for the test
        pushf
        pop     %ax
        and     $~PC_FLAGS_HIGH_NIBBLE & 0xFFFF, %ax
        push    %ax
        popf
        pushf
        pop     %ax
        and     $PC_FLAGS_HIGH_NIBBLE, %ax
        cmp     $PC_FLAGS_HIGH_NIBBLE, %ax  // 8086, 8088 and 80186 force bits 12-15 on
        je      old_processor
        mov     $PC_FLAGS_NT_IOPL, %ax
        push    %ax
        popf
        pushf
        pop     %ax
        test    $PC_FLAGS_NT_IOPL, %ax  // an 80286 in real mode keeps them clear
        jz      old_processor
        popf

        .arch i386
        // DOS sets SP to the top of the memory it gave us, but DOSBox sets
        // FFFEh whatever it gave, so the size of our block is checked as well.
        mov     %sp, %ax
        cmp     $stack_needed_top, %ax
        jb      no_memory
        mov     PSP_MEMORY_TOP, %ax     // segment just past the memory DOS gave us
        mov     %cs, %bx
        sub     %bx, %ax
        cmp     $0x1000, %ax            // 64 KiB or more: the whole segment is ours
        jae     1f
        shl     $4, %ax
        cmp     $stack_needed_top, %ax
        jb      no_memory
1:
        cld
        mov     $__bss_start, %di       // .bss is not in the file: clear it
        mov     $__bss_end, %cx
        sub     %di, %cx
        xor     %al, %al
        rep stosb
        movzwl  %sp, %esp
        xor     %ebp, %ebp
        calll   ZembrixDosMain
        // not reached: the program ends through DOS

old_processor:
        popf
        mov     $cpu_message, %si
        jmp     say_and_leave
no_memory:
        mov     $memory_message, %si
say_and_leave:
        .arch i8086
        // Straight to the screen, so a redirected output cannot hide it.
1:      lodsb
        or      %al, %al
        jz      2f
        mov     $PC_VIDEO_TELETYPE, %ah
        mov     $0x0007, %bx            // page 0, light grey
        push    %si
        int     $PC_VIDEO_INTERRUPT
        pop     %si
        jmp     1b
2:      mov     $PC_DOS_EXIT << 8, %ax  // exit code 0
        int     $PC_DOS_INTERRUPT

cpu_message:
        .asciz  OLD_PROCESSOR_MESSAGE "\r\n"
memory_message:
        .asciz  "Not enough memory to run ZEMBRIX.\r\n"
