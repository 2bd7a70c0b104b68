// The cold code's expansion, run by the stubs in front of each cold function
// the first time one is called (cmake/dos_as/cold_code.py writes the stubs,
// cmake/pack_cold_code.py the packed bytes). The file holds at __cold_packed
// a word, the address of the packed stream's first byte, and below it the
// stream, which is read from there down while the code is written from
// __cold_end down, over the same memory: the packer has checked that no
// write reaches an unread byte.
// Stream: a bit 1 before a plain byte; a bit 0 before a copy, its length
// less one in interleaved Elias gamma, then a bit 0 and a 9-bit distance
// less one above the byte written next, or a bit 1 and a 14-bit place in
// the program image above 100h (each as its high bits, then its low 8 as a
// byte of the stream, read whole), whose bytes are
// copied from there down (below __image_constant_end: above it, the code
// that patches itself and the data have changed by then). Bits come from the high bit of each byte down.
#define COLD_NEAR_LIMIT (1 << 9)
#define COLD_FAR_LIMIT (1 << 14)
        .code16
        .arch i386
        .section .cold_entry, "ax"
        .globl ColdUnpack
// Once done, its first byte becomes a RET: later calls come straight back.
ColdUnpack:
        pushal
        push    %es
        push    %ds
        pop     %es
        mov     __cold_packed, %si      // the stream's first byte
        mov     $__cold_end - 1, %di
        mov     $0x80, %dl              // no bits left
        std
1:      cmp     $__cold_start, %di
        jb      6f
        call    get_bit
        jnc     2f
        movsb                           // a plain byte
        jmp     1b
2:      mov     $1, %cx                 // a copy's length less one
3:      call    get_bit
        jnc     4f
        call    get_bit
        adc     %cx, %cx
        jmp     3b
4:      inc     %cx
        // BX: the end of the place's high bits; BP: where a place of 0 is,
        // less BX times 256.
        mov     $COLD_NEAR_LIMIT >> 8, %bx
        lea     1 - COLD_NEAR_LIMIT(%di), %bp
        call    get_bit
        jnc     5f
        mov     $COLD_FAR_LIMIT >> 8, %bx
        mov     $0x100 - COLD_FAR_LIMIT, %bp
5:      mov     $1, %ax                 // a leading 1 that ends up at BX
7:      call    get_bit
        adc     %ax, %ax
        cmp     %bx, %ax
        jb      7b
        mov     %al, %ah
        lodsb                           // the low 8 bits, a byte of the stream
        add     %bp, %ax
        xchg    %ax, %si                // AX keeps the stream's place
        rep movsb
        xchg    %ax, %si
        jmp     1b
6:      cld
        movb    $0xC3, ColdUnpack
        pop     %es
        popal
        retw

// CF: the next bit. DL keeps the bits left, above a marker bit.
get_bit:
        add     %dl, %dl
        jnz     1f
        mov     (%si), %dl
        dec     %si
        adc     %dl, %dl
1:      retw
