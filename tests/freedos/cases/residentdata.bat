REM BOOT: --env-size 1000
@ECHO OFF
REM A resident program points INT 2Eh at itself, frees its environment,
REM sets its PSP's environment word to 0 and owns the data block right after
REM its own. ZEMBRIX leaves that block alone and finds the shell through the
REM parent chain, since the resident is not its own parent.
STRAY DATA
LEVEL STRAY
ZEMBRIX VIDEO
ECHO VIDEO=[%VIDEO%] ROW=[%ROW%] COL=[%COL%]>> A:\RESULT.TXT
STRAY CHECK
LEVEL CHECK
