@ECHO OFF
REM CASE NAME ARGS...: runs ZEMBRIX ARGS on a cleared screen with the standard
REM Output in NAME.OUT, and keeps the environment before (NAME.PRE) and after
REM (NAME.ENV), the exit code (LEVELS.TXT) and the screen (NAME.SCR).
ECHO @@CASE %1>> C:\RESULT.TXT
SET > C:\%1.PRE
CLS
ZEMBRIX %2 %3 %4 %5 %6 %7 %8 %9 > C:\%1.OUT
CALL LEVEL %1
SCRDUMP C:\%1.SCR
SET > C:\%1.ENV
