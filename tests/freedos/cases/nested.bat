REM BOOT: --env-size 1000
@ECHO OFF
REM ZEMBRIX in a batch that a nested shell runs. Through INT 2Eh the variable
REM lands in the primary shell; where no shell hooks INT 2Eh, the parent chain
REM finds the nearest shell, the nested one, whose copy ends with it.
%COMSPEC% /C A:\INNER.BAT
ECHO primary after: [%VIDEO%]>> A:\RESULT.TXT
