@echo off
rem Runs SOLVARIN for one node of a multi-node board, in a folder of that
rem node's own beside this file (NODE1\, NODE2\, ...).
rem
rem   SOLVNODE NODE DROP-DIRECTORY
rem   SOLVNODE --check NODE DROP-DIRECTORY
rem
rem NODE is the node number, DROP-DIRECTORY the directory where the board
rem wrote this caller's drop file; a relative one is taken from the folder
rem this was started in, and a missing trailing backslash is added. The
rem node's SOLVARIN.CFG is written afresh and the last caller's
rem SOLVARIN.BBS removed first: show NODEn\SOLVARIN.BBS only when this
rem ends with errorlevel 0; after a failed run no display file is left.
rem With --check, the setup check runs on the setup a run would have, and
rem nothing is written.
setlocal
set CHECK=
if /i "%~1"=="--check" (
  set CHECK=--check
  shift
)
if "%~1"=="" goto usage
set NODE=%~1
if "%~2"=="" (
  >&2 echo SOLVNODE: node %NODE%: no drop-file directory given
  exit /b 1
)
set DROP=%~f2
if not "%DROP:~-1%"=="\" set DROP=%DROP%\
if not exist "%DROP%" (
  >&2 echo SOLVNODE: node %NODE%: no drop-file directory %DROP%
  exit /b 1
)
set NODEDIR=%~dp0NODE%NODE%
if defined CHECK goto check
if not exist "%NODEDIR%\" mkdir "%NODEDIR%" 2>nul
if not exist "%NODEDIR%\" (
  >&2 echo SOLVNODE: node %NODE%: cannot make the node's folder %NODEDIR%
  exit /b 1
)
rem Lines 1 and 2 are not read; line 4, empty, is the working directory.
call :config "" > "%NODEDIR%\SOLVARIN.CFG"
if exist "%NODEDIR%\SOLVARIN.BBS" del "%NODEDIR%\SOLVARIN.BBS"
pushd "%NODEDIR%"
"%~dp0solvarin.exe"
set STATUS=%ERRORLEVEL%
popd
if "%STATUS%"=="0" exit /b 0
if exist "%NODEDIR%\SOLVARIN.BBS" del "%NODEDIR%\SOLVARIN.BBS"
>&2 echo SOLVNODE: node %NODE%: no greeting for this caller (errorlevel %STATUS%); SOLVNODE --check %NODE% tells why
exit /b %STATUS%

:check
rem The same configuration in a scratch folder, naming the node's folder (or,
rem before its first run, the folder a run creates it in).
set SCRATCH=%TEMP%\SOLVCHK%RANDOM%
mkdir "%SCRATCH%" 2>nul
if not exist "%SCRATCH%\" (
  >&2 echo SOLVNODE: node %NODE%: no scratch folder for the check
  exit /b 1
)
if exist "%NODEDIR%\" (
  call :config "%NODEDIR%\" > "%SCRATCH%\SOLVARIN.CFG"
) else (
  >&2 echo SOLVNODE: node %NODE%: %NODEDIR% does not exist yet; a run creates it in %~dp0
  call :config "%~dp0" > "%SCRATCH%\SOLVARIN.CFG"
)
pushd "%SCRATCH%"
"%~dp0solvarin.exe" --check
set STATUS=%ERRORLEVEL%
popd
rmdir /s /q "%SCRATCH%"
exit /b %STATUS%

:config
rem The configuration: the drop-file directory quoted, so that a comma in it
rem does not end its item; the display-file directory as given.
echo Board
echo Sysop
echo "%DROP%"
if "%~1"=="" (echo.) else (echo "%~1")
exit /b 0

:usage
echo usage: SOLVNODE [--check] NODE DROP-DIRECTORY
exit /b 1
