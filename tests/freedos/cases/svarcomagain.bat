REM BOOT: --shell SVARCOM.COM --env-size 1024
@ECHO OFF
REM SvarCOM reloads itself after every program from the COMSPEC entry it found
REM before the program started: a run that moves the entry leaves it stranded.
REM The same line again rewrites every variable with the value it holds.
ZEMBRIX VIDEO
ZEMBRIX VIDEO
ECHO twice: VIDEO=%VIDEO% ROW=%ROW% COL=%COL%>> A:\RESULT.TXT
ZEMBRIX VIDEO
ECHO three times: VIDEO=%VIDEO% ROW=%ROW% COL=%COL%>> A:\RESULT.TXT
ZEMBRIX VIDEO +SYS +CPU +VER +KBD +TENV +ENV
ZEMBRIX VIDEO +SYS +CPU +VER +KBD +TENV +ENV
ZEMBRIX VIDEO +SYS +CPU +VER +KBD +TENV +ENV
ECHO -- >> A:\RESULT.TXT
SET >> A:\RESULT.TXT
