ECHO OFF
REM DOSCHECK.BAT - go on only under DOS 3.30 or later.
REM
REM Plain ECHO OFF on purpose: DOS before 3.30 does not know @ECHO OFF.
REM Put your own commands after the label :GOOD.
REM
REM One call, one finding. The first call asks for the DOS version as an
REM errorlevel, major x 10 + minor / 10: 33 for DOS 3.30, 50 for DOS 5.0.
REM Only when that is too low, a second call puts the version into the
REM variable _DOSVER for the message, and SET removes it again. No
REM _DOSVER means ZEMBRIX could not run (it needs an 80386) or could
REM not reach the environment; it said why on the screen.
ZEMBRIX +E +VER
IF ERRORLEVEL 33 GOTO GOOD
ZEMBRIX +VER
IF "%_DOSVER%"=="" GOTO UNKNOWN
ECHO This needs DOS 3.30 or later; this machine runs DOS %_DOSVER%.
SET _DOSVER=
GOTO END

:UNKNOWN
ECHO This needs DOS 3.30 or later, and ZEMBRIX could not tell the version.
GOTO END

:GOOD
ECHO DOS 3.30 or later: going on.

:END
