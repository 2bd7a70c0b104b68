@ECHO OFF
REM KBDMENU.BAT - a start menu that names the keys this keyboard has.
REM
REM     KBDMENU        shows the menu
REM     KBDMENU n      starts entry n
REM
REM Only an Enhanced (101/102-key) keyboard has F11 and F12; on the AT and
REM PC/XT keyboards the programs below use Shift+F1 and Shift+F2 instead,
REM and are told so with /K101, /K84 or /K83. WP and TERM stand for your
REM own programs.
REM
REM Errorlevel 0 means ZEMBRIX could not run (it needs an 80386) and said
REM why on the screen: the menu then uses the keys every keyboard has.
ZEMBRIX +E +KBD
IF ERRORLEVEL 3 GOTO ENH
IF ERRORLEVEL 2 GOTO AT
IF ERRORLEVEL 1 GOTO XT

ECHO ZEMBRIX could not tell the keyboard: using the keys every keyboard has
SET KEYS=/K83
SET HELPKEY=Shift+F1
SET SAVEKEY=Shift+F2
GOTO MENU

:XT
SET KEYS=/K83
ECHO PC/XT keyboard (83 keys)
SET HELPKEY=Shift+F1
SET SAVEKEY=Shift+F2
GOTO MENU

:AT
SET KEYS=/K84
ECHO AT keyboard (84 keys)
SET HELPKEY=Shift+F1
SET SAVEKEY=Shift+F2
GOTO MENU

:ENH
SET KEYS=/K101
ECHO Enhanced keyboard (101/102 keys)
SET HELPKEY=F11
SET SAVEKEY=F12

:MENU
IF "%1"=="1" GOTO WP
IF "%1"=="2" GOTO TERM
ECHO.
ECHO    1   Word processor     help: %HELPKEY%   save and quit: %SAVEKEY%
ECHO    2   Terminal           help: %HELPKEY%   hang up: %SAVEKEY%
ECHO.
ECHO Type KBDMENU and a number, for example: KBDMENU 1
GOTO END

:WP
WP %KEYS%
GOTO END

:TERM
TERM %KEYS%

:END
SET KEYS=
SET HELPKEY=
SET SAVEKEY=
