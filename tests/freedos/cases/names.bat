REM BOOT: --env-size 1000
REM HEAD: HELP.OUT 3
@ECHO OFF
REM Names no shell can store: nothing is written and one line says so.
ZEMBRIX A=B > A:\AB.OUT
LEVEL AB
TYPE A:\AB.OUT >> A:\RESULT.TXT
ZEMBRIX = +SYS > A:\EQ.OUT
LEVEL EQ
TYPE A:\EQ.OUT >> A:\RESULT.TXT
ECHO -- >> A:\RESULT.TXT
SET >> A:\RESULT.TXT
REM A NUL that another program put in the tail ends it, as a CR does.
EXECTAIL @PROGRAM@ VI~DEO
LEVEL TAIL
ECHO -- >> A:\RESULT.TXT
SET >> A:\RESULT.TXT
REM /? alone is the help screen: Esc at its first pause ends it.
KEYSCRPT 011B
ZEMBRIX /? > A:\HELP.OUT
LEVEL HELP
