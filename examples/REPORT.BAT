@ECHO OFF
REM REPORT.BAT - show everything ZEMBRIX finds on this machine, with the
REM DEBUG report, and then leave the environment as it was.
REM
REM The DEBUG report lists the master environment after ZEMBRIX has written
REM its variables into it, and the bytes still free there.
REM The SET lines at the end remove VIDEO, ROW, COL, SYS, CPU, _DOSVER, KBD,
REM TENV and ENV: do not run this where you keep variables of those names.
ZEMBRIX VIDEO +SYS +CPU +VER +KBD +TENV +ENV DEBUG
IF "%VIDEO%"=="" GOTO NONE
ECHO Video %VIDEO% in %ROW% rows of %COL% columns, system %SYS%, CPU %CPU%,
ECHO DOS %_DOSVER%, keyboard %KBD%, %ENV% of %TENV% environment bytes free.
GOTO CLEAN

:NONE
ECHO No variables were set: see the message above.

:CLEAN
SET VIDEO=
SET ROW=
SET COL=
SET SYS=
SET CPU=
SET _DOSVER=
SET KBD=
SET TENV=
SET ENV=
