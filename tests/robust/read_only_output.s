# RDONLY.COM: runs ZEMBRIX.COM with its standard output bound to a file opened
# for reading only, so that every write to handle 1 fails, as on a full disk or
# a printer that is not ready. Passes its own command tail on and exits with
# ZEMBRIX's exit code (FFh when it could not set up the run).
        .code16
        .text
        .globl start
start:
        mov     $stack_top, %sp
        mov     $0x4A, %ah              # keep only this program's own memory
        mov     $(stack_top - start + 0x100 + 15) / 16, %bx
        int     $0x21
        jc      fail

        mov     $0x3D00, %ax            # open for reading only
        mov     $file_name, %dx
        int     $0x21
        jc      fail
        mov     %ax, %bx
        mov     $0x46, %ah              # make handle 1 refer to it
        mov     $1, %cx
        int     $0x21
        jc      fail

        mov     %cs, params + 4         # command tail and FCBs: ours
        mov     %cs, params + 8
        mov     %cs, params + 12
        mov     $0x4B00, %ax
        mov     $program_name, %dx
        mov     $params, %bx
        int     $0x21
        jc      fail
        mov     $0x4D, %ah
        int     $0x21
        mov     $0x4C, %ah
        int     $0x21

fail:
        mov     $0x4CFF, %ax
        int     $0x21

file_name:      .asciz  "C:\\RO.TXT"
program_name:   .asciz  "C:\\ZEMBRIX.COM"
        .balign 2
params: .word   0                       # the caller's environment
        .word   0x80, 0                 # command tail
        .word   0x5C, 0                 # first FCB
        .word   0x6C, 0                 # second FCB
        .balign 2
        .space  256
stack_top:
