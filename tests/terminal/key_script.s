# KEYSCRPT hhhh ...: stays resident and answers the next reads of INT 16h
# (functions 00h and 10h) with these words, scan code high and character low,
# in hex; 0000 is Ctrl-Break. The peek functions still see only the real
# keyboard, so a key comes exactly when a program waits for one, as a user
# answering a pause would press it. Once the words are used up the reads go
# to the BIOS again. Exit code 1 when a word is not hex.
        .code16
        .intel_syntax noprefix
        .arch i8086
        .include "dos_tail.s"

        .set KeyboardInterrupt, 0x16
        .set MostWords, 60

        .text
        .globl start
start:  jmp     install

# The resident part: the handler, its words and where they stand.
handler:
        cmp     ah, 0x00
        je      scripted
        cmp     ah, 0x10
        je      scripted
chain:  jmp     dword ptr cs:[old]
scripted:
        push    si
        mov     si, cs:[next]
        cmp     si, cs:[last]
        jae     used_up
        mov     ax, cs:[si]
        add     si, 2
        mov     cs:[next], si
        pop     si
        iret
used_up:
        pop     si
        jmp     chain

old:    .word   0, 0
next:   .word   words
last:   .word   words
words:  .fill   MostWords, 2, 0
resident_end:

install:
        mov     si, CommandTail
        mov     di, offset words
skip:   skip_blanks
        cmp     al, TailEnd
        je      parsed
        cmp     di, offset resident_end
        jae     fail
        xor     cx, cx
        mov     bl, 4
digit:  call    hex_digit
        jc      fail
        shl     cx, 1
        shl     cx, 1
        shl     cx, 1
        shl     cx, 1
        or      cl, al
        dec     bl
        jz      stored
        lodsb
        jmp     digit
stored: mov     [di], cx
        add     di, 2
        jmp     skip

parsed: mov     [last], di
        mov     ax, 0x3500 + KeyboardInterrupt     # get vector
        int     0x21
        mov     [old], bx
        mov     [old + 2], es
        mov     dx, offset handler
        mov     ax, 0x2500 + KeyboardInterrupt     # set vector
        int     0x21
        mov     dx, offset resident_end + 15
        mov     cl, 4
        shr     dx, cl
        mov     ax, 0x3100                          # stay resident, exit code 0
        int     0x21

fail:   mov     ax, 0x4c01
        int     0x21

        hex_digit_routine
