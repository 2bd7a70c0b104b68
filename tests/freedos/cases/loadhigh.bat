REM BOOT: --memory jemm386
@ECHO OFF
REM Loaded high under JEMM386 with an EMS page frame, as the second set-up
REM of an installed FreeDOS boots: an upper block of some 25 to 38 KB.
LH @PROGRAM@ VIDEO +CPU > A:\LH.OUT
LEVEL LH
ECHO VIDEO=%VIDEO% CPU=%CPU%>> A:\RESULT.TXT
TYPE A:\LH.OUT >> A:\RESULT.TXT
