@ECHO OFF
REM GAMEVID.BAT - start a game in the best video mode the display allows.
REM
REM     GAMEVID                     tells which mode the display suits
REM     GAMEVID game [options]      starts the game, for example:
REM                                 GAMEVID C:\GAMES\ROGUE.EXE /NOSOUND
REM
REM The game gets /VGA, /MCGA, /EGA, /CGA, /HERC or /TEXT after its own
REM options. Change these switches to the ones your game knows.
REM
REM -RC keeps the rows and columns out of the errorlevel, so that it holds
REM the display code alone (1 to 26). IF ERRORLEVEL n is true for n and for
REM every higher value, so the tests go from the highest code down.
ZEMBRIX +E -RC
IF ERRORLEVEL 27 GOTO TEXT
IF ERRORLEVEL 26 GOTO CGA
IF ERRORLEVEL 25 GOTO TEXT
IF ERRORLEVEL 22 GOTO HERC
IF ERRORLEVEL 21 GOTO TEXT
IF ERRORLEVEL 20 GOTO CGA
IF ERRORLEVEL 13 GOTO TEXT
IF ERRORLEVEL 11 GOTO MCGA
IF ERRORLEVEL 10 GOTO TEXT
IF ERRORLEVEL 8 GOTO VGA
IF ERRORLEVEL 7 GOTO CGA
IF ERRORLEVEL 6 GOTO TEXT
IF ERRORLEVEL 5 GOTO EGA
IF ERRORLEVEL 4 GOTO TEXT
IF ERRORLEVEL 3 GOTO CGA

REM 1 no display, 2 MDA, 4 and 10 reserved, 6 EGA on a monochrome display,
REM 13 to 19, 21 and 25: no graphics a game can count on.
:TEXT
SET GAMEVID=/TEXT
GOTO START

REM 3 CGA, 7 PGC (it has a CGA mode), 20 CGA-LCD, 26 CGA, single color.
:CGA
SET GAMEVID=/CGA
GOTO START

:EGA
SET GAMEVID=/EGA
GOTO START

REM 8 and 9: VGA with a monochrome or a color display.
:VGA
SET GAMEVID=/VGA
GOTO START

REM 11 and 12: MCGA with a monochrome or a color display.
:MCGA
SET GAMEVID=/MCGA
GOTO START

REM 22 to 24: Hercules, Hercules Plus, Hercules InColor.
:HERC
SET GAMEVID=/HERC

:START
IF "%1"=="" GOTO TELL
ECHO Starting %1 with %GAMEVID%
%1 %2 %3 %4 %5 %6 %7 %8 %9 %GAMEVID%
GOTO END

:TELL
ECHO This display suits %GAMEVID%.
ECHO To start a game with it, type: GAMEVID game

:END
SET GAMEVID=
