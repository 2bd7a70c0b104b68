REM BOOT: --env-size @ENVMAX@ --timeout 200
@ECHO OFF
REM The largest environment this FreeCOM takes.
ZEMBRIX +E +TENV
LEVEL ETENV
ZEMBRIX VIDEO +TENV
ECHO VIDEO=%VIDEO% TENV=%TENV%>> A:\RESULT.TXT
SET VIDEO=
SET ROW=
SET COL=
SET TENV=
REM 150 entries of 200 bytes (NULs included) after the 30 of PATH and
REM COMSPEC: ZEMBRIX writes and moves entries past offset 30000. No fuller:
REM the kernels start no program (DOS error 10) once the used part nears
REM 32 KB, kernel 2040 already below 32100 bytes.
FOR %%G IN (A B C D E F G H I J K L M N O) DO CALL FILL %%G
ZEMBRIX VIDEO +ENV
ECHO VIDEO=%VIDEO% ROW=%ROW% COL=%COL% ENV=%ENV%>> A:\RESULT.TXT
ZEMBRIX VIDEO +S -RC +ENV
ECHO VIDEO=%VIDEO% ROW=%ROW% COL=%COL% ENV=%ENV%>> A:\RESULT.TXT
