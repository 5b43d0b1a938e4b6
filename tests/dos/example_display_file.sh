#!/usr/bin/env bash
# The display file the DOS program writes on the example board, on today's date,
# as scripts/test compares the programs of every system: od -c of its bytes.
#
#   example_display_file.sh PROGRAM.COM
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/dos_lib.sh"

main() {
  local work
  work=$(mktemp -d)
  trap 'rm -rf "$work"' RETURN
  mkdir -p "$work/c/EXAMPLE"
  cp -R "$here/../../examples/board/." "$work/c/EXAMPLE"
  dos_put_harness "$work/c" && cp "$1" "$work/c/SOLVARIN.COM" || return 1
  dos_run_line EXAMPLE "" >"$work/lines"
  dos_start "$work/c" "" "$work/lines" "$work/log" 120
  od -c "$work/c/EXAMPLE/node1/SOLVARIN.BBS" 2>&1
}

main "$@"
