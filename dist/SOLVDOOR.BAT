@ECHO OFF
REM Runs SOLVARIN.COM for one node of a TriBBS board on DOS.
REM
REM   SOLVDOOR NODE
REM
REM NODE is the node number. The board has written the caller's TRIBBS.SYS
REM in the node directory C:\TRIBBS\NODEn\, which also holds the node's
REM SOLVARIN.CFG (lines 3 and 4: C:\TRIBBS\NODEn\). This changes to that
REM directory, removes the last caller's SOLVARIN.BBS and runs SOLVARIN.COM
REM from C:\TRIBBS\DOORS\SOLVARIN\. SOLVARIN.BBS is left in the node
REM directory for the board to show only when the run ends with errorlevel
REM 0; after a failed run no SOLVARIN.BBS is left there. The node directory
REM stays the current directory. For a board elsewhere than C:\TRIBBS,
REM change the paths below.
IF "%1"=="" GOTO USAGE
IF NOT EXIST C:\TRIBBS\NODE%1\SOLVARIN.CFG GOTO NOCONFIG
C:
CD \TRIBBS\NODE%1
IF EXIST SOLVARIN.BBS DEL SOLVARIN.BBS
C:\TRIBBS\DOORS\SOLVARIN\SOLVARIN.COM
IF ERRORLEVEL 1 GOTO FAILED
GOTO END
:FAILED
IF EXIST SOLVARIN.BBS DEL SOLVARIN.BBS
GOTO END
:NOCONFIG
ECHO SOLVDOOR: there is no C:\TRIBBS\NODE%1\SOLVARIN.CFG
GOTO END
:USAGE
ECHO usage: SOLVDOOR NODE
:END
