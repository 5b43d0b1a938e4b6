@echo off
rem Runs SOLVARIN for one node of a multi-node board, in a folder of that
rem node's own beside this file (NODE1\, NODE2\, ...).
rem
rem   SOLVNODE NODE DROP-DIRECTORY
rem
rem NODE is the node number, DROP-DIRECTORY the directory where the board
rem wrote this caller's drop file, with its trailing backslash. The
rem node's SOLVARIN.CFG is written afresh and the last caller's
rem SOLVARIN.BBS removed first: show NODEn\SOLVARIN.BBS only when this
rem ends with errorlevel 0; after a failed run no display file is left.
setlocal
if "%~1"=="" goto usage
if "%~2"=="" goto usage
set NODEDIR=%~dp0NODE%~1
if not exist "%NODEDIR%\" mkdir "%NODEDIR%"
if not exist "%NODEDIR%\" exit /b 1
rem Lines 1 and 2 are not read; line 4, empty, is the working directory.
echo Board> "%NODEDIR%\SOLVARIN.CFG"
echo Sysop>> "%NODEDIR%\SOLVARIN.CFG"
echo "%~2">> "%NODEDIR%\SOLVARIN.CFG"
echo.>> "%NODEDIR%\SOLVARIN.CFG"
if exist "%NODEDIR%\SOLVARIN.BBS" del "%NODEDIR%\SOLVARIN.BBS"
pushd "%NODEDIR%"
"%~dp0SOLVARIN.EXE"
set STATUS=%ERRORLEVEL%
popd
if not "%STATUS%"=="0" if exist "%NODEDIR%\SOLVARIN.BBS" del "%NODEDIR%\SOLVARIN.BBS"
exit /b %STATUS%
:usage
echo usage: SOLVNODE NODE DROP-DIRECTORY
exit /b 1
