# Command tail parsing and start-up for the small DOS test tools (8086, Intel
# syntax): macros only, so including it emits nothing until a macro is used.
        .set CommandTail, 0x81          # the PSP's copy of the text after the name
        .set TailEnd, 0x0d              # the CR that ends it
# The PSP and arena header fields the tools that walk DOS's memory read.
        .set PspParent, 0x16
        .set PspEnvironment, 0x2c
        .set McbSignature, 0
        .set McbOwner, 1
        .set McbSize, 3

# AL: the first character from SI on that is neither a blank nor a tab; SI
# points past it.
        .macro  skip_blanks
skip_blanks_\@:
        lodsb
        cmp     al, ' '
        je      skip_blanks_\@
        cmp     al, 9
        je      skip_blanks_\@
        .endm

# SI past the first character of a word: AL gets the blank, tab or CR that
# ends it, SI points past that.
        .macro  skip_word
skip_word_\@:
        lodsb
        cmp     al, ' '
        je      skip_word_end_\@
        cmp     al, 9
        je      skip_word_end_\@
        cmp     al, TailEnd
        jne     skip_word_\@
skip_word_end_\@:
        .endm

# DX: the tail's first word, NUL-ended in place; AL: the blank, tab or CR
# that ended it, SI points past that. An empty tail jumps to \fail.
        .macro  first_word fail
        mov     si, CommandTail
        skip_blanks
        cmp     al, TailEnd
        je      \fail
        lea     dx, [si-1]
        skip_word
        mov     byte ptr [si-1], 0
        .endm

# Keeps only the memory up to \end for the program (INT 21h AH=4Ah), so that
# what it runs gets the rest; jumps to \fail when DOS refuses.
        .macro  keep_memory_to end, fail
        mov     bx, offset \end + 15
        mov     cl, 4
        shr     bx, cl
        mov     ah, 0x4a
        int     0x21
        jc      \fail
        .endm

# The routine hex_digit, where the tool puts its routines. AL: an ASCII hex
# digit in, its value out; carry set when it is none. Only AL changes.
        .macro  hex_digit_routine
hex_digit:
        cmp     al, '0'
        jb      hex_digit_bad
        cmp     al, '9'
        jbe     hex_digit_decimal
        or      al, 0x20                # lower case
        cmp     al, 'a'
        jb      hex_digit_bad
        cmp     al, 'f'
        ja      hex_digit_bad
        sub     al, 'a' - 10
        clc
        ret
hex_digit_decimal:
        sub     al, '0'
        clc
        ret
hex_digit_bad:
        stc
        ret
        .endm
