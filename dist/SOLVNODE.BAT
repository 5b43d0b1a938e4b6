@echo off
rem Runs SOLVARIN for one node of a multi-node board, in a folder of that
rem node's own beside this file (NODE1\, NODE2\, ...).
rem
rem   SOLVNODE [--check] [--ansi] [--ascii] [--stdout] NODE DROP-DIRECTORY
rem
rem NODE is the node number, DROP-DIRECTORY the directory where the board
rem wrote this caller's drop file; a relative one is taken from the folder
rem this was started in, and a missing trailing backslash is added. The
rem node's SOLVARIN.CFG is written afresh and the last caller's
rem SOLVARIN.BBS, SOLVARIN.ANS and SOLVARIN.ASC removed first: show
rem NODEn\SOLVARIN.BBS (or .ANS, .ASC) only when this ends with errorlevel
rem 0; after a failed run no display file is left. --ansi, --ascii and
rem --stdout, in any order before NODE, are passed on to the program. With
rem --stdout the program's console and the messages of this file go to
rem NODEn\SOLVARIN.LOG, a failed run's with its date and time, so that a
rem board that joins the door's streams to the caller passes on nothing but
rem the greeting. With --check, the setup check runs on the setup a run
rem would have, and nothing is written.
setlocal
set CHECK=
set FORMATS=
set STDOUT=
set LOG=
:options
rem The options before NODE: --check, and the formats passed on to the program.
set OPTION=
for %%F in (--ansi --ascii --stdout) do if /i "%~1"=="%%F" set OPTION=%%F
if defined OPTION set FORMATS=%FORMATS% %OPTION%
if /i "%~1"=="--stdout" set STDOUT=1
if /i "%~1"=="--check" set CHECK=--check
if /i "%~1"=="--check" set OPTION=--check
if defined OPTION (
  shift
  goto options
)
if "%~1"=="" goto usage
set NODE=%~1
set NODEDIR=%~dp0NODE%NODE%
if defined STDOUT if not defined CHECK set LOG=%NODEDIR%\SOLVARIN.LOG
if "%~2"=="" (
  call :tell "no drop-file directory given"
  exit /b 1
)
set DROP=%~f2
if not "%DROP:~-1%"=="\" set DROP=%DROP%\
if not exist "%DROP%" (
  call :tell "no drop-file directory %DROP%"
  exit /b 1
)
if defined CHECK goto check
if not exist "%NODEDIR%\" mkdir "%NODEDIR%" 2>nul
if not exist "%NODEDIR%\" (
  call :tell "cannot make the node's folder %NODEDIR%"
  exit /b 1
)
rem Lines 1 and 2 are not read; line 4, empty, is the working directory.
call :config "" > "%NODEDIR%\SOLVARIN.CFG"
for %%F in (BBS ANS ASC) do if exist "%NODEDIR%\SOLVARIN.%%F" del "%NODEDIR%\SOLVARIN.%%F"
pushd "%NODEDIR%"
if defined LOG (
  "%~dp0solvarin.exe"%FORMATS% 2>>"%LOG%"
) else (
  "%~dp0solvarin.exe"%FORMATS%
)
set STATUS=%ERRORLEVEL%
popd
if "%STATUS%"=="0" exit /b 0
for %%F in (BBS ANS ASC) do if exist "%NODEDIR%\SOLVARIN.%%F" del "%NODEDIR%\SOLVARIN.%%F"
call :tell "no greeting for this caller (errorlevel %STATUS%); SOLVNODE --check %NODE% tells why"
exit /b %STATUS%

:check
rem The same configuration in a scratch folder, naming the node's folder (or,
rem before its first run, the folder a run creates it in).
set SCRATCH=%TEMP%\SOLVCHK%RANDOM%
mkdir "%SCRATCH%" 2>nul
if not exist "%SCRATCH%\" (
  call :tell "no scratch folder for the check"
  exit /b 1
)
if exist "%NODEDIR%\" (
  call :config "%NODEDIR%\" > "%SCRATCH%\SOLVARIN.CFG"
) else (
  call :tell "%NODEDIR% does not exist yet; a run creates it in %~dp0"
  call :config "%~dp0" > "%SCRATCH%\SOLVARIN.CFG"
)
pushd "%SCRATCH%"
"%~dp0solvarin.exe" --check%FORMATS%
set STATUS=%ERRORLEVEL%
popd
rmdir /s /q "%SCRATCH%"
exit /b %STATUS%

:tell
rem One line naming the node and the cause: on standard error, or with
rem --stdout in the node's log, after the date and time (on standard error
rem when there is no node's folder for it).
if defined LOG if not exist "%NODEDIR%\" mkdir "%NODEDIR%" 2>nul
if not exist "%NODEDIR%\" set LOG=
if defined LOG goto logged
>&2 echo SOLVNODE: node %NODE%: %~1
exit /b 0
:logged
>>"%LOG%" echo %DATE% %TIME% SOLVNODE: node %NODE%: %~1
exit /b 0

:config
rem The configuration: the drop-file directory quoted, so that a comma in it
rem does not end its item; the display-file directory as given.
echo Board
echo Sysop
echo "%DROP%"
if "%~1"=="" (echo.) else (echo "%~1")
exit /b 0

:usage
echo usage: SOLVNODE [--check] [--ansi] [--ascii] [--stdout] NODE DROP-DIRECTORY
exit /b 1
