REM BOOT: --shell SVARCOM.COM
@ECHO OFF
REM A nested SvarCOM (COMMAND /C) takes INT 2Eh for its run: the variables
REM are its own and end with it. ZEMBRIX runs twice in it and changes no
REM block but that shell's environment.
%COMSPEC% /C A:\INNER.BAT
ECHO primary after SvarCOM /C: [%VIDEO%] [%SYS%]>> A:\RESULT.TXT
REM FreeCOM /C leaves INT 2Eh with SvarCOM, whose resident part sits in the
REM last block: the variables are SvarCOM's, not the nearer FreeCOM's.
A:\FREECOM.COM /C A:\INNER2.BAT
ECHO primary after FreeCOM /C: [%VIDEO%]>> A:\RESULT.TXT
SET >> A:\RESULT.TXT
