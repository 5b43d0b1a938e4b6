#!/usr/bin/env bash
# What the DOS program writes on the example board, on today's date, as scripts/test
# compares the programs of every system: SOLVARIN.BBS, SOLVARIN.ANS and SOLVARIN.ASC
# of a run with --ansi --ascii, and as stdout what a run with --stdout writes to
# standard output (through DOS, so a redirection keeps it). An output the program
# did not write is left out of FOLDER.
#
#   example_display_file.sh PROGRAM.COM FOLDER
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/dos_lib.sh"

main() {
  local work board output
  work=$(mktemp -d)
  trap 'rm -rf "$work"' RETURN
  mkdir -p "$2"
  for board in FILES STDOUT; do
    mkdir -p "$work/c/$board"
    cp -R "$here/../../examples/board/." "$work/c/$board"
  done
  dos_put_harness "$work/c" && cp "$1" "$work/c/SOLVARIN.COM" || return 1
  { dos_run_line FILES "--ansi --ascii"; dos_run_line STDOUT --stdout ">OUT.TXT"; } >"$work/lines"
  dos_start "$work/c" "" "$work/lines" "$work/log" 120
  for output in SOLVARIN.BBS SOLVARIN.ANS SOLVARIN.ASC; do
    [ ! -f "$work/c/FILES/node1/$output" ] || cp "$work/c/FILES/node1/$output" "$2/$output"
  done
  # A run that failed is taken as one that wrote nothing there.
  [ "$(result_field "$work/c/STDOUT/RESULT.TXT" level 2>/dev/null)" != "0 0" ] || cp "$work/c/STDOUT/OUT.TXT" "$2/stdout"
}

main "$@"
