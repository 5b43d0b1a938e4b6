# What the DOS tests share (sourced): building the .COM programs, starting DOSBox
# once on a folder that is its drive C:, reading what RUN.COM recorded, and the
# board files of the tests of the built program.
#
# DOSBOX_PROGRAM names dosbox, FAKETIME_PROGRAM faketime.

dos_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The version the display file's fifth line shows: the project's, unless set.
: "${SOLVARIN_VERSION:=$(sed -n 's/^project(solvarin VERSION \([0-9.]*\).*/\1/p' "$dos_here/../../CMakeLists.txt")}"
source "$dos_here/../support/greeting.sh"
source "$dos_here/../support/boards.sh"

# dos_build_com SOURCE OUTPUT: assembles a 16-bit .COM program.
dos_build_com() {
  local object status
  object=$(mktemp --suffix=.o)
  as --32 -o "$object" "$1" &&
    ld -m elf_i386 -Ttext 0x100 --oformat binary -e _start -o "$2" "$object"
  status=$?
  rm -f "$object"
  return "$status"
}

# dos_put_harness ROOT: RUN.COM, built from harness.S, as ROOT/RUN.COM.
dos_put_harness() {
  dos_build_com "$dos_here/harness.S" "$1/RUN.COM"
}

# dos_start ROOT DATE LINES LOG [SECONDS]: starts DOSBox once, headless, at noon
# on DATE (faketime reaches DOSBox, which takes its DOS date from the host clock;
# an empty DATE leaves the host's own), with ROOT as drive C:, runs the DOS command lines of the file LINES in order
# from C:\ and quits; DOSBox's own output goes to LOG. DOSBox keeps [autoexec] to
# 4 KB, so longer lines go to C:\RUNALL.BAT, which [autoexec] calls. Ends with
# DOSBox's status, 124 when it was stopped after SECONDS (by default 300).
dos_start() {
  local root=$1 date=$2 lines=$3 log=$4 seconds=${5:-300} conf=$1.conf
  {
    printf '%s\n' "[sdl]" "output=surface" "[dosbox]" "memsize=16" "[cpu]" "cycles=max" \
      "[mixer]" "nosound=true" "[autoexec]" "mount c \"$root\"" "c:"
    if [ "$(wc -c <"$lines")" -lt 3500 ]; then
      cat "$lines"
    else
      sed 's/$/\r/' "$lines" >"$root/RUNALL.BAT"
      echo "call \\RUNALL.BAT"
    fi
    echo exit
  } >"$conf"
  local -a clock=()
  [ -z "$date" ] || clock=("${FAKETIME_PROGRAM:-faketime}" "$date 12:00:00")
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout "$seconds" \
    "${clock[@]}" "${DOSBOX_PROGRAM:-dosbox}" -conf "$conf" -exit >"$log" 2>&1
}

# dos_needs PROGRAM: ends the test as skipped (77) while PROGRAM is not built.
dos_needs() {
  [ -f "$1" ] || { echo "skipped: no DOS program $1 (cmake --preset dos && cmake --build --preset dos)"; exit 77; }
}

# dos_run_line DIR ARGUMENTS [REDIRECTION [OPTIONS [PROGRAM]]]: the DOS lines that
# run C:\PROGRAM (SOLVARIN.COM unless given; a path below C:) under RUN.COM, with
# RUN.COM's OPTIONS, in C:\DIR (a path below C:, with / or \).
dos_run_line() {
  local program=${5:-SOLVARIN.COM}
  printf 'cd \\%s\n\\RUN.COM %s\\%s%s%s\n' "${1//\//\\}" "${4:+$4 }" "${program//\//\\}" "${2:+ $2}" "${3:+ $3}"
}

# result_field RESULT KEY: the rest of RESULT.TXT's line KEY (level, exec, date,
# cursor), without its CR.
result_field() { sed -n "1,3s/^$2 \\(.*\\)\\r\$/\\1/p" "$1"; }
# screen_rows RESULT: the 25 (or 50) rows of the screen, without their CRs.
screen_rows() { tail -n +4 "$1" | sed 's/\r$//'; }
# The screen RUN.COM leaves for the program: 25 rows of 80 "~" (SCREEN_HEIGHT rows
# when set).
untouched_screen() {
  local row
  row=$(printf '%80s' '' | tr ' ' '~')
  for _ in $(seq "${SCREEN_HEIGHT:-25}"); do echo "$row"; done
}
# screen_of LINE...: the screen a program that clears it shows after writing the
# lines, each ending in CR LF: the lines, then empty rows, to SCREEN_HEIGHT rows
# (25 when not set).
screen_of() {
  local n=$#
  [ $# -eq 0 ] || printf '%s\n' "$@"
  while [ "$n" -lt "${SCREEN_HEIGHT:-25}" ]; do echo; n=$((n + 1)); done
}

# tree_of FOLDER: its files and folders, one a line: type, path, and a file's digest.
tree_of() {
  (cd "$1" && {
    find . -mindepth 1 ! -type f -printf 'd %p\n'
    find . -type f -exec md5sum {} + | awk '{ print "f " $2 " " $1 }'
  } | LC_ALL=C sort -k 2,2)
}
# without_paths PATH...: the tree lines on standard input but for those paths.
without_paths() { awk 'BEGIN { for (i = 1; i < ARGC; i++) skip["./" ARGV[i]]; ARGC = 1 } !($2 in skip)' "$@"; }

# door_file BIRTH-DATE: the example DOOR.SYS with that line 32.
door_file() { sed "32s|.*|$1\\r|" "$dos_here/../../examples/doorboard/node1/DOOR.SYS"; }

