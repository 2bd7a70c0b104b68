REM BOOT: --full-disk-b
@ECHO OFF
REM The standard Output on a floppy with no free byte: FreeDOS takes none of
REM the bytes and answers with carry clear, a short write (WRITE10 shows it).
REM ZEMBRIX ends with its run-time error report on the screen; what it wrote
REM before stays whole.
WRITE10 > B:\TEN.OUT
LEVEL WRITTEN
CLS
ZEMBRIX VIDEO DEBUG > B:\DEBUG.OUT
LEVEL DEBUG
SCRDUMP A:\DEBUG.SCR
SET >> A:\RESULT.TXT
CLS
ZEMBRIX NP > B:\HELP.OUT
LEVEL HELP
SCRDUMP A:\HELP.SCR
REM Nothing to write, nothing to fail.
ZEMBRIX +E > B:\QUIET.OUT
LEVEL QUIET
