# RDONLY.COM: runs ZEMBRIX.COM with its standard output bound to a file opened
# for reading only, so that every write to handle 1 fails, as on a full disk or
# a printer that is not ready. Passes its own command tail on and exits with
# ZEMBRIX's exit code (FFh when it could not set up the run).
        .include "keep_own_memory.s"

        mov     $0x3D00, %ax            # open for reading only
        mov     $file_name, %dx
        int     $0x21
        jc      fail
        mov     %ax, %bx
        mov     $0x46, %ah              # make handle 1 refer to it
        mov     $1, %cx
        int     $0x21
        jc      fail

        jmp     run
file_name:      .asciz  "C:\\RO.TXT"
run:
        .include "run_zembrix.s"
