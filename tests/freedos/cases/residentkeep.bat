REM BOOT: --env-size 1000
@ECHO OFF
REM A resident program points INT 2Eh at itself and keeps its own
REM environment. ZEMBRIX leaves that environment alone and finds the shell
REM through the parent chain, since the resident is not its own parent.
STRAY KEEP
LEVEL STRAY
ZEMBRIX VIDEO
ECHO VIDEO=[%VIDEO%] ROW=[%ROW%] COL=[%COL%]>> A:\RESULT.TXT
STRAY CHECK
LEVEL CHECK
