# The end both test tools share: run C:\ZEMBRIX.COM with this program's own
# command tail and exit with its exit code, or with FFh at "fail". Included
# after the tool's own set-up; it ends with the tool's stack.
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

program_name:   .asciz  "C:\\ZEMBRIX.COM"
        .balign 2
params: .word   0                       # the caller's environment
        .word   0x80, 0                 # command tail
        .word   0x5C, 0                 # first FCB
        .word   0x6C, 0                 # second FCB
        .balign 2
        .space  256
stack_top:
