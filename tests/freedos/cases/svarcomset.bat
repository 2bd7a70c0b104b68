REM BOOT: --shell SVARCOM.COM --env-size 1104
@ECHO OFF
REM The user's own SET lines between the runs, and deletions: SvarCOM notes
REM where COMSPEC went. MEMCHK names every block a run changed: only the
REM shell's environment, and not even that when no value changes.
ZEMBRIX VIDEO +ENV
ECHO first: VIDEO=%VIDEO% ENV=%ENV%>> A:\RESULT.TXT
MEMCHK @PROGRAM@ VIDEO +ENV>> A:\RESULT.TXT
SET USER=ONE
MEMCHK @PROGRAM@ VIDEO +ENV>> A:\RESULT.TXT
ECHO after SET: ENV=%ENV% USER=%USER%>> A:\RESULT.TXT
SET VIDEO=
MEMCHK @PROGRAM@ VIDEO +SYS>> A:\RESULT.TXT
ECHO after deleting VIDEO: VIDEO=%VIDEO% SYS=%SYS% ENV=%ENV%>> A:\RESULT.TXT
REM The short name takes another length: deleted first, it is written anew.
SET VIDEO=
ZEMBRIX VIDEO +S
ECHO short: VIDEO=%VIDEO%>> A:\RESULT.TXT
SET VIDEO=
REM Below 1000 bytes free, ENV would take another length and move COMSPEC.
REM Deleted first with SET, it is written anew after COMSPEC.
SET FILLER=ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ
SET ENV=
MEMCHK @PROGRAM@ +E +ENV>> A:\RESULT.TXT
LEVEL EENV
MEMCHK @PROGRAM@ VIDEO +ENV>> A:\RESULT.TXT
ECHO below 1000: ENV=%ENV%>> A:\RESULT.TXT
ECHO -- >> A:\RESULT.TXT
SET >> A:\RESULT.TXT
