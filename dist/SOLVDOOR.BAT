@ECHO OFF
REM Runs SOLVARIN.COM for one node of a TriBBS board on DOS.
REM
REM   SOLVDOOR NODE [/ANSI] [/ASCII] [/STDOUT]
REM
REM NODE is the node number. The board has written the caller's TRIBBS.SYS
REM in the node directory C:\TRIBBS\NODEn\, which also holds the node's
REM SOLVARIN.CFG (lines 3 and 4: C:\TRIBBS\NODEn\). This removes the last
REM caller's SOLVARIN.BBS, SOLVARIN.ANS and SOLVARIN.ASC from that directory
REM first, changes to it and runs SOLVARIN.COM from C:\TRIBBS\DOORS\SOLVARIN\
REM with the words after NODE, the display formats: /ANSI also writes
REM SOLVARIN.ANS, /ASCII SOLVARIN.ASC, /STDOUT the greeting to standard
REM output. The display files are left there for the board to show only when
REM the run ends with errorlevel 0; after a failed run, or when the door cannot
REM run (no node number, no SOLVARIN.CFG for the node, no SOLVARIN.COM), there
REM are none, and the errorlevel is 1.
REM SOLVFAIL.COM, beside SOLVARIN.COM, shows why on the local screen and sets
REM that errorlevel, which no command of DOS's shell can. After a run the node
REM directory is the current directory. For a board elsewhere than C:\TRIBBS,
REM or the door elsewhere than C:\TRIBBS\DOORS\SOLVARIN, change the paths below.
REM The board calls this file, and it SOLVARIN.COM. SOLVCHK.COM, the setup
REM check, is the sysop's: in C:\TRIBBS\NODEn\, C:\TRIBBS\DOORS\SOLVARIN\SOLVCHK
REM (or SOLVARIN --check), with the same formats, says what a run there would
REM do, and changes nothing.
IF "%1"=="" GOTO USAGE
IF EXIST C:\TRIBBS\NODE%1\SOLVARIN.BBS DEL C:\TRIBBS\NODE%1\SOLVARIN.BBS
IF EXIST C:\TRIBBS\NODE%1\SOLVARIN.ANS DEL C:\TRIBBS\NODE%1\SOLVARIN.ANS
IF EXIST C:\TRIBBS\NODE%1\SOLVARIN.ASC DEL C:\TRIBBS\NODE%1\SOLVARIN.ASC
IF NOT EXIST C:\TRIBBS\NODE%1\SOLVARIN.CFG GOTO NOCONFIG
IF NOT EXIST C:\TRIBBS\DOORS\SOLVARIN\SOLVARIN.COM GOTO NOPROGRAM
C:
CD \TRIBBS\NODE%1
C:\TRIBBS\DOORS\SOLVARIN\SOLVARIN.COM %2 %3 %4
IF ERRORLEVEL 1 GOTO FAILED
GOTO END
:FAILED
IF EXIST SOLVARIN.BBS DEL SOLVARIN.BBS
IF EXIST SOLVARIN.ANS DEL SOLVARIN.ANS
IF EXIST SOLVARIN.ASC DEL SOLVARIN.ASC
GOTO END
:NOCONFIG
C:\TRIBBS\DOORS\SOLVARIN\SOLVFAIL.COM SOLVDOOR: there is no C:\TRIBBS\NODE%1\SOLVARIN.CFG
GOTO END
:NOPROGRAM
C:\TRIBBS\DOORS\SOLVARIN\SOLVFAIL.COM SOLVDOOR: there is no C:\TRIBBS\DOORS\SOLVARIN\SOLVARIN.COM
GOTO END
:USAGE
C:\TRIBBS\DOORS\SOLVARIN\SOLVFAIL.COM usage: SOLVDOOR NODE [/ANSI] [/ASCII] [/STDOUT]
:END
