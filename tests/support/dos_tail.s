# Command tail parsing for the small DOS test tools (8086, Intel syntax):
# macros only, so including it emits nothing until a macro is used.
        .set CommandTail, 0x81          # the PSP's copy of the text after the name
        .set TailEnd, 0x0d              # the CR that ends it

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
