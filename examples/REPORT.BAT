@ECHO OFF
REM REPORT.BAT - show everything ZEMBRIX finds on this machine, with the
REM DEBUG report, and then leave the environment as it was.
REM
REM The DEBUG report lists the master environment after ZEMBRIX has written
REM its variables into it, and the bytes still free there.
REM The SET lines at the end remove VIDEO, ROW, COL, SYS, CPU, _DOSVER, KBD,
REM TENV and ENV: do not run this where you keep variables of those names.
REM
REM "REPORT" shows the report on the screen, "REPORT FILE" writes it into
REM FILE. Do not capture it with "COMMAND /C REPORT > FILE": that runs this
REM file in a second shell, whose lines do not see the variables. They go to
REM the first shell (under COMMAND.COM, FreeCOM 0.84 and later and DOSBox),
REM where the SET lines below do not remove them.
IF NOT "%1"=="" GOTO TOFILE
ZEMBRIX VIDEO +SYS +CPU +VER +KBD +TENV +ENV DEBUG
IF "%VIDEO%"=="" GOTO NONE
ECHO Video %VIDEO% in %ROW% rows of %COL% columns, system %SYS%, CPU %CPU%,
ECHO DOS %_DOSVER%, keyboard %KBD%, %ENV% of %TENV% environment bytes free.
GOTO CLEAN

:TOFILE
ZEMBRIX VIDEO +SYS +CPU +VER +KBD +TENV +ENV DEBUG > %1
IF "%VIDEO%"=="" TYPE %1
IF "%VIDEO%"=="" GOTO NONE
ECHO Video %VIDEO% in %ROW% rows of %COL% columns, system %SYS%, CPU %CPU%,>> %1
ECHO DOS %_DOSVER%, keyboard %KBD%, %ENV% of %TENV% environment bytes free.>> %1
ECHO The report is in %1.
GOTO CLEAN

:NONE
ECHO No variables reached this shell: see the message above.
ECHO If the report above lists them, this file runs in a second shell
ECHO (COMMAND /C REPORT): they went to the first one, and stay there.
ECHO Run REPORT without COMMAND /C; REPORT FILE writes the report to FILE.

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
