@ECHO OFF
REM Deletes what a variable-mode run may have written, and the variable %1.
SET VIDEO=
SET ROW=
SET COL=
SET SYS=
SET CPU=
SET VER=
SET _DOSVER=
SET KBD=
SET TENV=
SET ENV=
IF NOT "%1"=="" SET %1=
