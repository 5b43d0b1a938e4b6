#!/usr/bin/env bash
# Runs the built program on real board folders and checks, byte for byte, what it
# shows on the console (standard error), what it writes to standard output, its
# exit status and the display file it leaves.
#
#   cli_test.sh PROGRAM CASE   runs the function case_CASE below
#   cli_test.sh --list         the cases, one a line: the names of those functions,
#                              which CMake registers as tests
#
# FAKETIME_PROGRAM names faketime, which sets the date the program sees;
# SOLVARIN_VERSION is the version the display file's fifth line shows.
# SOLVARIN_EMULATOR, when set, starts the program (wine for a Windows build, qemu
# for an ARM one). Unless FAKETIME_REACHES_EMULATOR is set (qemu), the date of such
# a program cannot be set, so it runs on today's date and the expected counts are
# worked out from the dates before and after the run.
# CONSOLE_LINE_END=crlf: the console lines end in CR LF, as on Windows.
# FAULT_LIBRARY is the preload library that makes a chosen file's calls fail.
# SOLVARIN_CHECKER, when set, runs the program under a checker (valgrind).
# SOLVARIN_STATIC=1: the program is linked statically, so no preload library
# reaches it: it runs on today's date, as under an emulator that the date does not
# reach, and the cases that need faketime's date or a preload library are skipped
# (the shared build of the same sources runs them).
#
# A run leaves what it did in the working folder, beside the board's files: its
# standard output and error in stdout and stderr, its exit status in status and the
# dates it may have seen in dates, one a line; the checks read them from there.
# The only variables shared are the constants set once below.
set -u

here=$(cd "$(dirname "$0")" && pwd)
readonly here examples=$here/../examples
source "$here/support/greeting.sh"
source "$here/support/boards.sh"

# The console of each failing run: an empty line is shown on starting, another once
# the inputs are read, then the message.
readonly not_found_console=$'\n'"$file_not_found"$'\n'
readonly read_failure_console=$'\n'"$unexpected_error"$'\n'
readonly write_failure_console=$'\n\n'"$unexpected_error"$'\n'
readonly rejected_console="$drop_file_rejected"$'\n'

fail() {
  echo "FAIL [$case_name]: $*" >&2
  echo "$*" >>"$failures"
}

typical_board() {  # config's dropDir, outputDir; the folder made for both
  mkdir -p "$3"
  config "$1" "$2" >solvarin.cfg
  drop_file "TEST CALLER" 07/15/70 >"$3/tribbs.sys"
}

