REM BOOT: --env-size 1000
@ECHO OFF
REM A resident program points INT 2Eh at itself; its environment word names
REM a block it does not own. ZEMBRIX leaves that block alone and finds the
REM shell through the parent chain.
STRAY FREE
LEVEL STRAY
ZEMBRIX VIDEO
ECHO VIDEO=[%VIDEO%] ROW=[%ROW%] COL=[%COL%]>> A:\RESULT.TXT
STRAY CHECK
LEVEL CHECK
