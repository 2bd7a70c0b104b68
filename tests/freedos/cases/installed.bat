REM BOOT: --env-size 1000
@ECHO OFF
REM FreeDOS as it is installed: the set-ups of FDCONFIG.SYS boot it with DOS
REM and the shell's environment (with SHELLHIGH the shell too) in upper
REM memory, every program in virtual-8086 mode. The values stay those of a
REM plain boot, and no block but the shell's environment changes.
MEMCHK @PROGRAM@ VIDEO +SYS +CPU +VER +KBD +TENV +ENV>> A:\RESULT.TXT
ECHO VIDEO=%VIDEO% ROW=%ROW% COL=%COL% SYS=%SYS% CPU=%CPU%>> A:\RESULT.TXT
ECHO _DOSVER=%_DOSVER% KBD=%KBD% TENV=%TENV% ENV=%ENV%>> A:\RESULT.TXT
MEMCHK @PROGRAM@ VIDEO +SYS +CPU +VER +KBD +TENV +ENV>> A:\RESULT.TXT
ZEMBRIX +E +SYS +CPU
LEVEL ESYSCPU
SET VIDEO=
SET ROW=
SET COL=
%COMSPEC% /C A:\INNER.BAT
ECHO primary after: [%VIDEO%]>> A:\RESULT.TXT
SET VIDEO=
SET ROW=
SET COL=
REM A resident loaded high keeps its environment and INT 2Eh.
LH STRAY KEEP
LEVEL STRAY
MEMCHK @PROGRAM@ ADAPTER>> A:\RESULT.TXT
ECHO ADAPTER=[%ADAPTER%]>> A:\RESULT.TXT
STRAY CHECK
LEVEL CHECK
ECHO -- >> A:\RESULT.TXT
SET >> A:\RESULT.TXT