# saw_dates DATE...: records the dates a run may have seen.
saw_dates() { { [ $# -eq 0 ] || printf '%s\n' "$@"; } | sort -u >dates; }
# ran STATUS [DATE...]: records how a run ended and the dates it may have seen.
ran() {
  echo "$1" >status
  shift
  saw_dates "$@"
}
# on_today COMMAND...: runs COMMAND on today's date, which may be the date before it
# or the date after it.
on_today() {
  local before
  before=$(date +%F)
  "$@"
  ran $? "$before" "$(date +%F)"
}
# run DATE [ARGS...]: runs the program in the working folder on that date, or on
# today's under an emulator that the date does not reach.
date_can_be_set() {
  [ -z "${SOLVARIN_STATIC:-}" ] && { [ -z "${SOLVARIN_EMULATOR:-}" ] || [ -n "${FAKETIME_REACHES_EMULATOR:-}" ]; }
}
if ! date_can_be_set; then
  run() {
    shift
    on_today ${SOLVARIN_EMULATOR:-} "$program" "$@" >stdout 2>stderr
  }
else
  run() {
    local date=$1
    shift
    "$FAKETIME_PROGRAM" "$date 12:00:00" ${SOLVARIN_CHECKER:-} ${SOLVARIN_EMULATOR:-} "$program" "$@" \
      >stdout 2>stderr
    ran $? "$date"
  }
fi
on_typical_date() { run 2000-01-01 "$@"; }
# run_behind COMMAND...: the native program on the typical date (a static one on
# today's), started by COMMAND (timeout, prlimit, setpriv).
if date_can_be_set; then
  run_behind() {
    "$@" "$FAKETIME_PROGRAM" "2000-01-01 12:00:00" "$program" >stdout 2>stderr
    ran $? 2000-01-01
  }
else
  run_behind() { on_today "$@" "$program" >stdout 2>stderr; }
fi
# with_stream STREAM HOW [ARGS...]: runs on today's date with standard output or
# error (1 or 2) closed, on a full device or a pipe whose reader has gone already
# (closed, full, broken); both are captured before that (faketime itself cannot run
# with its standard output closed).
with_stream() {
  on_today perl -e 'my ($stream, $how) = splice @ARGV, 0, 2;
                    my $handle = $stream == 1 ? *STDOUT : *STDERR;
                    if ($how eq "closed") { close $handle or die; }
                    elsif ($how eq "full") { open($handle, ">", "/dev/full") or die; }
                    else { pipe(R, W) or die; close R; open($handle, ">&W") or die; }
                    exec @ARGV or die' "$1" "$2" "$program" "${@:3}" >stdout 2>stderr
}
# skip REASON: ends the case as skipped (77), saying why.
skip() {
  echo "skipped: $*"
  exit 77
}
needs_set_date() {
  date_can_be_set || skip "the date cannot be set ${SOLVARIN_EMULATOR:+under $SOLVARIN_EMULATOR}${SOLVARIN_STATIC:+for the static program}"
}
# needs_native REASON: the case runs on the program itself, not under an emulator
# (Wine, qemu-user), because REASON.
needs_native() {
  [ -z "${SOLVARIN_EMULATOR:-}" ] || skip "not under ${SOLVARIN_EMULATOR%% *}: $1"
}
# needs_preload REASON: the native program with faketime's date or another preload
# library: the shared build's.
needs_preload() {
  needs_native "$1"
  [ -z "${SOLVARIN_STATIC:-}" ] || skip "not for the static program, which no preload library (faketime's, ours) reaches: $1"
}

# with_fault PATH-END CALL ERRNO BYTES COMMAND...: runs COMMAND with that call of
# that file failing (after BYTES stored, for a write).
with_fault() {
  local path=$1 call=$2 error=$3 after=$4
  shift 4
  LD_PRELOAD="$FAULT_LIBRARY${LD_PRELOAD:+:$LD_PRELOAD}" FAULT_PATH=$path FAULT_ON=$call \
    FAULT_ERRNO=$error FAULT_AFTER=$after "$@"
}

# big_drop_file SHAPE: a drop file of a gigabyte in node1/: all spaces, or one line.
big_drop_file() {
  mkdir -p node1
  config node1/ node1/ >solvarin.cfg
  if [ "$1" = spaces ]; then
    head -c 1073741824 /dev/zero | tr '\0' ' ' >node1/tribbs.sys
  else
    { head -c 1073741824 /dev/zero | tr '\0' 'x'; printf '\r\n'; } >node1/tribbs.sys
  fi
}
# Runs on the typical date and checks that the peak memory stayed far below the
# file's size (not under a sanitizer, whose shadow memory is its own).
run_in_bounded_memory() {
  local kib
  run_behind /usr/bin/time -o peak -f %M
  kib=$(tail -n 1 peak)
  echo "peak memory: $kib KiB"
  [ -n "${ASAN_OPTIONS:-}" ] || [ "$kib" -lt 16384 ] || fail "peak memory $kib KiB"
}

# greeting_of FORM NAME COUNT: greeting_in's forms, and terminal: the ANSI form as a
# pseudo-terminal passes it on (as_the_caller_receives).
greeting_of() {
  if [ "$1" = terminal ]; then greeting_in ansi "$2" "$3" | as_the_caller_receives; else greeting_in "$@"; fi
}
# expect_form FORM FILE BIRTH-ISO-DATE [NAME]: the greeting in that form (greeting_of)
# of the typical caller (or of NAME), with the count for one of the dates the run may
# have seen.
expect_form() {
  local form=$1 file=$2 birth=$3 date dates name=${4:-TEST CALLER}
  mapfile -t dates <dates
  [ ${#dates[@]} -gt 0 ] || { fail "no dates recorded for the run"; return; }
  for date in "${dates[@]}"; do
    if cmp -s "$file" <(greeting_of "$form" "$name" " $(days_from "$birth" "$date") "); then
      return
    fi
  done
  greeting_of "$form" "$name" " $(days_from "$birth" "${dates[0]}") " | expect_file "$file"
}
expect_greeting() { expect_form board "$@"; }  # FILE BIRTH-ISO-DATE [NAME]: SOLVARIN.BBS

expect_status() {  # STATUS: the last run's exit status
  local status
  status=$(cat status)
  [ "$status" = "$1" ] || fail "exit status $status, expected $1"
}
expect_file() {  # FILE, with the bytes expected on standard input
  local expected
  expected=$(mktemp)
  cat >"$expected"
  if [ ! -f "$1" ]; then
    fail "$1 was not written"
  elif ! cmp -s "$1" "$expected"; then
    fail "$1 differs from what was expected:"
    diff <(od -c "$1") <(od -c "$expected") >&2
  fi
  rm -f "$expected"
}
expect_bytes() { printf '%s' "$2" | expect_file "$1"; }  # FILE BYTES
console_text() {  # TEXT: the bytes of TEXT on the console, whose lines end in LF or CR LF
  if [ "${CONSOLE_LINE_END:-}" = crlf ]; then
    printf '%s' "${1//$'\n'/$'\r\n'}"
  else
    printf '%s' "$1"
  fi
}
expect_console() { console_text "$1" | expect_file stderr; }
# console_shows TEXT...: whether the console shows one of the texts.
console_shows() {
  local text
  for text in "$@"; do
    cmp -s stderr <(console_text "$text") && return 0
  done
  return 1
}
expect_failure() {  # CONSOLE: exit status 1, with that console
  expect_status 1
  expect_console "$1"
}
expect_no_display_file() {
  local found
  found=$(find . -iname solvarin.bbs)
  [ -z "$found" ] || fail "a display file was written: $found"
}
# The folder's files with their sizes, times and modes, but for the test's own
# records of a run (made first, so that the folder's time stays).
tree_listing() {
  touch stdout stderr status dates
  find . \( -path ./stdout -o -path ./stderr -o -path ./status -o -path ./dates \) -prune \
    -o -printf '%p %s %T@ %m\n' | sort
}
# expect_terminal_untouched WORD: with the console and standard output a terminal,
# the option writes no terminal sequence (a run clears the screen and hides the cursor).
expect_terminal_untouched() {
  [ -z "${SOLVARIN_EMULATOR:-}" ] || return 0
  script -q -e -c "$(printf '%q %q' "$program" "$1")" /dev/null >terminal </dev/null
  ! grep -q $'\x1b' terminal || fail "$1 wrote terminal sequences"
  rm -f terminal
}
# on_a_terminal COMMAND...: runs COMMAND in the working folder, on the typical date
# (or today's, as run does), with its standard input, output and error all one
# pseudo-terminal from script, as a board that joins a door's streams to the caller
# starts it; what the caller's end of the terminal received is left in caller.
on_a_terminal() {
  if date_can_be_set; then
    script -q -e -c "$(printf '%q ' "$FAKETIME_PROGRAM" "2000-01-01 12:00:00" "$@")" /dev/null </dev/null >caller
    ran $? 2000-01-01
  else
    on_today script -q -e -c "$(printf '%q ' "$@")" /dev/null </dev/null >caller
  fi
}
# as_the_caller_receives: the bytes on standard input as the terminal passes them on
# to the caller. Its output keeps the usual processing (ONLCR), so each LF arrives
# as CR LF, and each CR LF of the greeting as CR CR LF, which a terminal shows alike.
as_the_caller_receives() { perl -pe 's/\n/\r\n/g'; }
needs_script() { command -v script >/dev/null || skip "no script (util-linux) for a pseudo-terminal"; }
expect_normal_run() {  # DISPLAY-FILE
  expect_status 0
  expect_console $'\n'
  expect_bytes stdout ""
  expect_greeting "$1" 1970-07-15
}

# example_board FOLDER: the example board in examples/FOLDER as shipped greets the
# typical caller.
example_board() {
  cp -R "$examples/$1/." .
  on_typical_date
  expect_normal_run node1/SOLVARIN.BBS
  if date_can_be_set; then
    grep -q "$typical_congratulation" node1/SOLVARIN.BBS || fail "no count of 10762"
  fi
}
case_typical() {
  # A city line with a comma moves the birth date.
  example_board board
}
case_door_file_board() {
  # The node folder holds only a DOOR.SYS.
  example_board doorboard
}
case_lower_case_folders() {
  typical_board 'TRIBBS\NODE1\' 'TRIBBS\NODE1\' tribbs/node1
  on_typical_date
  expect_normal_run tribbs/node1/SOLVARIN.BBS
}
case_upper_case_config() {
  typical_board node1/ node1/ node1
  mv solvarin.cfg SOLVARIN.CFG
  on_typical_date
  expect_normal_run node1/SOLVARIN.BBS
}
case_stale_lower_case_files() {
  # A hand-made lower-case file beside the board's own: the upper-case name is the
  # program's, for each of its three files.
  needs_native "it keeps files whose names differ only in case, one file to Windows"
  typical_board node1/ node1/ node1
  mv node1/tribbs.sys node1/TRIBBS.SYS
  mv solvarin.cfg SOLVARIN.CFG
  config nowhere/ nowhere/ >solvarin.cfg
  drop_file "STALE CALLER" 01/01/01 >node1/tribbs.sys
  echo stale >node1/solvarin.bbs
  echo yesterday >node1/SOLVARIN.BBS
  on_typical_date
  expect_normal_run node1/SOLVARIN.BBS
  expect_bytes node1/solvarin.bbs $'stale\n'
}
case_lf_config_with_empty_lines() {
  # In a LF file each LF ends a line, so empty lines 1 and 2 are items 1 and 2.
  mkdir -p node1 out
  lf "" "" node1/ out/ "a note for the sysop" >solvarin.cfg
  drop_file "TEST CALLER" 07/15/70 >node1/tribbs.sys
  on_typical_date
  expect_normal_run out/SOLVARIN.BBS
  [ "$(find . -iname solvarin.bbs)" = ./out/SOLVARIN.BBS ] || fail "display file written elsewhere too"
}
case_long_output_dir() {
  # A directory of 300 characters is one item, read whole. (Windows opens no path
  # of more than 260 characters: there the path is read whole and then fails.)
  case ${SOLVARIN_EMULATOR:-} in wine*) echo "skipped: the path is too long for Windows"; exit 77 ;; esac
  local long
  long=out/$(printf '%073d/' 1 2 3 4)
  mkdir -p node1 "$long"
  typical_board node1/ "$long" node1
  on_typical_date
  expect_normal_run "${long}SOLVARIN.BBS"
}
case_backslash_config() {
  mkdir -p board/in board/out
  typical_board "${work//\//\\}\\BOARD\\IN\\" "${work//\//\\}\\board\\OUT\\" board/in
  on_typical_date
  expect_normal_run board/out/SOLVARIN.BBS
}
case_birth_year_window() {
  needs_set_date
  # Two-digit years take today's century, or the one before when that puts the
  # birthday after today; four-digit years stand as written.
  local row date birth count
  for row in "2026-12-22 03/02/05 7965" "2026-12-22 12/31/26 36516" "2026-12-22 07/15/70 20614" \
      "2026-12-22 07/15/1925 37050" "2105-12-22 03/02/05 295" "2105-12-22 12/31/05 36515"; do
    read -r date birth count <<<"$row"
    config "" "" >solvarin.cfg
    drop_file "TEST CALLER" "$birth" >tribbs.sys
    run "$date"
    expect_status 0
    greeting "$(congratulation "TEST CALLER" " $count ")" | expect_file SOLVARIN.BBS
  done
}
case_missing_config() {
  on_typical_date
  expect_failure "$not_found_console"
  expect_no_display_file
}
case_missing_drop_file() {
  mkdir node1
  config node1/ node1/ >solvarin.cfg
  on_typical_date
  expect_failure "$not_found_console"
  expect_no_display_file
}
case_door_file_spelled_as_on_disk() {
  # Found whatever its case on disk; a "-" in the birth date counts as "/".
  cp -R "$examples/doorboard/." .
  sed '32s|.*|07-15-1970\r|' node1/DOOR.SYS >node1/Door.Sys
  rm node1/DOOR.SYS
  on_typical_date
  expect_normal_run node1/SOLVARIN.BBS
}
case_neither_drop_file() {
  # DOOR.SYS is looked for in the drop folder only.
  mkdir node1
  config node1/ node1/ >solvarin.cfg
  cp "$examples/doorboard/node1/DOOR.SYS" .
  on_typical_date
  expect_failure "$not_found_console"
  expect_no_display_file
}
case_missing_drop_dir() {
  config nowhere/ ./ >solvarin.cfg
  on_typical_date
  expect_failure "$read_failure_console"
}
case_missing_output_dir() {
  typical_board node1/ nowhere/ node1
  on_typical_date
  expect_failure "$write_failure_console"
  expect_no_display_file
}
case_rejected_drop_file() {
  typical_board node1/ node1/ node1
  drop_file "TEST CALLER" 7/15/70 >node1/tribbs.sys
  on_typical_date
  expect_failure "$rejected_console"
  expect_no_display_file
}
case_lf_drop_file_with_empty_lines() {
  # A board writing LF line ends for a native program, with no phone and no city.
  typical_board node1/ node1/ node1
  lf 1 "TEST CALLER" PASSWORD 10 N Y 60 "" "" 07/15/70 1 0 0 0 Y N "Test Board" "Test Sysop" ALIAS N \
    >node1/tribbs.sys
  on_typical_date
  expect_normal_run node1/SOLVARIN.BBS
}
case_screen_device() {
  typical_board node1/ SCRN: node1
  on_typical_date
  expect_status 0
  expect_console $'\n'
  expect_greeting stdout 1970-07-15
  expect_no_display_file
}
case_null_device() {
  typical_board node1/ null: node1
  on_typical_date
  expect_status 0
  expect_console $'\n'
  expect_bytes stdout ""
  expect_no_display_file
}
case_keyboard_device() {
  config KYBD: ./ >solvarin.cfg
  drop_file "TEST CALLER" 07/15/70 >piped.sys
  on_typical_date <piped.sys
  expect_normal_run SOLVARIN.BBS
}
case_nonblocking_streams() {
  # Standard streams left non-blocking by whoever shares them: reading the keyboard
  # and writing the screen wait until the stream is ready.
  needs_preload "it starts the program itself under faketime, its streams made non-blocking by perl"
  config KYBD: SCRN: >SOLVARIN.CFG
  drop_file "TEST CALLER" 07/15/70 >piped.sys
  nonblocking() {  # STREAM (0 or 1) COMMAND...: runs COMMAND with that stream non-blocking
    perl -e 'use Fcntl; my $s = $ARGV[0] ? *STDOUT : *STDIN; shift;
             fcntl($s, F_SETFL, fcntl($s, F_GETFL, 0) | O_NONBLOCK) or die;
             if (-p STDOUT && $s == *STDOUT) { 1 while syswrite(STDOUT, "x" x 4096); }
             exec @ARGV or die' "$@"
  }
  # The drop file comes a second after the program starts reading.
  (sleep 1; cat piped.sys) | nonblocking 0 "$FAKETIME_PROGRAM" "2000-01-01 12:00:00" "$program" >stdout 2>stderr
  ran $? 2000-01-01
  expect_status 0
  expect_greeting stdout 1970-07-15
  # Standard output is a full pipe, drained a second later.
  nonblocking 1 "$FAKETIME_PROGRAM" "2000-01-01 12:00:00" "$program" <piped.sys 2>stderr | (sleep 1; cat) >drained
  ran "${PIPESTATUS[0]}" 2000-01-01
  expect_status 0
  tr -d x <drained >stdout
  expect_greeting stdout 1970-07-15
}
case_output_name_is_directory() {
  typical_board node1/ node1/ node1
  mkdir node1/SOLVARIN.BBS
  on_typical_date
  expect_failure "$write_failure_console"
}
case_disk_full() {
  typical_board node1/ node1/ node1
  ln -s /dev/full node1/SOLVARIN.BBS
  on_typical_date
  expect_failure "$write_failure_console"
}
case_shared_output_folder() {
  # Twenty nodes write into one output folder at once, round after round: every run
  # succeeds, and the file is always one whole greeting.
  # Under an emulator, or linked statically, the runs see today's date, whichever
  # days the test spans.
  local start i round
  local today_only=${SOLVARIN_EMULATOR:-}${SOLVARIN_STATIC:-}
  if [ -n "$today_only" ]; then
    start=(${SOLVARIN_EMULATOR:-} "$program")
    saw_dates "$(date +%F)"
  else
    start=("$FAKETIME_PROGRAM" "2000-01-01 12:00:00" "$program")
    saw_dates 2000-01-01
  fi
  mkdir shared
  for i in $(seq 20); do
    mkdir "node$i"
    config ./ ../shared/ >"node$i/SOLVARIN.CFG"
    drop_file "CALLER $(printf "%${i}s" "" | tr ' ' X)" 07/15/70 >"node$i/TRIBBS.SYS"
  done
  for round in $(seq 10); do
    for i in $(seq 20); do
      (cd "node$i" && "${start[@]}" 2>/dev/null; echo $? >status) &
    done
    wait
    [ -z "$today_only" ] || saw_dates $(cat dates) "$(date +%F)"
    [ "$(cat node*/status | sort -u)" = 0 ] || fail "round $round: exit statuses $(cat node*/status | sort -u)"
    expect_greeting shared/SOLVARIN.BBS 1970-07-15 "$(sed -n 3p shared/SOLVARIN.BBS | grep -o 'CALLER X*')"
  done
}
case_overwrites_display_file() {
  typical_board node1/ node1/ node1
  head -c 5000 /dev/zero >node1/Solvarin.bbs
  on_typical_date
  expect_normal_run node1/Solvarin.bbs
  [ ! -e node1/SOLVARIN.BBS ] || fail "a second display file was created"
}
case_linked_display_file() {
  # A display file linked into the board's text folder is written through the link.
  needs_native "it rests on the Linux layer's symbolic links (the Windows layer's are in the wine_ cases)"
  typical_board node1/ node1/ node1
  mkdir text
  head -c 5000 /dev/zero >text/GREETING.BBS
  ln -s ../text/GREETING.BBS node1/SOLVARIN.BBS
  on_typical_date
  expect_normal_run text/GREETING.BBS
  [ -L node1/SOLVARIN.BBS ] || fail "the link was replaced"
}
case_ignores_arguments_and_environment() {
  # Boards pass node numbers and paths: the job is the same with them as without.
  local arguments
  typical_board node1/ node1/ node1
  mkdir elsewhere
  config elsewhere/ elsewhere/ >elsewhere/solvarin.cfg
  for arguments in "" 1 /bbs/node1 "elsewhere/solvarin.cfg 2" "-N 1"; do
    rm -f node1/SOLVARIN.BBS
    SOLVARIN_CFG=elsewhere/solvarin.cfg on_typical_date $arguments
    expect_normal_run node1/SOLVARIN.BBS
  done
  [ "$(ls elsewhere)" = solvarin.cfg ] || fail "a file was written in elsewhere/"
}
# The display formats besides SOLVARIN.BBS
case_display_formats() {
  # --ansi and --ascii each add their file beside SOLVARIN.BBS, among the board's
  # words in any order; a run without them writes SOLVARIN.BBS alone.
  local row words files rows=("--ansi --ascii|SOLVARIN.ANS SOLVARIN.ASC" "1 --ascii /bbs/node1|SOLVARIN.ASC"
    "--ansi 2|SOLVARIN.ANS" "3|")
  [ "${CONSOLE_LINE_END:-}" != crlf ] || rows+=("/ascii 1 /Ansi|SOLVARIN.ANS SOLVARIN.ASC")
  cp -R "$examples/board/." .
  for row in "${rows[@]}"; do
    words=${row%|*} files=${row#*|}
    echo "words: $words"
    rm -f node1/SOLVARIN.*
    on_typical_date $words
    expect_normal_run node1/SOLVARIN.BBS
    expect_only_files node1 TRIBBS.SYS SOLVARIN.BBS $files
    [[ $files != *ANS* ]] || expect_form ansi node1/SOLVARIN.ANS 1970-07-15
    [[ $files != *ASC* ]] || expect_form ascii node1/SOLVARIN.ASC 1970-07-15
  done
}
case_stdout() {
  # The ANSI greeting on standard output after the files are in place, and nothing
  # else there; the console, which a board may join to the caller's stream, gets not
  # even its empty line. A failed run names its failure there and writes nothing to
  # standard output.
  typical_board node1/ node1/ node1
  on_typical_date 1 --stdout
  expect_status 0
  expect_console ""
  expect_form ansi stdout 1970-07-15
  expect_greeting node1/SOLVARIN.BBS 1970-07-15
  expect_only_files node1 SOLVARIN.BBS tribbs.sys
  rm node1/tribbs.sys
  on_typical_date --stdout
  expect_failure "$file_not_found"$'\n'
  expect_bytes stdout ""
}
case_stdout_fails() {
  # A standard output that takes no greeting fails the run, after SOLVARIN.BBS.
  needs_native "its standard output closed or full would be the emulator's, not the program's"
  local how
  typical_board node1/ node1/ node1
  for how in closed full; do
    echo "standard output: $how"
    rm -f node1/SOLVARIN.BBS
    with_stream 1 "$how" --stdout
    expect_failure "$unexpected_error"$'\n'
    expect_greeting node1/SOLVARIN.BBS 1970-07-15
  done
}
case_format_file_fails() {
  # Exit status 0 only when every file asked for was written: a SOLVARIN.ANS that
  # cannot be written fails the run after SOLVARIN.BBS, and what comes after it is
  # not written.
  typical_board node1/ node1/ node1
  mkdir node1/SOLVARIN.ANS
  on_typical_date --ascii --ansi
  expect_failure "$write_failure_console"
  expect_greeting node1/SOLVARIN.BBS 1970-07-15
  expect_only_files node1 SOLVARIN.ANS SOLVARIN.BBS tribbs.sys
  on_typical_date --ascii --stdout --ansi
  expect_failure "$unexpected_error"$'\n'
  expect_bytes stdout ""
  expect_only_files node1 SOLVARIN.ANS SOLVARIN.BBS tribbs.sys
}
case_control_bytes_in_name() {
  # A control byte of the name (below 32, or 127) reaches the caller's terminal in no
  # form but the board's, which keeps the name as read: the others show "?". A byte
  # above 127, a letter of the PC's character set, is kept in every form.
  local name=$'EVIL\e[2J\a CALLER\x7f\x01\x82' shown=$'EVIL?[2J? CALLER??\x82'
  mkdir node1
  config node1/ node1/ >solvarin.cfg
  drop_file "$name" 07/15/70 >node1/tribbs.sys
  on_typical_date --ansi --ascii --stdout
  expect_status 0
  expect_greeting node1/SOLVARIN.BBS 1970-07-15 "$name"
  expect_form ansi node1/SOLVARIN.ANS 1970-07-15 "$shown"
  expect_form ascii node1/SOLVARIN.ASC 1970-07-15 "$shown"
  expect_form ansi stdout 1970-07-15 "$shown"
}
case_check_formats() {
  # The check takes the formats too: it reports each file a run would write and
  # what it would write to standard output, and writes nothing.
  local tree_before
  cp -R "$examples/board/." .
  tree_before=$(tree_listing)
  on_typical_date --ansi --check 1 --stdout
  expect_status 0
  expect_console ""
  [ "$(tree_listing)" = "$tree_before" ] || fail "the folder changed"
  tr -d '\r' <stdout >report
  expect_report 'Display file: "NODE1\SOLVARIN.BBS"' 'Display file: "NODE1\SOLVARIN.ANS"' \
    "Standard output: the greeting in ANSI colours ($(ansi_greeting "TEST CALLER" " $(days_from 1970-07-15 "$(head -n 1 dates)") " | wc -c) bytes), after the display files; no clear-screen or cursor codes"
  ! grep -q 'SOLVARIN\.ASC' report || fail "the report names SOLVARIN.ASC, which was not asked for"
}
case_stdout_on_a_terminal() {
  # Started as a board that joins the door's streams to the caller starts it, with
  # --stdout the caller receives the greeting and nothing else: nothing before it
  # (no clear-screen, no cursor codes, no empty console line), a colour reset last.
  case ${SOLVARIN_EMULATOR:-} in wine*) skip "Wine's console on a terminal is Wine's, not the program's" ;; esac
  needs_script
  typical_board node1/ node1/ node1
  on_a_terminal ${SOLVARIN_EMULATOR:-} "$program" 1 --stdout
  expect_status 0
  expect_form terminal caller 1970-07-15
  expect_greeting node1/SOLVARIN.BBS 1970-07-15
}
# text_option LINES WORD...: each word shows only its text, on standard output, which
# begins with LINES: no file is touched, and on a terminal nothing is cleared or hidden.
text_option() {
  local expected=$1 word tree_before
  shift
  typical_board node1/ node1/ node1
  tree_before=$(tree_listing)
  for word in "$@"; do
    on_typical_date "$word"
    expect_status 0
    expect_console ""
    [ "$(tr -d '\r' <stdout | head -n "$(wc -l <<<"$expected")")" = "$expected" ] ||
      fail "$word: the text does not begin with: $expected"
  done
  [ "$(tree_listing)" = "$tree_before" ] || fail "the folder changed"
  expect_terminal_untouched "$1"
}
case_help() {
  local words=(--help -h '-?')
  [ "${CONSOLE_LINE_END:-}" != crlf ] || words+=('/?')
  text_option "Usage: solvarin [--ansi] [--ascii] [--stdout] [--check | --help | --version]" "${words[@]}"
}
case_misspelt_options() {
  # A word that looks like an option but is none is a usage error: nothing is read
  # or written, not even the last caller's display file, and the usage goes to
  # standard error.
  local word tree_before
  typical_board node1/ node1/ node1
  printf 'OLD GREETING\r\n' >node1/SOLVARIN.BBS
  tree_before=$(tree_listing)
  for word in --CHECK -check --chek --check=1 -v --Help -version -- --ANSI -ansi --Stdout -ascii --asci; do
    on_typical_date 1 "$word"
    expect_status 2
    expect_bytes stdout ""
    [ "$(head -n 1 stderr | tr -d '\r')" = "solvarin: unknown option '$word'" ] ||
      fail "$word: standard error begins: $(head -n 1 stderr)"
  done
  [ "$(tree_listing)" = "$tree_before" ] || fail "the folder changed"
  expect_terminal_untouched --chek
}
case_version() {
  text_option "solvarin $SOLVARIN_VERSION"$'\n'"Copyright (C) 2026 The Solvarin Developers" --version -V
}
case_check_example_board() {
  # The check reports the count that a run then writes, and changes nothing.
  local tree_before count
  cp -R "$examples/board/." .
  tree_before=$(tree_listing)
  on_typical_date --check
  expect_status 0
  expect_console ""
  [ "$(tree_listing)" = "$tree_before" ] || fail "the folder changed"
  grep -q '^A run would write the display file\.' stdout || fail "no outcome line"
  count=$(sed -n 's/^Count: \([0-9]*\) days\r*$/\1/p' stdout)
  [ -n "$count" ] || fail "no count reported"
  grep -q "Congratulations, TEST CALLER!  You are $count days old today" stdout || fail "no greeting"
  on_typical_date
  grep -q "TEST CALLER!  You are $count days old today" node1/SOLVARIN.BBS ||
    fail "the run wrote another count than $count"
  rm node1/SOLVARIN.BBS
  expect_terminal_untouched --check
}
case_check_failure() {
  # A failing setup: the step, the path and the reason, then the run's console.
  local tree_before line
  config nowhere/ ./ >solvarin.cfg
  tree_before=$(tree_listing)
  on_typical_date --check
  expect_failure ""
  [ "$(tree_listing)" = "$tree_before" ] || fail "the folder changed"
  for line in "FAILED while reading the drop file." '  path as formed: "nowhere/TRIBBS.SYS"' \
    "  $unexpected_error" "A run would not write the display file."; do
    tr -d '\r' <stdout | grep -qxF -- "$line" || fail "no line: $line"
  done
  grep -q '^  reason: .' stdout || fail "no reason"
}
# check_agrees [COMMAND...]: the check, then a run, on the typical date, each started
# by COMMAND (prlimit, setpriv, timeout, unshare) under faketime, with their output
# on pipes, which no file-size limit reaches: the check's exit status must be the
# run's. The check's report is left in report, the run's output as run leaves it.
check_agrees() {
  needs_preload "it starts the check and the run itself under faketime, behind the command given"
  local checked
  "$FAKETIME_PROGRAM" "2000-01-01 12:00:00" "$@" "$program" --check 2>&1 | tr -d '\r' >report
  checked=${PIPESTATUS[0]}
  { "$FAKETIME_PROGRAM" "2000-01-01 12:00:00" "$@" "$program" 2>&1 >&3 3>&- | cat >stderr
    echo "${PIPESTATUS[0]}" >status; } 3>&1 | cat >stdout
  saw_dates 2000-01-01
  [ "$checked" = "$(cat status)" ] || fail "the check's exit status is $checked, a run's $(cat status)"
}
expect_report() {  # LINE...: the check's report holds each line
  local line
  for line in "$@"; do
    grep -qxF -- "$line" report || fail "the report has no line: $line"$'\n'"$(cat report)"
  done
}
greeting_bytes() { greeting "$typical_congratulation" | wc -c; }
case_check_display_fifo() {
  # A FIFO takes the greeting only while something reads it, which the check cannot
  # know: it promises nothing, and exits as the run does when nothing reads.
  needs_native "it starts the check and the run itself, behind timeout, on a FIFO"
  typical_board node1/ node1/ node1
  mkfifo node1/SOLVARIN.BBS
  check_agrees timeout 10
  expect_failure "$write_failure_console"
  expect_report '  matches on disk: "node1/SOLVARIN.BBS", a FIFO' \
    "A run would write the display file, if something has the FIFO open for reading then."
}
case_check_display_device() {
  # A display file linked to a device that fails writes: the check promises nothing.
  needs_native "it links the display file to the Linux device /dev/full"
  [ -e /dev/full ] || { echo "skipped: no /dev/full"; exit 77; }
  typical_board node1/ node1/ node1
  ln -s /dev/full node1/SOLVARIN.BBS
  check_agrees
  expect_failure "$write_failure_console"
  expect_report '  matches on disk: "node1/SOLVARIN.BBS", a link to "/dev/full", a device' \
    "A run would write the display file, if the device takes it."
}
case_check_dangling_display_link() {
  # A link to a missing file: a run creates that file, which fails when its folder
  # is missing too.
  needs_native "it starts the check and the run itself, on a Linux symbolic link"
  typical_board node1/ node1/ node1
  ln -s ../nowhere/GREETING.BBS node1/SOLVARIN.BBS
  check_agrees
  expect_failure "$write_failure_console"
  expect_report "FAILED while writing the display file." \
    '  found on disk: "node1/SOLVARIN.BBS", a link to "node1/../nowhere/GREETING.BBS", which is missing; a run fails to create it'
  mkdir nowhere
  check_agrees
  expect_normal_run nowhere/GREETING.BBS
  rm nowhere/GREETING.BBS
  expect_report "  the folder the link leads into: exists and can be written" "A run would write the display file."
}
case_check_file_size_limit() {
  # The greeting is written only where the file-size limit lets it grow that far.
  needs_native "it starts the program itself behind prlimit"
  command -v prlimit >/dev/null || { echo "skipped: no prlimit"; exit 77; }
  local size row limit status
  size=$(greeting_bytes)
  typical_board node1/ node1/ node1
  for row in "0 1" "$((size - 1)) 1" "$size 0"; do
    read -r limit status <<<"$row"
    rm -f node1/SOLVARIN.BBS
    check_agrees prlimit --fsize="$limit"
    expect_status "$status"
    if [ "$status" = 1 ]; then
      expect_report "  reason: File too large (the display file is $size bytes; the file-size limit of this process allows $limit)"
    else
      expect_report "A run would write the display file."
    fi
  done
}
case_check_full_file_system() {
  # The display folder on a file system with no room left, mounted for each program
  # alone.
  needs_native "it starts the program itself in a mount namespace of its own"
  [ "$(id -u)" = 0 ] && command -v unshare >/dev/null && unshare --mount true 2>/dev/null ||
    { echo "skipped: needs root and unshare --mount"; exit 77; }
  # With the last caller's display file there too: a run writes the new one beside
  # it before the old one's room is freed.
  local old
  typical_board node1/ out/ node1
  mkdir out
  for old in "" "the last caller's"; do
    check_agrees unshare --mount sh -c \
      'mount -t tmpfs -o size=16k tmpfs out && { [ -z "$1" ] || printf "OLD GREETING\r\n" >out/SOLVARIN.BBS; } &&
       { head -c 1M /dev/zero >out/fill; true; } 2>/dev/null && shift && exec "$@"' full "$old"
    expect_failure "$write_failure_console"
    expect_report "  reason: No space left on device (the display file is $(greeting_bytes) bytes; the free space on its file system allows 0)"
  done
}
case_check_unlisted_drop_folder() {
  # A drop folder that can be entered but not listed, checked as a user whom its mode
  # stops: the check says that it cannot be listed, which is why a run finds no drop
  # file there but under its exact name.
  needs_native "it starts the program itself as another user, with setpriv"
  [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null || { echo "skipped: needs root and setpriv"; exit 77; }
  chmod 0755 .
  typical_board node1/ node1/ node1
  chmod 0111 node1
  check_agrees setpriv --reuid=nobody --regid=nogroup --clear-groups
  expect_failure "$not_found_console"
  expect_report 'Checked as: "nobody"' \
    '  matches on disk: nothing under "TRIBBS.SYS"; its folder cannot be listed (Permission denied), so a run finds a name there only as written or upper-cased'
  ! grep -q "^Warning: checked as root" report || fail "the check as nobody warned of root"
  mv node1/tribbs.sys node1/TRIBBS.SYS
  chmod 0333 node1
  check_agrees setpriv --reuid=nobody --regid=nogroup --clear-groups
  expect_status 0
}
case_cursor_on_signal() {
  # Ended by SIGTERM while it waits on the keyboard, the program shows the cursor it
  # hid, then ends as the signal ends a process.
  needs_native "it starts the program itself on a terminal from script, and ends it with SIGTERM"
  command -v script >/dev/null || { echo "skipped: no script"; exit 77; }
  config KYBD: ./ >SOLVARIN.CFG
  # The terminal's input stays open, and empty, while the FIFO is held open here.
  mkfifo keys
  script -q -e -f -c "sh -c 'echo \$\$ >pid; exec $program'" typescript <keys >/dev/null &
  exec 4>keys
  for _ in $(seq 100); do
    [ -s pid ] && grep -q $'\e\\[?25l' typescript 2>/dev/null && break
    sleep 0.1
  done
  kill -TERM "$(cat pid)"
  wait $!
  ran $?
  exec 4>&-
  expect_status 143
  grep -q $'\e\\[?25l.*\e\\[?25h' <(tr -d '\n' <typescript) || fail "the cursor was not shown: $(od -c typescript)"
}
case_local_date_from_tz() {
  # The count runs to the local date: at noon UTC on 1 January 2000 it is already
  # 2 January fourteen hours east.
  needs_set_date
  typical_board node1/ node1/ node1
  TZ=UTC "$FAKETIME_PROGRAM" "2000-01-01 12:00:00" env TZ=Etc/GMT-14 ${SOLVARIN_CHECKER:-} ${SOLVARIN_EMULATOR:-} "$program" \
    >stdout 2>stderr
  ran $? 2000-01-01
  expect_status 0
  greeting "$(congratulation "TEST CALLER" " 10763 ")" | expect_file node1/SOLVARIN.BBS
}
# sysop_stream_fails STREAM HOW: the console and standard output are the sysop's:
# their failures (with_stream) do not stop the job.
sysop_stream_fails() {
  needs_native "its standard streams closed, full or broken would be the emulator's, not the program's"
  typical_board node1/ node1/ node1
  with_stream "$1" "$2"
  expect_status 0
  expect_greeting node1/SOLVARIN.BBS 1970-07-15
}
case_console_closed() { sysop_stream_fails 2 closed; }
case_console_full() { sysop_stream_fails 2 full; }
case_console_broken_pipe() { sysop_stream_fails 2 broken; }
case_output_closed() { sysop_stream_fails 1 closed; }
# screen_fails HOW: the display file on the screen device, standard output, which
# fails (with_stream): there a failing write is a device failure.
screen_fails() {
  needs_native "its standard output closed, full or broken would be the emulator's, not the program's"
  typical_board node1/ SCRN: node1
  with_stream 1 "$1"
  expect_failure "$write_failure_console"
}
case_screen_closed() { screen_fails closed; }
case_screen_full() { screen_fails full; }
case_screen_broken_pipe() { screen_fails broken; }
# faulted PATH-END CALL ERRNO CONSOLE: that call of that file fails, and the run
# ends with that console, writing no display file.
faulted() {
  needs_preload "it preloads the fault library into the program's C library calls"
  typical_board node1/ node1/ node1
  with_fault "$1" "$2" "$3" 0 on_typical_date
  expect_failure "$4"
  expect_no_display_file
}
case_fault_too_many_files() { faulted tribbs.sys open EMFILE "$read_failure_console"; }
case_fault_read_error() { faulted tribbs.sys read EIO "$read_failure_console"; }
case_fault_permission_denied() { faulted SOLVARIN.BBS open EACCES "$write_failure_console"; }
case_fault_read_only() { faulted SOLVARIN.BBS open EROFS "$write_failure_console"; }
# expect_only_files FOLDER NAME...: the folder holds those files and nothing else,
# no file a run began beside the display file among them.
expect_only_files() {
  local folder=$1 listed
  shift
  listed=$(ls -A "$folder" | sort | tr '\n' ' ')
  [ "$listed" = "$(printf '%s\n' "$@" | sort | tr '\n' ' ')" ] || fail "$folder holds: $listed"
}
case_fault_disk_fills() {
  # The disk fills after 40 bytes: the new greeting is not put in place, and the
  # last caller's stays whole, as a reader of it may see it at any moment.
  needs_preload "it preloads the fault library into the program's C library calls"
  # Both ways of writing beside it: into a file with no name, and under a name.
  local no_unnamed
  typical_board node1/ node1/ node1
  greeting "$(congratulation "LAST CALLER" " 10 ")" >node1/SOLVARIN.BBS
  for no_unnamed in 0 1; do
    FAULT_NO_UNNAMED=$no_unnamed with_fault SOLVARIN.BBS write ENOSPC 40 on_typical_date
    expect_failure "$write_failure_console"
    greeting "$(congratulation "LAST CALLER" " 10 ")" | expect_file node1/SOLVARIN.BBS
    expect_only_files node1 SOLVARIN.BBS tribbs.sys
  done
}
case_stopped_run_leaves_nothing() {
  # A run killed as it renames its file over the display file leaves that file
  # beside it; the check reports it, and the next run removes it, but never a file
  # that a live run holds. Both ways of writing beside it: with no name, and under one.
  needs_preload "it preloads the fault library, which kills the run as it renames its file"
  local no_unnamed holder
  typical_board node1/ node1/ node1
  for no_unnamed in 0 1; do
    FAULT_NO_UNNAMED=$no_unnamed with_fault SOLVARIN.BBS kill ENOSPC 0 on_today "$program" 2>/dev/null
    [ "$(cat status)" = 137 ] || fail "the run was not killed: status $(cat status)"
    [ -n "$(find node1 -name '.*.SOLVARIN.BBS')" ] || fail "the killed run left nothing to remove"
    on_typical_date --check
    grep -q '^Warning: "node1/.00.SOLVARIN.BBS" was left beside the display file by a run that was stopped' stdout ||
      fail "the check did not report the leftover: $(cat stdout)"
    # A live run's file, held by its lock, is never removed.
    perl -e 'use Fcntl ":flock"; open my $h, ">>", $ARGV[0] or die; flock $h, LOCK_EX or die;
             open my $ready, ">", "held" or die; close $ready; sleep 30' node1/.01.SOLVARIN.BBS &
    holder=$!
    while [ ! -e held ]; do sleep 0.01; done
    rm held
    FAULT_NO_UNNAMED=$no_unnamed on_typical_date
    expect_normal_run node1/SOLVARIN.BBS
    expect_only_files node1 SOLVARIN.BBS tribbs.sys .01.SOLVARIN.BBS
    kill "$holder"
    wait "$holder" 2>/dev/null
    on_typical_date
    expect_only_files node1 SOLVARIN.BBS tribbs.sys
  done
}
case_hard_linked_display_file() {
  # A display file with a second name is written in place, so both names show the
  # new greeting; under a file-size limit that it would pass, neither changes.
  needs_native "it starts the program itself behind prlimit"
  command -v prlimit >/dev/null || { echo "skipped: no prlimit"; exit 77; }
  typical_board node1/ node1/ node1
  mkdir other
  greeting "$(congratulation "LAST CALLER WITH A LONGER NAME" " 10 ")" >node1/SOLVARIN.BBS
  ln node1/SOLVARIN.BBS other/LINKED.BBS
  cp node1/SOLVARIN.BBS before
  run_behind prlimit --fsize=100
  expect_failure "$write_failure_console"
  expect_file node1/SOLVARIN.BBS <before
  expect_file other/LINKED.BBS <before
  on_typical_date
  expect_normal_run node1/SOLVARIN.BBS
  expect_greeting other/LINKED.BBS 1970-07-15
  [ "$(stat -c %h node1/SOLVARIN.BBS)" = 2 ] || fail "the second name was cut off"
}
case_check_drop_file_age() {
  # A drop file from before yesterday or after today is likely another caller's.
  needs_set_date
  local row written warned
  typical_board node1/ node1/ node1
  for row in "1999-12-31_00:00 no" "1999-12-30_23:59 yes" "2000-01-02_00:00 yes" "2000-01-01_11:00 no"; do
    read -r written warned <<<"$row"
    touch -d "${written/_/ }" node1/tribbs.sys
    on_typical_date --check
    if [ "$warned" = yes ]; then
      grep -q "^Warning: the drop file a run reads was written ${written/_/ }:00, " stdout ||
        fail "$written: no warning: $(cat stdout)"
    elif grep -q "^Warning: the drop file a run reads" stdout; then
      fail "$written: warned: $(grep '^Warning' stdout)"
    fi
  done
}
case_board_fixtures() {
  # The live boards' drop files (tests/boards/boards.txt), each alone in a node
  # folder under the name its board gives it, written that morning: a run counts it
  # or rejects it as its row says, and the check ends as the run did and warns of
  # what the row names, and of nothing else (but of running as root).
  needs_set_date
  local fixture installed today count warning row ran warnings
  while read -r fixture installed today count warning <&3; do
    case $fixture in '' | '#'*) continue ;; esac
    row="boards.txt, $fixture"
    rm -rf node1
    mkdir node1
    config node1/ node1/ >solvarin.cfg
    cp "$here/boards/$fixture" "node1/$installed"
    touch -d "$today 10:00" "node1/$installed"
    run "$today"
    ran=$(cat status)
    if [ "$count" = rejected ]; then
      [ "$ran" = 1 ] || fail "$row: exit status $ran, not 1"
      cmp -s stderr <(console_text "$rejected_console") || fail "$row: console $(cat -v stderr)"
      [ -z "$(find node1 -iname solvarin.bbs)" ] || fail "$row: a display file for a rejected drop file"
    else
      [ "$ran" = 0 ] || fail "$row: exit status $ran, not 0"
      grep -qF "!  You are $count days old today."$'\r' node1/SOLVARIN.BBS ||
        fail "$row: not $count days: $(sed -n 3p node1/SOLVARIN.BBS 2>&1 | cat -v)"
    fi
    run "$today" --check
    [ "$(cat status)" = "$ran" ] || fail "$row: the check's exit status is $(cat status), a run's $ran"
    warnings=$(tr -d '\r' <stdout | grep '^Warning: ' | grep -v '^Warning: checked as root')
    if [ "$warning" = - ]; then
      [ -z "$warnings" ] || fail "$row: warned of what its row does not name: $warnings"
    else
      grep -qF -- "$warning" <<<"$warnings" || fail "$row: no warning containing \"$warning\": $(cat stdout)"
    fi
  done 3<"$here/boards/boards.txt"
}
case_file_size_limit() {
  # A file-size limit fails the write as a full disk: no part of a greeting is left.
  needs_native "it starts the program itself behind prlimit"
  command -v prlimit >/dev/null || { echo "skipped: no prlimit"; exit 77; }
  typical_board node1/ node1/ node1
  run_behind prlimit --fsize=64
  expect_failure "$write_failure_console"
  expect_only_files node1 tribbs.sys
}
case_readers_never_see_a_partial_file() {
  # Four nodes write one output folder 600 times each while a reader, with no
  # tracing to slow it, reads the file as fast as it can: every read is one whole
  # greeting, never an empty or a partial one. A file being renamed over by another
  # node is being replaced, not shared, and must never be written in place.
  needs_preload "it starts 2,400 runs of the program itself under faketime"
  local i nodes=4
  mkdir shared
  for i in $(seq "$nodes"); do
    mkdir "node$i"
    config ./ ../shared/ >"node$i/SOLVARIN.CFG"
    drop_file "CALLER $i" 07/15/70 >"node$i/TRIBBS.SYS"
    greeting "$(congratulation "CALLER $i" " 10762 ")" >"whole$i"
  done
  (cd node1 && "$FAKETIME_PROGRAM" "2000-01-01 12:00:00" "$program" 2>/dev/null)
  local writers=()
  for i in $(seq "$nodes"); do
    (cd "node$i" && for _ in $(seq 600); do "$FAKETIME_PROGRAM" "2000-01-01 12:00:00" "$program" 2>/dev/null || echo x; done >runs) &
    writers+=($!)
  done
  # Reads until the writers are done; prints how many reads, and how many were bad.
  perl -e 'my %whole; for my $f (@ARGV) { local $/; open my $h, "<", $f or die; $whole{<$h>} = 1; }
           my ($reads, $bad) = (0, 0);
           until (-e "done") {
             open my $h, "<", "shared/SOLVARIN.BBS" or next; local $/; my $seen = <$h>; close $h;
             $reads++; $bad++ unless defined $seen and $whole{$seen};
           }
           print "$reads $bad\n";' whole* >reader &
  local reader=$!
  wait "${writers[@]}"
  touch done
  wait "$reader"
  local reads bad
  read -r reads bad <reader
  echo "$reads reads, $bad of them not one whole greeting"
  [ "$reads" -gt 1000 ] || fail "only $reads reads: the reader did not overlap the writers"
  [ "$bad" = 0 ] || fail "$bad of $reads reads saw no whole greeting"
  for i in $(seq "$nodes"); do
    [ ! -s "node$i/runs" ] || fail "node $i: $(wc -l <"node$i/runs") runs failed"
  done
  expect_only_files shared SOLVARIN.BBS
}
case_file_where_directory_named() {
  typical_board node1/ node1/ node1
  config node1/tribbs.sys/ node1/ >solvarin.cfg
  on_typical_date
  expect_failure "$read_failure_console"
}
case_nul_in_paths() {
  # A path is never cut at a NUL byte: the drop file named as the output directory
  # stays as it was.
  local item
  typical_board node1/ node1/ node1
  cp node1/tribbs.sys before.sys
  for item in drop output; do
    if [ "$item" = drop ]; then
      printf 'Board\r\nSysop\r\nnode1/\0/\r\nnode1/\r\n' >solvarin.cfg
    else
      printf 'Board\r\nSysop\r\nnode1/\r\nnode1/tribbs.sys\0/\r\n' >solvarin.cfg
    fi
    on_typical_date
    if [ "$item" = drop ]; then
      expect_failure "$read_failure_console"
    else
      expect_failure "$write_failure_console"
    fi
    cmp -s before.sys node1/tribbs.sys || fail "$item: the drop file was changed"
    [ "$(ls node1)" = tribbs.sys ] || fail "$item: node1 holds $(ls node1)"
  done
}
case_name_too_long() {
  needs_native "it rests on the Linux system's own limit on a name's length"
  typical_board node1/ node1/ node1
  config "$(head -c 300 /dev/zero | tr '\0' n)/" node1/ >solvarin.cfg
  on_typical_date
  expect_failure "$read_failure_console"
}
case_missing_printer() {
  needs_native "it rests on the Linux system's own printer devices"
  [ ! -e /dev/lp0 ] || { echo "skipped: this machine has /dev/lp0"; exit 77; }
  typical_board node1/ LPT1: node1
  on_typical_date
  expect_failure "$write_failure_console"
}
case_unlisted_folders() {
  # Folders that can be entered but not listed, run as a user whom their modes stop:
  # the display file is created in a write-only output folder, and a drop file that
  # is not under its exact name in a folder that cannot be listed is missing.
  needs_preload "it starts the program itself under faketime as another user, with setpriv"
  [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null || { echo "skipped: needs root and setpriv"; exit 77; }
  # A copy of the program in the test's own folder: the build's may lie in a folder
  # that only its owner may enter.
  cp "$program" ./solvarin-copy
  as_nobody() {
    setpriv --reuid=nobody --regid=nogroup --clear-groups "$FAKETIME_PROGRAM" "2000-01-01 12:00:00" \
      ./solvarin-copy >stdout 2>stderr
    ran $? 2000-01-01
  }
  chmod 0755 .
  typical_board node1/ out/ node1
  mkdir out
  mv node1/tribbs.sys node1/TRIBBS.SYS
  chmod 0711 node1
  chmod 0733 out
  as_nobody
  expect_normal_run out/SOLVARIN.BBS
  # Only the exact name can be found there.
  mv node1/TRIBBS.SYS node1/tribbs.sys
  as_nobody
  expect_failure "$not_found_console"
}
case_fifo_files() {
  # A FIFO as each file never holds the run in open: with no writer it reads as
  # empty, with no reader it cannot be opened for writing; with a reader it takes
  # the greeting as a device would.
  needs_native "it starts the program itself, behind timeout, on FIFOs"
  typical_board node1/ node1/ node1
  mv solvarin.cfg board.cfg
  mkfifo SOLVARIN.CFG
  run_behind timeout 10
  expect_failure "$read_failure_console"
  rm SOLVARIN.CFG
  mv board.cfg SOLVARIN.CFG
  mv node1/tribbs.sys drop.sys
  mkfifo node1/TRIBBS.SYS
  run_behind timeout 10
  expect_failure "$read_failure_console"
  rm node1/TRIBBS.SYS
  mv drop.sys node1/TRIBBS.SYS
  mkfifo node1/SOLVARIN.BBS
  run_behind timeout 10
  expect_failure "$write_failure_console"
  # Held open for reading and writing, the FIFO has a reader throughout.
  exec 3<>node1/SOLVARIN.BBS
  run_behind timeout 10
  expect_status 0
  timeout 10 head -c "$(greeting_bytes)" <&3 >got
  exec 3>&-
  expect_greeting got 1970-07-15
}
case_drop_file_is_directory() {
  mkdir -p node1/tribbs.sys
  config node1/ node1/ >solvarin.cfg
  on_typical_date
  expect_failure "$read_failure_console"
}
case_small_stack() {
  needs_native "it starts the program itself with a stack limit of 64 KiB, which an emulator would meet first"
  typical_board node1/ node1/ node1
  run_behind bash -c 'ulimit -s 64 && exec "$@"' small_stack
  expect_normal_run node1/SOLVARIN.BBS
}
case_out_of_memory() {
  # Each allocation of a run fails in turn, alone or with every one after it: every
  # run still ends with its message, or, where the run can do without what failed,
  # with the greeting. Memory that is gone from the first allocation on is left out:
  # that one is the C++ runtime's reserve for reporting a failure at all.
  needs_preload "it preloads a library that fails the program's allocations"
  [ -z "${ASAN_OPTIONS:-}" ] || { echo "skipped: the sanitizer allocates for itself"; exit 77; }
  local allocations setting argument n ended
  typical_board node1/ node1/ node1
  LD_PRELOAD=$ALLOC_LIBRARY ALLOC_COUNT_TO=count "$program" >stdout 2>stderr
  allocations=$(cat count)
  echo "a run makes $allocations allocations"
  [ "$allocations" -gt 1 ] || fail "$allocations allocations were counted"
  # Boards pass node numbers, which the run must take without allocating.
  for setting in ALLOC_FAIL_AT ALLOC_FAIL_FROM ALLOC_FAIL_AT:1 ALLOC_FAIL_FROM:1; do
    argument=()
    case "$setting" in *:1) setting=${setting%:1}; argument=(1) ;; esac
    for ((n = 1; n <= allocations; n++)); do
      [ "$setting:$n" != ALLOC_FAIL_FROM:1 ] || continue
      rm -f node1/SOLVARIN.BBS
      on_today env LD_PRELOAD="$ALLOC_LIBRARY" "$setting=$n" "$program" "${argument[@]}" >stdout 2>stderr
      ended=$(cat status)
      if [ "$ended" = 0 ] && console_shows $'\n'; then
        expect_greeting node1/SOLVARIN.BBS 1970-07-15
      elif [ "$ended" = 1 ] && console_shows "$read_failure_console" "$write_failure_console"; then
        :
      else
        fail "$setting=$n: exit status $ended, console: $(od -c stderr)"
      fi
    done
  done
}
case_gigabyte_of_spaces() {
  # Read to its end, in bounded memory: no item in it.
  needs_native "it measures the process's peak memory, which under an emulator is the emulator's"
  big_drop_file spaces
  run_in_bounded_memory
  expect_failure "$read_failure_console"
}
case_gigabyte_line() {
  # Eleven items of 255 characters are read from the line; none is a date.
  needs_native "it measures the process's peak memory, which under an emulator is the emulator's"
  big_drop_file line
  run_in_bounded_memory
  expect_failure "$rejected_console"
}
case_node_wrapper() {
  # The shipped per-node wrapper on a two-node board, run as the manual says, with
  # the board's display step: node 2's caller is greeted, then a rejected drop file
  # on node 1 after a good one leaves no greeting for the board to show.
  needs_preload "it runs the shipped solvnode.sh, which starts the program itself"
  mkdir -p door bbs/node1 bbs/node2
  cp "$program" door/solvarin
  cp "$here/../dist/solvnode.sh" door/
  show() {  # NODE: the wrapper, then the display step
    "$FAKETIME_PROGRAM" "2000-01-01 12:00:00" door/solvnode.sh "$1" "$work/bbs/node$1" 2>stderr
    ran $? 2000-01-01
    rm -f "shown$1"
    if [ "$(cat status)" = 0 ]; then cp "door/node$1/SOLVARIN.BBS" "shown$1"; fi
  }
  drop_file "TEST CALLER" 07/15/70 >bbs/node1/TRIBBS.SYS
  drop_file "TEST CALLER" 07/15/70 "Springfield, IL" >bbs/node2/TRIBBS.SYS
  show 1
  expect_status 0
  expect_greeting shown1 1970-07-15
  show 2
  expect_status 0
  expect_greeting shown2 1970-07-15
  drop_file "OTHER CALLER" 7/15/70 >bbs/node1/TRIBBS.SYS
  show 1
  expect_failure "${rejected_console}solvnode.sh: node 1: no greeting for this caller (exit status 1); solvnode.sh --check 1 DROP-DIRECTORY tells why"$'\n'
  [ ! -e shown1 ] || fail "the board was given a display file after a failed run"
  [ -z "$(find door/node1 -iname solvarin.bbs)" ] || fail "the last caller's greeting was left in door/node1"
  expect_greeting door/node2/SOLVARIN.BBS 1970-07-15
}
case_node_wrapper_stdout() {
  # The wrapper passes the formats on. With --stdout, started on a terminal as a
  # board that joins the door's streams to the caller starts it, the caller gets the
  # greeting and nothing else; the program's console and the wrapper's own line go
  # to the node's solvarin.log, with the failed run's date, time and exit status. A
  # failed run leaves no display file of any form, and every run removes the last
  # caller's first.
  needs_preload "it runs the shipped solvnode.sh, which starts the program itself"
  needs_script
  mkdir -p door bbs/node1
  cp "$program" door/solvarin
  cp "$here/../dist/solvnode.sh" door/
  drop_file "TEST CALLER" 07/15/70 >bbs/node1/TRIBBS.SYS
  on_a_terminal door/solvnode.sh --stdout --ansi 1 "$work/bbs/node1"
  expect_status 0
  expect_form terminal caller 1970-07-15
  expect_form ansi door/node1/SOLVARIN.ANS 1970-07-15
  # A good run logs nothing, and keeps no empty log.
  expect_only_files door/node1 SOLVARIN.BBS SOLVARIN.ANS solvarin.cfg
  drop_file "OTHER CALLER" 7/15/70 >bbs/node1/TRIBBS.SYS
  on_a_terminal door/solvnode.sh --ascii --stdout 1 "$work/bbs/node1"
  expect_status 1
  expect_bytes caller ""
  expect_only_files door/node1 solvarin.cfg solvarin.log
  grep -qxF "$drop_file_rejected" door/node1/solvarin.log &&
    grep -qx "2000-01-01 12:00:[0-9][0-9] solvnode.sh: node 1: no greeting for this caller (exit status 1); .*" \
      door/node1/solvarin.log || fail "the log holds: $(cat door/node1/solvarin.log)"
  drop_file "TEST CALLER" 07/15/70 >bbs/node1/TRIBBS.SYS
  "$FAKETIME_PROGRAM" "2000-01-01 12:00:00" door/solvnode.sh --ansi --ascii 1 bbs/node1 >stdout 2>stderr
  ran $? 2000-01-01
  expect_normal_run door/node1/SOLVARIN.BBS
  "$FAKETIME_PROGRAM" "2000-01-01 12:00:00" door/solvnode.sh 1 bbs/node1 >stdout 2>stderr
  ran $? 2000-01-01
  expect_normal_run door/node1/SOLVARIN.BBS
  expect_only_files door/node1 SOLVARIN.BBS solvarin.cfg solvarin.log
}

case_node_wrapper_check() {
  # The wrapper's check looks at the setup the board will run and writes nothing; a
  # drop folder given relative to where the wrapper starts is found from there; its
  # own failures name the node and the cause in one line.
  needs_preload "it runs the shipped solvnode.sh, which starts the program itself"
  mkdir -p door bbs/node1
  cp "$program" door/solvarin
  cp "$here/../dist/solvnode.sh" door/
  drop_file "TEST CALLER" 07/15/70 >bbs/node1/TRIBBS.SYS
  local tree_before
  tree_before=$(tree_listing)
  "$FAKETIME_PROGRAM" "2000-01-01 12:00:00" door/solvnode.sh --check 1 bbs/node1 >stdout 2>stderr
  ran $? 2000-01-01
  expect_status 0
  [ "$(tree_listing)" = "$tree_before" ] || fail "the check changed the board's folders"
  grep -qx "Item 3 (drop-file folder): \"$work/bbs/node1/\"" stdout || fail "the relative drop folder: $(cat stdout)"
  grep -qx "A run would write the display file." stdout || fail "no verdict: $(cat stdout)"
  expect_console "solvnode.sh: node 1: $work/door/node1 does not exist yet; a run creates it in $work/door"$'\n'
  # The formats, in any order beside --check, are the check's too.
  "$FAKETIME_PROGRAM" "2000-01-01 12:00:00" door/solvnode.sh --stdout --check --ascii 1 bbs/node1 >stdout 2>stderr
  ran $? 2000-01-01
  expect_status 0
  [ "$(tree_listing)" = "$tree_before" ] || fail "the check changed the board's folders"
  grep -qx "Display file: \"$work/door/SOLVARIN.ASC\"" stdout && grep -q "^Standard output: " stdout ||
    fail "the check of the formats: $(cat stdout)"

  "$FAKETIME_PROGRAM" "2000-01-01 12:00:00" door/solvnode.sh 1 bbs/node1 >stdout 2>stderr
  ran $? 2000-01-01
  expect_normal_run door/node1/SOLVARIN.BBS
  drop_file "OTHER CALLER" 7/15/70 >bbs/node1/TRIBBS.SYS
  door/solvnode.sh --check 1 bbs/node1 >stdout 2>stderr
  ran $? 2000-01-01
  expect_status 1
  grep -q "^FAILED while reading the drop file" stdout || fail "the check missed the rejection: $(cat stdout)"
  [ -f door/node1/SOLVARIN.BBS ] || fail "the check removed the node's display file"

  door/solvnode.sh 2 bbs/node2 >stdout 2>stderr
  ran $? 2000-01-01
  expect_failure "solvnode.sh: node 2: no drop-file directory $work/bbs/node2/"$'\n'
}

case_newer_door_file() {
  # A board that runs several doors leaves another door's drop file behind: the one
  # written later is this caller's, DOOR.SYS only when more than 2 seconds later.
  mkdir -p node1
  config node1/ node1/ >solvarin.cfg
  drop_file "OLD CALLER" 07/15/70 >node1/TRIBBS.SYS
  crlf COM1: 38400 8 1 38400 Y Y Y Y "DOOR CALLER" "Lewisville, Tx." 214 214 SECRET 110 1456 12/20/99 \
    7560 126 GR 23 Y 1,2,3 7 01/01/01 1 Z 0 0 0 999999 07-15-70 >node1/DOOR.SYS
  # The times are compared as finely as the file system keeps them: 2.5 s later
  # is later within one second's count and across a second's end alike.
  local row tribbs door caller
  for row in "00.0 03.0 DOOR" "00.0 02.0 OLD" "01.0 00.0 OLD" "00.1 02.6 DOOR" "00.7 03.2 DOOR" "00.9 02.8 OLD"; do
    read -r tribbs door caller <<<"$row"
    touch -d "2000-01-01 10:00:$tribbs" node1/TRIBBS.SYS
    touch -d "2000-01-01 10:00:$door" node1/DOOR.SYS
    on_typical_date
    expect_status 0
    expect_greeting node1/SOLVARIN.BBS 1970-07-15 "$caller CALLER"
  done
}

# The Windows layer under load
needs_wine() {
  case ${SOLVARIN_EMULATOR:-} in wine*) ;; *) skip "a case of the Windows layer: it runs under Wine" ;; esac
}
# wine_run [ARGS...]: the Windows program in the working folder on today's date.
wine_run() { on_today $SOLVARIN_EMULATOR "$program" "$@" >stdout 2>stderr; }
case_wine_node_wrapper() {
  # SOLVNODE.BAT passes the formats on; with --stdout the greeting is all that goes
  # to standard output and nothing goes to standard error: the program's console and
  # the batch file's own line go to the node's SOLVARIN.LOG. A failed run leaves no
  # display file of any form.
  needs_wine
  local drop="Z:${work//\//\\}\\bbs\\node1"
  mkdir -p door bbs/node1
  cp "$program" door/solvarin.exe
  sed 's/$/\r/' "$here/../dist/SOLVNODE.BAT" >door/SOLVNODE.BAT
  wine_node() { on_today $SOLVARIN_EMULATOR cmd /c 'door\SOLVNODE.BAT' "$@" >stdout 2>stderr; }
  drop_file "TEST CALLER" 07/15/70 >bbs/node1/TRIBBS.SYS
  wine_node --stdout --ansi 1 "$drop"
  expect_status 0
  expect_console ""
  expect_form ansi stdout 1970-07-15
  expect_form ansi door/NODE1/SOLVARIN.ANS 1970-07-15
  expect_greeting door/NODE1/SOLVARIN.BBS 1970-07-15
  drop_file "OTHER CALLER" 7/15/70 >bbs/node1/TRIBBS.SYS
  wine_node --ascii --stdout 1 "$drop"
  expect_status 1
  expect_console ""
  expect_bytes stdout ""
  expect_only_files door/NODE1 SOLVARIN.CFG SOLVARIN.LOG
  tr -d '\r' <door/NODE1/SOLVARIN.LOG >log
  grep -qxF "$drop_file_rejected" log &&
    grep -q " SOLVNODE: node 1: no greeting for this caller (errorlevel 1); SOLVNODE --check 1 tells why$" log ||
    fail "the log holds: $(cat log)"
}
case_wine_display_file_as_the_sysop_set_it() {
  # What the sysop made of the display file stays: a mode that keeps others out, a
  # symbolic link into the board's text folder, a second hard link; the file they
  # lead to holds the new greeting.
  needs_wine
  local row
  for row in mode symlink hardlink; do
    rm -rf node1 text
    typical_board node1/ node1/ node1
    mkdir text
    head -c 5000 /dev/zero >text/GREETING.BBS
    case $row in
      mode) mv text/GREETING.BBS node1/SOLVARIN.BBS && chmod 640 node1/SOLVARIN.BBS ;;
      symlink) ln -s ../text/GREETING.BBS node1/SOLVARIN.BBS ;;
      hardlink) ln text/GREETING.BBS node1/SOLVARIN.BBS ;;
    esac
    wine_run
    expect_normal_run node1/SOLVARIN.BBS
    case $row in
      mode) [ "$(stat -c %a node1/SOLVARIN.BBS)" = 640 ] || fail "mode: $(stat -c %a node1/SOLVARIN.BBS)" ;;
      symlink) [ -L node1/SOLVARIN.BBS ] || fail "symlink: the link was replaced" ;;
      hardlink) [ "$(stat -c %h text/GREETING.BBS)" = 2 ] || fail "hardlink: the names were parted" ;;
    esac
    [ "$row" = mode ] || expect_greeting text/GREETING.BBS 1970-07-15
    expect_only_files node1 SOLVARIN.BBS tribbs.sys
  done
}
case_wine_full_disk_as_the_run_writes() {
  # The display folder on a full file system, with the last caller's file there: a
  # run that writes its file beside the old one first has no room (the old file
  # keeps its own until the move) and leaves the old one; one that writes a
  # hard-linked file in place has the room the emptied file gives back. The check
  # says the same in each case.
  needs_wine
  [ "$(id -u)" = 0 ] || { echo "skipped: needs root to mount a small file system"; exit 77; }
  mkdir out
  mount -t tmpfs -o size=64k tmpfs out 2>/dev/null || { echo "skipped: cannot mount a tmpfs"; exit 77; }
  trap 'umount -l "$work/out"; rm -rf "$work" "$failures"' EXIT
  typical_board node1/ out/ node1
  local row checked
  for row in replaced in-place; do
    rm -f out/*
    head -c 8192 /dev/zero >out/SOLVARIN.BBS
    [ "$row" = replaced ] || ln out/SOLVARIN.BBS out/LINKED.BBS
    { head -c 1M /dev/zero >out/fill; } 2>/dev/null
    $SOLVARIN_EMULATOR "$program" --check >report 2>&1
    checked=$?
    wine_run
    if [ "$row" = replaced ]; then
      expect_failure "$write_failure_console"
      head -c 8192 /dev/zero | expect_file out/SOLVARIN.BBS
      expect_only_files out SOLVARIN.BBS fill
    else
      expect_normal_run out/SOLVARIN.BBS
      expect_greeting out/LINKED.BBS 1970-07-15
    fi
    [ "$checked" = "$(cat status)" ] || fail "$row: the check's exit status is $checked, a run's $(cat status)"
  done
}
case_wine_writers_and_a_reader() {
  # Three nodes write one output folder, run after run, while a reader reads the
  # file over and over: every run succeeds and every read is one whole greeting.
  needs_wine
  local i reads=0 bad=0 seen today whole=()
  today=$(date +%F)
  mkdir shared
  for i in 1 2 3; do
    mkdir "node$i"
    config ./ ../shared/ >"node$i/SOLVARIN.CFG"
    drop_file "CALLER $i" 07/15/70 >"node$i/TRIBBS.SYS"
    whole+=("$(greeting "$(congratulation "CALLER $i" " $(days_from 1970-07-15 "$today") ")" | od -An -c | tr -d ' \n')")
  done
  (cd node1 && $SOLVARIN_EMULATOR "$program" 2>/dev/null)
  for i in 1 2 3; do
    (cd "node$i" && for _ in $(seq 40); do $SOLVARIN_EMULATOR "$program" 2>/dev/null || echo x; done >runs) &
  done
  while [ -n "$(jobs -r)" ]; do
    seen=$(od -An -c shared/SOLVARIN.BBS | tr -d ' \n')
    reads=$((reads + 1))
    [ "$seen" = "${whole[0]}" ] || [ "$seen" = "${whole[1]}" ] || [ "$seen" = "${whole[2]}" ] || bad=$((bad + 1))
  done
  wait
  echo "$reads reads, $bad of them not one whole greeting"
  [ "$today" != "$(date +%F)" ] || [ "$bad" = 0 ] || fail "$bad of $reads reads saw no whole greeting"
  [ ! -s node1/runs ] && [ ! -s node2/runs ] && [ ! -s node3/runs ] ||
    fail "runs failed: $(cat node*/runs | wc -l)"
  expect_only_files shared SOLVARIN.BBS
}

if [ "${1:-}" = --list ]; then
  declare -F | sed -n 's/^declare -f case_//p'
  exit 0
fi
if [ $# -ne 2 ]; then
  echo "usage: cli_test.sh PROGRAM CASE | cli_test.sh --list" >&2
  exit 2
fi
readonly program=$1 case_name=$2
if ! declare -F "case_$case_name" >/dev/null; then
  echo "cli_test.sh: no such case: $case_name (cli_test.sh --list names the cases)" >&2
  exit 2
fi
work=$(mktemp -d)
failures=$(mktemp)
readonly work failures
trap 'rm -rf "$work" "$failures"' EXIT
cd "$work" || exit 1
"case_$case_name"
[ ! -s "$failures" ]
