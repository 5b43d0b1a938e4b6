#!/usr/bin/env bash
# Runs the DOS programs under DOSBox on board folders and checks, byte for byte,
# what they leave on the screen (the console is written through the BIOS, so
# RUN.COM copies the screen), their errorlevel and the files they write: the
# door SOLVARIN.COM, and the setup check SOLVCHK.COM, which lies beside it in
# C:\, as the archive puts them in one folder. Every case runs in one DOSBox
# start, on 1 January 2000.
#
#   dos_test.sh SOLVARIN.COM SOLVCHK.COM [CASE...]   the cases named, or every case
#   dos_test.sh --list                               the cases, one a line
#
# A case is a function case_NAME BOARD EXPECT DOS-FOLDER: it builds its board in
# BOARD, the host folder that is DOS-FOLDER (C:\NAME) in DOSBox, and writes into
# EXPECT how the run there must go (run_with, expect_*). A case of several runs
# gives each a folder of its own in both (sub_run). After DOSBox has run them all,
# each run's RESULT.TXT (see harness.S) and its folder are checked: besides the
# files a case expects, the run must leave every file as it was and add none.
# Cases DOSBox cannot stage are reported as skipped, with the reason.
# Exits 1 when a check failed.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/dos_lib.sh"
examples=$here/../../examples
readonly typical_date=2000-01-01

# The cases in the order they run, each with its folder on C:. The keyboard cases
# run last: a program that waited on the keyboard would hold up the cases after them.
readonly cases=(
  typical:TYPICAL example_board:EXAMPLE door_board:DOORBRD door_file_dashes:DOORDASH
  lower_case_names:LOWER working_folder:WORKING lf_config:LFCFG lf_drop_file:LFDROP
  ctrl_z_ends_files:CTRLZ name_as_written:NAME birth_years:YEARS forward_slashes:SLASHES
  long_paths:LONGPATH long_config_lines:LONGLINE ignores_arguments:ARGS overwrites_display_file:OVERWR
  display_formats:FORMATS misspelt_options:MISSPELT
  missing_config:NOCFG missing_drop_file:NODROP neither_drop_file:NEITHER
  missing_drop_dir:NODROPD missing_output_dir:NOOUTD too_few_items:FEWITEMS
  rejected_drop_files:REJECT big_drop_files:BIGDROP paths_too_long:TOOLONG nul_in_paths:NUL
  directory_as_file:DIRFILE devices:DEVICES device_misuse:DEVMIS screen_device:SCREEN
  help:HELP version:VERSION check_option:CHECK names_dos_would_cut:CUT injected_faults:FAULTS
  other_printers:PRINTERS fifty_rows:ROWS50 keyboard_device:KEYBOARD keyboard_without_keys:NOKEYS
)
readonly skipped=(
  "read_only_files:DOSBox ignores the read-only attribute (it takes setting it, and reports and enforces nothing)"
  "console_redirected:the console goes through the BIOS, and DOSBox's shell cannot redirect standard error (handle 2)"
  "standard_output_closed:DOSBox's shell can neither close standard output nor make it fail"
  "disk_full:DOSBox reports a mounted folder's free space (-freesize) but never fails a write for want of room (injected_faults makes a short write)"
  "out_of_memory:RUN.COM gives the program all the memory DOS has free; its allocations cannot be failed from outside"
  "shared_output_folder:DOS runs one program at a time, so no two nodes write at once"
  "stale_lower_case_files:DOS names ignore case, so no folder holds both TRIBBS.SYS and tribbs.sys"
  "linked_display_file:DOS has no symbolic links"
  "fifo_files:DOS has no FIFOs"
  "unlisted_folders:DOS folders have no permissions"
  "local_date_from_tz:DOS keeps local time only, which DOSBox takes from the host's time zone"
  "node_wrapper:SOLVNODE.BAT is a batch file for cmd.exe, not for DOS's shell"
)

# --- How a case says what its run must do -------------------------------------

# sub_run BOARD EXPECT NAME [ABOUT]: the folders of one run of several.
sub_run() {
  mkdir -p "$1/$3" "$2/$3"
  [ -z "${4:-}" ] || echo "$4" >"$2/$3/about"
}
# run_with EXPECT [ARGUMENTS [REDIRECTION [OPTIONS [PROGRAM]]]]: the folder is
# run, with that command tail, the shell's redirection of RUN.COM's standard
# streams, and RUN.COM's options (a fault to inject, 50 rows: harness.S); the
# program is C:\SOLVARIN.COM unless PROGRAM names another below C:.
run_with() { printf '%s\n' "${2:-}" "${3:-}" "${4:-}" "${5:-}" >"$1/run"; }
expect_level() { echo "$2" >"$1/level"; }
# expect_console EXPECT LINE...: the screen as cleared and then written with the
# lines, each ending in a line end, and the cursor after them.
expect_console() {
  local expect=$1
  shift
  screen_of "$@" >"$expect/screen"
  echo "$# 0" >"$expect/cursor"
}
expect_screen_untouched() {
  untouched_screen >"$1/screen"
  echo "0 0" >"$1/cursor"
}
# expect_screen_written EXPECT LINE...: the screen not cleared, the lines written
# over its first rows (as DOS writes standard error, on the screen), and the
# cursor after them.
expect_screen_written() {
  local expect=$1 line
  shift
  {
    for line in "$@"; do
      printf '%s' "$line"
      printf '%*s\n' $((80 - ${#line})) '' | tr ' ' '~'
    done
    untouched_screen | tail -n +$(($# + 1))
  } >"$expect/screen"
  echo "$# 0" >"$expect/cursor"
}
# expect_gone EXPECT PATH: the run removes PATH (which a file of another name
# replaces).
expect_gone() { echo "$2" >>"$1/gone"; }
# expect_file EXPECT PATH: the run leaves PATH (below the run's folder) holding
# the bytes on standard input.
expect_file() {
  mkdir -p "$(dirname "$1/files/$2")"
  cat >"$1/files/$2"
}
# expect_text EXPECT FILE LINE...: FILE begins with the lines, and every line of
# it ends in CR LF.
expect_text() {
  local expect=$1 file=$2
  shift 2
  mkdir -p "$expect/text"
  crlf "$@" >"$expect/text/$file"
}
# expect_normal_run EXPECT DISPLAY-FILE [CONGRATULATION]: errorlevel 0, the empty
# console line, the greeting (of the typical caller) in the display file.
expect_normal_run() {
  expect_level "$1" 0
  expect_console "$1" ""
  greeting "${3:-$typical_congratulation}" | expect_file "$1" "$2"
}
# expect_failure EXPECT LINE...: errorlevel 1 and those console lines.
expect_failure() {
  local expect=$1
  shift
  expect_level "$expect" 1
  expect_console "$expect" "$@"
}

typical_board() {  # BOARD, config's dropDir, outputDir, the folder made for the drop file
  mkdir -p "$1/$4"
  config "$2" "$3" >"$1/SOLVARIN.CFG"
  drop_file "TEST CALLER" 07/15/70 >"$1/$4/TRIBBS.SYS"
}

# --- The cases ------------------------------------------------------------------

case_typical() {
  # Folders named from the drive's root, as a board names them; the comma in the
  # city line moves the birth date to item 11.
  typical_board "$1" "$3\\NODE1\\" "$3\\NODE1\\" NODE1
  drop_file "TEST CALLER" 07/15/70 "Springfield, IL" >"$1/NODE1/TRIBBS.SYS"
  run_with "$2"
  expect_normal_run "$2" NODE1/SOLVARIN.BBS
}
case_example_board() {
  cp -R "$examples/board/." "$1"
  run_with "$2"
  expect_normal_run "$2" node1/SOLVARIN.BBS
}
case_door_board() {
  cp -R "$examples/doorboard/." "$1"
  run_with "$2"
  expect_normal_run "$2" node1/SOLVARIN.BBS
}
case_door_file_dashes() {
  # A "-" in a DOOR.SYS birth date counts as "/"; the file's name is in lower case.
  cp -R "$examples/doorboard/." "$1"
  door_file 07-15-1970 >"$1/node1/door.sys"
  rm "$1/node1/DOOR.SYS"
  run_with "$2"
  expect_normal_run "$2" node1/SOLVARIN.BBS
}
case_lower_case_names() {
  # DOS ignores case: every name on disk in lower case, every name in the files in
  # upper case.
  typical_board "$1" 'TRIBBS\NODE1\' 'TRIBBS\NODE1\' tribbs/node1
  mv "$1/SOLVARIN.CFG" "$1/solvarin.cfg"
  mv "$1/tribbs/node1/TRIBBS.SYS" "$1/tribbs/node1/tribbs.sys"
  run_with "$2"
  expect_normal_run "$2" tribbs/node1/SOLVARIN.BBS
}
case_working_folder() {
  # Empty items name the working folder.
  typical_board "$1" "" "" .
  run_with "$2"
  expect_normal_run "$2" SOLVARIN.BBS
}
case_lf_config() {
  # In a LF file each LF ends a line, so empty lines 1 and 2 are items 1 and 2.
  mkdir -p "$1/NODE1" "$1/OUT"
  lf "" "" 'NODE1\' 'OUT\' "a note for the sysop" >"$1/SOLVARIN.CFG"
  drop_file "TEST CALLER" 07/15/70 >"$1/NODE1/TRIBBS.SYS"
  run_with "$2"
  expect_normal_run "$2" OUT/SOLVARIN.BBS
}
case_lf_drop_file() {
  # LF line ends, with no phone and no city.
  typical_board "$1" 'NODE1\' 'NODE1\' NODE1
  lf 1 "TEST CALLER" PASSWORD 10 N Y 60 "" "" 07/15/70 1 0 0 0 Y N "Test Board" "Test Sysop" ALIAS N \
    >"$1/NODE1/TRIBBS.SYS"
  run_with "$2"
  expect_normal_run "$2" NODE1/SOLVARIN.BBS
}
case_ctrl_z_ends_files() {
  # What an editor or a board leaves behind a Ctrl-Z is never read.
  typical_board "$1" 'NODE1\' 'NODE1\' NODE1
  printf '\032NOWHERE\\\r\n' >>"$1/SOLVARIN.CFG"
  printf '\032' >>"$1/NODE1/TRIBBS.SYS"
  head -c 300 /dev/zero >>"$1/NODE1/TRIBBS.SYS"
  run_with "$2"
  expect_normal_run "$2" NODE1/SOLVARIN.BBS
}
case_name_as_written() {
  # The spaces before an item go, those after it stay; a byte above 127 is kept.
  local name=$'\x90'"MILE D'ARC  "
  typical_board "$1" 'NODE1\' 'NODE1\' NODE1
  drop_file "  $name" 07/15/70 >"$1/NODE1/TRIBBS.SYS"
  run_with "$2"
  expect_normal_run "$2" NODE1/SOLVARIN.BBS "$(congratulation "$name" " 10762 ")"
}
case_birth_years() {
  # Two-digit years take this century, or the one before when that puts the birth
  # date after today; four-digit years stand, and a date after today counts too.
  local birth text day n=0
  for birth in "07/15/70 1970-07-15" "01/01/00 2000-01-01" "12/31/99 1999-12-31" "01/02/00 1900-01-02" \
      "07/15/1925 1925-07-15" "02/29/1904 1904-02-29" "07/15/2070 2070-07-15"; do
    read -r text day <<<"$birth"
    n=$((n + 1))
    sub_run "$1" "$2" "Y$n" "$text"
    typical_board "$1/Y$n" "" "" .
    drop_file "TEST CALLER" "$text" >"$1/Y$n/TRIBBS.SYS"
    run_with "$2/Y$n"
    expect_normal_run "$2/Y$n" SOLVARIN.BBS "$(congratulation "TEST CALLER" " $(days_from "$day" "$typical_date") ")"
  done
}
case_forward_slashes() {
  # DOS takes "/" between folders as it takes "\".
  typical_board "$1" 'NODE1/' 'NODE1/OUT/' NODE1/OUT
  mv "$1/NODE1/OUT/TRIBBS.SYS" "$1/NODE1"
  run_with "$2"
  expect_normal_run "$2" NODE1/OUT/SOLVARIN.BBS
}
case_long_paths() {
  # 69 characters to the display file, within what DOS opens.
  local folders='AAAAAAAA\BBBBBBBB\CCCCCCCC\DDDDDDDD\EEEEEEEE\'
  typical_board "$1" "$3\\$folders" "$3\\$folders" "${folders//\\//}"
  run_with "$2"
  expect_normal_run "$2" "${folders//\\//}SOLVARIN.BBS"
}
case_long_config_lines() {
  # On DOS an item of 4096 characters is read whole; one more is more than the
  # program holds (elsewhere the limit is the longest text, 32767).
  local length
  for length in 4096 4097; do
    sub_run "$1" "$2" "L$length" "a line 1 of $length characters"
    typical_board "$1/L$length" 'NODE1\' 'NODE1\' NODE1
    { head -c "$length" /dev/zero | tr '\0' B; crlf "" "Test Sysop" 'NODE1\' 'NODE1\'; } >"$1/L$length/SOLVARIN.CFG"
    run_with "$2/L$length"
  done
  expect_normal_run "$2/L4096" NODE1/SOLVARIN.BBS
  expect_failure "$2/L4097" "" "$unexpected_error"
}
case_ignores_arguments() {
  # Boards pass node numbers and paths: the job is the same with them as without,
  # and a configuration the arguments name is not read.
  local arguments n=0
  for arguments in 1 'C:\BBS\NODE1' 'ELSEWHER\SOLVARIN.CFG 2'; do
    n=$((n + 1))
    sub_run "$1" "$2" "A$n" "$arguments"
    typical_board "$1/A$n" 'NODE1\' 'NODE1\' NODE1
    mkdir "$1/A$n/ELSEWHER"
    config 'NOWHERE\' 'NOWHERE\' >"$1/A$n/ELSEWHER/SOLVARIN.CFG"
    run_with "$2/A$n" "$arguments"
    expect_normal_run "$2/A$n" NODE1/SOLVARIN.BBS
  done
}
case_display_formats() {
  # /ANSI and /ASCII (or --ansi, --ascii, in any order among the board's words)
  # write SOLVARIN.ANS and SOLVARIN.ASC beside SOLVARIN.BBS; /STDOUT writes the ANSI
  # greeting to standard output, and then the screen is neither cleared nor
  # written. A second file that cannot be written fails the run.
  sub_run "$1" "$2" F1 "/ANSI /ASCII"
  typical_board "$1/F1" 'NODE1\' 'NODE1\' NODE1
  run_with "$2/F1" "/ANSI 1 /ascii"
  expect_normal_run "$2/F1" NODE1/SOLVARIN.BBS
  ansi_greeting "TEST CALLER" " 10762 " | expect_file "$2/F1" NODE1/SOLVARIN.ANS
  ascii_greeting "TEST CALLER" " 10762 " | expect_file "$2/F1" NODE1/SOLVARIN.ASC
  sub_run "$1" "$2" F2 "/Stdout, redirected"
  typical_board "$1/F2" 'NODE1\' 'NODE1\' NODE1
  run_with "$2/F2" "/Stdout" ">OUT.TXT"
  expect_level "$2/F2" 0
  expect_screen_untouched "$2/F2"
  greeting "$typical_congratulation" | expect_file "$2/F2" NODE1/SOLVARIN.BBS
  ansi_greeting "TEST CALLER" " 10762 " | expect_file "$2/F2" OUT.TXT
  sub_run "$1" "$2" F3 "--ascii --ansi, SOLVARIN.ANS a folder"
  typical_board "$1/F3" 'NODE1\' 'NODE1\' NODE1
  mkdir "$1/F3/NODE1/SOLVARIN.ANS"
  run_with "$2/F3" "--ascii --ansi"
  expect_failure "$2/F3" "" "" "$unexpected_error"
  greeting "$typical_congratulation" | expect_file "$2/F3" NODE1/SOLVARIN.BBS

  # The check with the formats reports each file a run would write, and the
  # greeting on standard output; SOLVCHK.COM by itself reads them too.
  local lines run
  sub_run "$1" "$2" C1 "/C /ANSI /STDOUT"
  sub_run "$1" "$2" C2 "SOLVCHK.COM --ascii"
  cp -R "$examples/board/." "$1/C1"
  cp -R "$examples/board/." "$1/C2"
  written_at 11:00:00 "$1/C1/node1/TRIBBS.SYS" "$1/C2/node1/TRIBBS.SYS"
  run_with "$2/C1" "/C /ANSI /STDOUT" ">OUT.TXT"
  run_with "$2/C2" "--ascii" ">OUT.TXT" "" SOLVCHK.COM
  mapfile -t lines < <(example_check_report "FORMATS\\C1" | head -n 11)
  expect_text "$2/C1" OUT.TXT "${lines[@]}" \
    'Display file: "NODE1\SOLVARIN.ANS", a run creates "NODE1\SOLVARIN.ANS"' 'A board run shows on the console:' \
    'Standard output: the greeting in ANSI colours (175 bytes), after the display files; no clear-screen or cursor codes' \
    '' 'The display file as the caller will see it:'
  mapfile -t lines < <(example_check_report "FORMATS\\C2" | head -n 11)
  expect_text "$2/C2" OUT.TXT "${lines[@]}" \
    'Display file: "NODE1\SOLVARIN.ASC", a run creates "NODE1\SOLVARIN.ASC"' 'A board run shows on the console:' \
    '  (empty line)' ''
  for run in C1 C2; do
    expect_level "$2/$run" 0
    expect_screen_untouched "$2/$run"
  done
}
case_misspelt_options() {
  # A word that looks like an option but is none is a usage error, errorlevel 2:
  # nothing is read or written, and the usage goes to standard error, which DOS
  # shows on the screen.
  local word n=0
  for word in --ANSI -ansi --Stdout --CHECK -check --chek; do
    n=$((n + 1))
    sub_run "$1" "$2" "W$n" "$word"
    typical_board "$1/W$n" 'NODE1\' 'NODE1\' NODE1
    crlf "the last caller's greeting" >"$1/W$n/NODE1/SOLVARIN.BBS"
    run_with "$2/W$n" "/ANSI $word"
    expect_level "$2/W$n" 2
    expect_screen_written "$2/W$n" "solvarin: unknown option '$word'" \
      "Usage: solvarin [--ansi] [--ascii] [--stdout] [--check | --help | --version]" \
      "Nothing was read or written. 'solvarin /?' lists the options."
  done
}
case_overwrites_display_file() {
  # A longer display file is replaced by the greeting, under the name the
  # configuration forms (on DOS names have no case; on DOSBox's host they do).
  typical_board "$1" 'NODE1\' 'NODE1\' NODE1
  head -c 5000 /dev/zero >"$1/NODE1/Solvarin.bbs"
  run_with "$2"
  expect_normal_run "$2" NODE1/SOLVARIN.BBS
  expect_gone "$2" NODE1/Solvarin.bbs
}
case_missing_config() {
  run_with "$2"
  expect_failure "$2" "" "$file_not_found"
}
case_missing_drop_file() {
  mkdir "$1/NODE1"
  config 'NODE1\' 'NODE1\' >"$1/SOLVARIN.CFG"
  run_with "$2"
  expect_failure "$2" "" "$file_not_found"
}
case_neither_drop_file() {
  # DOOR.SYS is looked for in the drop folder only.
  mkdir "$1/NODE1"
  config 'NODE1\' 'NODE1\' >"$1/SOLVARIN.CFG"
  cp "$examples/doorboard/node1/DOOR.SYS" "$1"
  run_with "$2"
  expect_failure "$2" "" "$file_not_found"
}
case_missing_drop_dir() {
  config 'NOWHERE\' '.\' >"$1/SOLVARIN.CFG"
  run_with "$2"
  expect_failure "$2" "" "$unexpected_error"
}
case_missing_output_dir() {
  typical_board "$1" 'NODE1\' 'NOWHERE\' NODE1
  run_with "$2"
  expect_failure "$2" "" "" "$unexpected_error"
}
case_too_few_items() {
  # Five lines; or eleven, of which a Ctrl-Z leaves ten.
  sub_run "$1" "$2" F1 "five items"
  typical_board "$1/F1" "" "" .
  crlf 1 "TEST CALLER" PASSWORD 10 N >"$1/F1/TRIBBS.SYS"
  sub_run "$1" "$2" F2 "a Ctrl-Z after item 10"
  typical_board "$1/F2" "" "" .
  { drop_file "TEST CALLER" 07/15/70 | head -n 10; printf '\032'; drop_file "TEST CALLER" 07/15/70 | tail -n +11; } \
    >"$1/F2/TRIBBS.SYS"
  local run
  for run in F1 F2; do
    run_with "$2/$run"
    expect_failure "$2/$run" "" "$unexpected_error"
  done
}
case_rejected_drop_files() {
  # TRIBBS.SYS takes MM/DD/YY with "/" as its third character; DOOR.SYS a real date
  # on line 32, of its 32 lines or more.
  local drop file birth n=0
  for drop in "TRIBBS.SYS 7/15/70" "TRIBBS.SYS 07-15-70" "DOOR.SYS 00/00/00" "DOOR.SYS 13/15/70" \
      "DOOR.SYS 07/32/70" "DOOR.SYS empty" "DOOR.SYS 31-lines"; do
    read -r file birth <<<"$drop"
    n=$((n + 1))
    sub_run "$1" "$2" "R$n" "$drop"
    typical_board "$1/R$n" 'NODE1\' 'NODE1\' NODE1
    [ "$file" = TRIBBS.SYS ] || rm "$1/R$n/NODE1/TRIBBS.SYS"
    case "$file $birth" in
      "TRIBBS.SYS "*) drop_file "TEST CALLER" "$birth" >"$1/R$n/NODE1/TRIBBS.SYS" ;;
      "DOOR.SYS empty") door_file "" >"$1/R$n/NODE1/DOOR.SYS" ;;
      "DOOR.SYS 31-lines") door_file 07/15/70 | head -n 31 >"$1/R$n/NODE1/DOOR.SYS" ;;
      *) door_file "$birth" >"$1/R$n/NODE1/DOOR.SYS" ;;
    esac
    run_with "$2/R$n"
    expect_failure "$2/R$n" "$drop_file_rejected"
  done
}
case_big_drop_files() {
  # Far more than a segment of 64 KiB: 200000 blanks hold no item; a line of 200000
  # characters is eleven items of 255, none a date.
  sub_run "$1" "$2" G1 "200000 blanks"
  typical_board "$1/G1" "" "" .
  head -c 200000 /dev/zero | tr '\0' ' ' >"$1/G1/TRIBBS.SYS"
  run_with "$2/G1"
  expect_failure "$2/G1" "" "$unexpected_error"
  sub_run "$1" "$2" G2 "a line of 200000 characters"
  typical_board "$1/G2" "" "" .
  { head -c 200000 /dev/zero | tr '\0' x; printf '\r\n'; } >"$1/G2/TRIBBS.SYS"
  run_with "$2/G2"
  expect_failure "$2/G2" "$drop_file_rejected"
}
case_paths_too_long() {
  # 92 characters to the folder, more than DOS opens: the folder is there, but the
  # path cannot reach it.
  local folders='AAAAAAAA\BBBBBBBB\CCCCCCCC\DDDDDDDD\EEEEEEEE\FFFFFFFF\GGGGGGGG\HHHHHHHH\IIIIIIII\'
  sub_run "$1" "$2" P1 "drop folder"
  typical_board "$1/P1" "$3\\P1\\$folders" 'NODE1\' "${folders//\\//}"
  mkdir "$1/P1/NODE1"
  run_with "$2/P1"
  expect_failure "$2/P1" "" "$unexpected_error"
  sub_run "$1" "$2" P2 "display folder"
  typical_board "$1/P2" 'NODE1\' "$3\\P2\\$folders" NODE1
  mkdir -p "$1/P2/${folders//\\//}"
  run_with "$2/P2"
  expect_failure "$2/P2" "" "" "$unexpected_error"
}
case_nul_in_paths() {
  # DOS ends a path at a NUL byte: a path holding one fails before anything is
  # opened, so that it can never name a shorter path (here the drop file itself as
  # the display file, which stays as it was).
  sub_run "$1" "$2" N1 "in the drop folder"
  typical_board "$1/N1" 'NODE1\' 'NODE1\' NODE1
  printf 'Board\r\nSysop\r\nNODE1\\\0\\\r\nNODE1\\\r\n' >"$1/N1/SOLVARIN.CFG"
  run_with "$2/N1"
  expect_failure "$2/N1" "" "$unexpected_error"
  sub_run "$1" "$2" N2 "in the display folder"
  typical_board "$1/N2" 'NODE1\' 'NODE1\' NODE1
  printf 'Board\r\nSysop\r\nNODE1\\\r\nNODE1\\TRIBBS.SYS\0\\\r\n' >"$1/N2/SOLVARIN.CFG"
  run_with "$2/N2"
  expect_failure "$2/N2" "" "" "$unexpected_error"
}
case_directory_as_file() {
  sub_run "$1" "$2" D1 "the drop file is a folder"
  mkdir -p "$1/D1/NODE1/TRIBBS.SYS"
  config 'NODE1\' 'NODE1\' >"$1/D1/SOLVARIN.CFG"
  run_with "$2/D1"
  expect_failure "$2/D1" "" "$unexpected_error"
  sub_run "$1" "$2" D2 "the display file is a folder"
  typical_board "$1/D2" 'NODE1\' 'NODE1\' NODE1
  mkdir "$1/D2/NODE1/SOLVARIN.BBS"
  run_with "$2/D2"
  expect_failure "$2/D2" "" "" "$unexpected_error"
  sub_run "$1" "$2" D3 "the drop folder is a file"
  typical_board "$1/D3" 'NODE1\TRIBBS.SYS\' 'NODE1\' NODE1
  run_with "$2/D3"
  expect_failure "$2/D3" "" "$unexpected_error"
}
case_devices() {
  # A display folder whose first five characters name a device writes the greeting
  # there, whatever follows the name: no file is made. DOSBox's serial ports (its
  # "dummy" ones) fail every write, which is a failure to write the display file.
  local device n=0
  for device in NULL: null: 'NULL:JUNK\' LPT1: Lpt1: COM1: COM2:; do
    n=$((n + 1))
    sub_run "$1" "$2" "V$n" "$device"
    typical_board "$1/V$n" 'NODE1\' "$device" NODE1
    run_with "$2/V$n"
    case "$device" in
      COM*) expect_failure "$2/V$n" "" "" "$unexpected_error" ;;
      *) expect_level "$2/V$n" 0; expect_console "$2/V$n" "" ;;
    esac
  done
}
case_device_misuse() {
  # The keyboard cannot be written nor the screen read.
  sub_run "$1" "$2" M1 "KYBD: as the display folder"
  typical_board "$1/M1" 'NODE1\' KYBD: NODE1
  run_with "$2/M1"
  expect_failure "$2/M1" "" "" "$unexpected_error"
  sub_run "$1" "$2" M2 "SCRN: as the drop folder"
  typical_board "$1/M2" SCRN: 'NODE1\' NODE1
  run_with "$2/M2"
  expect_failure "$2/M2" "" "$unexpected_error"
}
case_screen_device() {
  # After the console's empty line, the greeting on the screen, its trailing blanks
  # gone as the screen copy drops them.
  local line screen=("")
  typical_board "$1" 'NODE1\' SCRN: NODE1
  while IFS= read -r line; do
    line=${line%$'\r'}
    screen+=("${line%"${line##*[! ]}"}")
  done < <(greeting "$typical_congratulation")
  run_with "$2"
  expect_level "$2" 0
  expect_console "$2" "${screen[@]}"
}
case_help() {
  # Only the text on standard output: the screen is neither cleared nor written,
  # and no file is touched.
  local word n=0
  for word in --help -h -? /?; do
    n=$((n + 1))
    sub_run "$1" "$2" "W$n" "$word"
    typical_board "$1/W$n" 'NODE1\' 'NODE1\' NODE1
    run_with "$2/W$n" "$word" ">OUT.TXT"
    expect_level "$2/W$n" 0
    expect_screen_untouched "$2/W$n"
    expect_text "$2/W$n" OUT.TXT "Usage: solvarin [--ansi] [--ascii] [--stdout] [--check | --help | --version]"
  done
}
case_version() {
  local word n=0
  for word in --version -V; do
    n=$((n + 1))
    sub_run "$1" "$2" "W$n" "$word"
    typical_board "$1/W$n" 'NODE1\' 'NODE1\' NODE1
    run_with "$2/W$n" "$word" ">OUT.TXT"
    expect_level "$2/W$n" 0
    expect_screen_untouched "$2/W$n"
    expect_text "$2/W$n" OUT.TXT "solvarin $SOLVARIN_VERSION" "Copyright (C) 2026 The Solvarin Developers"
  done
}
# written_at TIME FILE...: the files' time (on the test's date, TIME is "HH:MM:SS").
written_at() {
  local time=$1
  shift
  touch -d "$typical_date $time" "$@"
}
# The example board's check report, whole, in the folder C:\FOLDER.
example_check_report() {
  printf '%s\n' "Working folder: \"C:\\$1\"" 'Configuration file: "SOLVARIN.CFG", read' \
    'Item 3 (drop-file folder): "NODE1\"' 'Item 4 (display-file folder): "NODE1\"' \
    'Drop file: "NODE1\TRIBBS.SYS", read' 'Caller'"'"'s name: "TEST CALLER"' \
    'Birth date: item 11, "07/15/70"' '  stands for: 1970-07-15' 'Today: 2000-01-01' 'Count: 10762 days' \
    'Display file: "NODE1\SOLVARIN.BBS", a run creates "NODE1\SOLVARIN.BBS"' \
    'A board run shows on the console:' '  (empty line)' '' 'The display file as the caller will see it:' \
    '     ' '     ' '  Congratulations, TEST CALLER!  You are 10762 days old today.' '  ' \
    "     SOLVARIN v$SOLVARIN_VERSION - Copyright (C) 2026 The Solvarin Developers" '     ' '     ' '' \
    'A run would write the display file.'
}
case_check_option() {
  # The setup check is SOLVCHK.COM, which SOLVARIN.COM runs for --check (or /C,
  # /CHECK) from its own folder, and which runs by itself too: on a good board and
  # on a failing one it reports on standard output what a run reads and works
  # out, and the verdict, ends with the errorlevel a run would have, and writes no
  # display file. Without SOLVCHK.COM beside it, SOLVARIN.COM says where it goes.
  local n word lines
  for n in 1 2 3 4 5; do
    sub_run "$1" "$2" "C$n"
    cp -R "$examples/board/." "$1/C$n"
    written_at 11:00:00 "$1/C$n/node1/TRIBBS.SYS"
    expect_screen_untouched "$2/C$n"
  done
  for n in 1 3 4; do
    word=$(case $n in 1) echo --check ;; 3) echo /C ;; 4) echo /check ;; esac)
    echo "the example board, $word" >"$2/C$n/about"
    run_with "$2/C$n" "$word" ">OUT.TXT"
    expect_level "$2/C$n" 0
    mapfile -t lines < <(example_check_report "CHECK\\C$n")
    expect_text "$2/C$n" OUT.TXT "${lines[@]}"
  done
  echo "no drop folder, --check" >"$2/C2/about"
  echo "no drop folder, SOLVCHK.COM by itself" >"$2/C5/about"
  for n in 2 5; do
    config 'NOWHERE\' '.\' >"$1/C$n/solvarin.cfg"
    expect_level "$2/C$n" 1
    expect_text "$2/C$n" OUT.TXT "Working folder: \"C:\\CHECK\\C$n\"" 'Configuration file: "SOLVARIN.CFG", read' \
      'Item 3 (drop-file folder): "NOWHERE\"' 'Item 4 (display-file folder): ".\"' \
      'Drop file: "NOWHERE\TRIBBS.SYS", fails: path not found' 'A board run shows on the console:' \
      '  (empty line)' '  Unexpected Error - Program Terminated' 'A run would not write the display file.'
  done
  run_with "$2/C2" --check ">OUT.TXT"
  run_with "$2/C5" "" ">OUT.TXT" "" SOLVCHK.COM

  sub_run "$1" "$2" M1 "SOLVARIN.COM without SOLVCHK.COM beside it"
  cp -R "$examples/board/." "$1/M1"
  cp "$program" "$1/M1/SOLVARIN.COM"  # main's program under test
  run_with "$2/M1" --check ">OUT.TXT" "" 'CHECK\M1\SOLVARIN.COM'
  expect_level "$2/M1" 1
  expect_screen_untouched "$2/M1"
  expect_text "$2/M1" OUT.TXT "The setup check is SOLVCHK.COM, from the door's archive: put it at \
C:\\CHECK\\M1\\SOLVCHK.COM, or run it where the board runs SOLVARIN."

  # The longest report the check holds: folders as long as a DOS path, and a
  # caller's name of 255 characters; with folders of 1000 characters the report
  # does not fit the segment, which the check says.
  local folder name
  folder=$(printf 'ABCDEFGH\\%.0s' {1..13})
  name=$(head -c 255 /dev/zero | tr '\0' N)
  sub_run "$1" "$2" L1 "folders of ${#folder} characters, a name of 255"
  typical_board "$1/L1" "$folder" "$folder" "${folder//\\//}"
  drop_file "$name" 07/15/70 >"$1/L1/${folder//\\//}TRIBBS.SYS"
  written_at 11:00:00 "$1/L1/${folder//\\//}TRIBBS.SYS"
  run_with "$2/L1" "" ">OUT.TXT" "" SOLVCHK.COM
  expect_level "$2/L1" 1
  expect_screen_untouched "$2/L1"
  expect_text "$2/L1" OUT.TXT 'Working folder: "C:\CHECK\L1"' 'Configuration file: "SOLVARIN.CFG", read' \
    "Item 3 (drop-file folder): \"$folder\"" "Item 4 (display-file folder): \"$folder\"" \
    "Drop file: \"${folder}TRIBBS.SYS\", fails: path not found" 'A board run shows on the console:' \
    '  (empty line)' '  Unexpected Error - Program Terminated' 'A run would not write the display file.'
  sub_run "$1" "$2" L2 "a name of 255 characters"
  typical_board "$1/L2" 'NODE1\' 'NODE1\' NODE1
  drop_file "$name" 07/15/70 >"$1/L2/NODE1/TRIBBS.SYS"
  written_at 11:00:00 "$1/L2/NODE1/TRIBBS.SYS"
  run_with "$2/L2" "" ">OUT.TXT" "" SOLVCHK.COM
  expect_level "$2/L2" 0
  expect_screen_untouched "$2/L2"
  mapfile -t lines < <(example_check_report "CHECK\\L2" | head -n 5)
  expect_text "$2/L2" OUT.TXT "${lines[@]}" "Caller's name: \"$name\""
  folder=$(head -c 1000 /dev/zero | tr '\0' A)
  sub_run "$1" "$2" L3 "folders of 1000 characters"
  typical_board "$1/L3" "$folder\\" "$folder\\" NODE1
  run_with "$2/L3" "" ">OUT.TXT" "" SOLVCHK.COM
  expect_level "$2/L3" 1
  expect_screen_untouched "$2/L3"
  expect_text "$2/L3" OUT.TXT "The check ran out of memory: the report of this configuration does not fit in 64 KB."

  # What the check warns of on DOS: a drop file from before yesterday, and which
  # of both drop files a run reads.
  sub_run "$1" "$2" O1 "a drop file from last week"
  cp -R "$examples/board/." "$1/O1"
  touch -d "1999-12-25 11:00:00" "$1/O1/node1/TRIBBS.SYS"
  run_with "$2/O1" "" ">OUT.TXT" "" SOLVCHK.COM
  expect_level "$2/O1" 0
  expect_screen_untouched "$2/O1"
  mapfile -t lines < <(example_check_report "CHECK\\O1" | sed -n 1,9p)
  expect_text "$2/O1" OUT.TXT "${lines[@]}" "Warning: the drop file a run reads was written 1999-12-25 11:00:00, \
more than a day before today (2000-01-01): is it this caller's? A board writes it for each caller before it runs \
the door" 'Count: 10762 days'
  sub_run "$1" "$2" B1 "both drop files"
  cp -R "$examples/board/." "$1/B1"
  door_file 07/15/1970 >"$1/B1/node1/DOOR.SYS"
  written_at 11:00:00 "$1/B1/node1/TRIBBS.SYS"
  written_at 11:01:00 "$1/B1/node1/DOOR.SYS"
  run_with "$2/B1" "" ">OUT.TXT" "" SOLVCHK.COM
  expect_level "$2/B1" 0
  expect_screen_untouched "$2/B1"
  expect_text "$2/B1" OUT.TXT 'Working folder: "C:\CHECK\B1"' 'Configuration file: "SOLVARIN.CFG", read' \
    'Item 3 (drop-file folder): "NODE1\"' 'Item 4 (display-file folder): "NODE1\"' \
    'Drop file: "NODE1\DOOR.SYS", read' \
    'Both drop files are there: TRIBBS.SYS written 2000-01-01 11:00:00, DOOR.SYS written 2000-01-01 11:01:00' \
    '  a run reads DOOR.SYS: of two regular files, DOOR.SYS is read when it was written more than 2 seconds after TRIBBS.SYS, TRIBBS.SYS otherwise'
}
case_names_dos_would_cut() {
  # DOS cuts a part to 8.3 without a word, so that a folder item without its
  # separator would write or read another file: the board's bulletin here. Such a
  # part, or a wildcard, fails before any file is opened, for writing and for
  # reading, and the check names the part and its cut.
  local item n=0
  for item in BULLETIN NODE1 'LONGFOLDER\' '*.*' 'NODE 1\'; do
    n=$((n + 1))
    sub_run "$1" "$2" "W$n" "display folder $item"
    typical_board "$1/W$n" 'NODE1\' "$item" NODE1
    mkdir "$1/W$n/LONGFOLD"
    crlf "the board's own bulletin" >"$1/W$n/BULLETIN.BBS"
    cp "$1/W$n/BULLETIN.BBS" "$1/W$n/NODE1SOL.BBS"
    run_with "$2/W$n"
    expect_failure "$2/W$n" "" "" "$unexpected_error"
  done
  for item in NODE1 'NODE?\'; do
    n=$((n + 1))
    sub_run "$1" "$2" "R$n" "drop folder $item"
    typical_board "$1/R$n" "$item" '.\' NODE1
    cp "$1/R$n/NODE1/TRIBBS.SYS" "$1/R$n/NODE1TRI.SYS"
    run_with "$2/R$n"
    expect_failure "$2/R$n" "" "$unexpected_error"
  done
  sub_run "$1" "$2" C1 "the check, writing"
  typical_board "$1/C1" 'NODE1\' BULLETIN NODE1
  written_at 11:00:00 "$1/C1/NODE1/TRIBBS.SYS"
  crlf "the board's own bulletin" >"$1/C1/BULLETIN.BBS"
  run_with "$2/C1" --check ">OUT.TXT"
  expect_level "$2/C1" 1
  expect_screen_untouched "$2/C1"
  expect_text "$2/C1" OUT.TXT 'Working folder: "C:\CUT\C1"' 'Configuration file: "SOLVARIN.CFG", read' \
    'Item 3 (drop-file folder): "NODE1\"' 'Item 4 (display-file folder): "BULLETIN"' \
    'Warning: item 4 does not end in "\" or "/": a run creates "BULLETINSOLVARIN.BBS" instead' \
    'Drop file: "NODE1\TRIBBS.SYS", read' 'Caller'"'"'s name: "TEST CALLER"' \
    'Birth date: item 10, "07/15/70"' '  stands for: 1970-07-15' 'Today: 2000-01-01' 'Count: 10762 days' \
    'Display file: "BULLETINSOLVARIN.BBS", fails: the part "BULLETINSOLVARIN.BBS" is no DOS name; DOS would cut it to "BULLETIN.BBS"' \
    'A board run shows on the console:' '  (empty line)' '  (empty line)' '  Unexpected Error - Program Terminated' \
    'A run would not write the display file.'
  sub_run "$1" "$2" C2 "the check, reading"
  typical_board "$1/C2" NODE1 '.\' NODE1
  cp "$1/C2/NODE1/TRIBBS.SYS" "$1/C2/NODE1TRI.SYS"
  run_with "$2/C2" --check ">OUT.TXT"
  expect_level "$2/C2" 1
  expect_screen_untouched "$2/C2"
  expect_text "$2/C2" OUT.TXT 'Working folder: "C:\CUT\C2"' 'Configuration file: "SOLVARIN.CFG", read' \
    'Item 3 (drop-file folder): "NODE1"' \
    'Warning: item 3 does not end in "\" or "/": a run reads "NODE1TRIBBS.SYS" instead' \
    'Item 4 (display-file folder): ".\"' \
    'Drop file: "NODE1TRIBBS.SYS", fails: the part "NODE1TRIBBS.SYS" is no DOS name; DOS would cut it to "NODE1TRI.SYS"' \
    'A board run shows on the console:' '  (empty line)' '  Unexpected Error - Program Terminated' \
    'A run would not write the display file.'
  sub_run "$1" "$2" C3 "the check, a wildcard"
  typical_board "$1/C3" 'NODE1\' '*.*' NODE1
  run_with "$2/C3" --check ">OUT.TXT"
  expect_level "$2/C3" 1
  expect_screen_untouched "$2/C3"
}
case_injected_faults() {
  # Failures DOSBox cannot make, injected by RUN.COM (harness.S, /F): whatever
  # fails while the display file is written, or while it is put in place, the
  # last caller's greeting stays as it was, no other file is left behind, and the
  # local screen says so. A critical error where DOS allows no failing ends the
  # run the same way, while reading as while writing.
  local fault about n=0
  for fault in "401E1D a write fault" "401S00 a short write" "401B00 Ctrl-C in the write" \
      "401C15 a drive not ready, no failing allowed" "401R15 a drive not ready, failed" \
      "3E3E05 the display file's failed close" "411E13 the old file's delete refused" "5A1E13 a write-protected disk" \
      "3F1C15 the configuration's read, no failing allowed" "3D1R15 the configuration's open, failed"; do
    read -r fault about <<<"$fault"
    n=$((n + 1))
    sub_run "$1" "$2" "J$n" "$fault: $about"
    typical_board "$1/J$n" 'NODE1\' 'NODE1\' NODE1
    crlf "the last caller's greeting" >"$1/J$n/NODE1/SOLVARIN.BBS"
    run_with "$2/J$n" "" "" "/F$fault"
    case "$fault" in
      3*1C* | 3D*) expect_failure "$2/J$n" "" "$unexpected_error" ;;
      *) expect_failure "$2/J$n" "" "" "$unexpected_error" ;;
    esac
  done
  # A rename refused once, as when another node's file came between the delete
  # and the rename: the delete and the rename again.
  sub_run "$1" "$2" J0 "561E05: the rename refused once"
  typical_board "$1/J0" 'NODE1\' 'NODE1\' NODE1
  crlf "the last caller's greeting" >"$1/J0/NODE1/SOLVARIN.BBS"
  run_with "$2/J0" "" "" /F561E05
  expect_normal_run "$2/J0" NODE1/SOLVARIN.BBS
}
case_other_printers() {
  # Printers DOSBox lacks fail as a printer that fails, whether DOS knows the name
  # or a file of that name is in the current folder; no file is made.
  local device n=0
  for device in LPT2: LPT3: 'Lpt2:'; do
    n=$((n + 1))
    sub_run "$1" "$2" "P$n" "$device"
    typical_board "$1/P$n" 'NODE1\' "$device" NODE1
    [ "$n" != 3 ] || : >"$1/P$n/LPT2"
    run_with "$2/P$n"
    expect_failure "$2/P$n" "" "" "$unexpected_error"
  done
}
case_fifty_rows() {
  # In 80x50 text the whole screen is cleared, not its first 25 rows.
  SCREEN_HEIGHT=50
  sub_run "$1" "$2" R1 "a run"
  typical_board "$1/R1" 'NODE1\' 'NODE1\' NODE1
  run_with "$2/R1" "" "" /50
  expect_normal_run "$2/R1" NODE1/SOLVARIN.BBS
  sub_run "$1" "$2" R2 "a failure"
  run_with "$2/R2" "" "" /50
  expect_failure "$2/R2" "" "$file_not_found"
  SCREEN_HEIGHT=25
}
case_keyboard_without_keys() {
  # The keyboard device with no key waiting ends the input at once, as a closed
  # standard input does: an unattended board never waits.
  sub_run "$1" "$2" K1 "a run"
  config KYBD: '.\' >"$1/K1/SOLVARIN.CFG"
  run_with "$2/K1"
  expect_failure "$2/K1" "" "$unexpected_error"
  sub_run "$1" "$2" K2 "the check"
  config KYBD: '.\' >"$1/K2/SOLVARIN.CFG"
  run_with "$2/K2" --check ">OUT.TXT"
  expect_level "$2/K2" 1
  expect_screen_untouched "$2/K2"
  expect_text "$2/K2" OUT.TXT 'Working folder: "C:\NOKEYS\K2"' 'Configuration file: "SOLVARIN.CFG", read' \
    'Item 3 (drop-file folder): "KYBD:"'
}
case_keyboard_device() {
  # The drop file read from the keyboard device, which is standard input.
  config KYBD: '.\' >"$1/SOLVARIN.CFG"
  drop_file "TEST CALLER" 07/15/70 >"$1/DROP.TXT"
  run_with "$2" "" "<DROP.TXT"
  expect_normal_run "$2" SOLVARIN.BBS
}

# --- Running and checking -------------------------------------------------------

say() { echo "FAIL [$1]: $2" >&2; }
# crlf_lines FILE: every line of FILE, the last too, ends in CR LF.
crlf_lines() {
  [ "$(tr -cd '\n' <"$1" | wc -c)" = "$(LC_ALL=C grep -c $'\r$' "$1")" ] && [ "$(tail -c 1 "$1" | od -An -tx1)" = " 0a" ]
}

# check_run LABEL BOARD EXPECT: the run's record and folder against what it expects.
check_run() {
  local label=$1 board=$2 expect=$3 result=$2/RESULT.TXT ok=0 got want path file
  local -a own=(RESULT.TXT)
  for file in level screen cursor; do
    [ -f "$expect/$file" ] || { say "$label" "the case expects no $file"; return 1; }
  done
  if [ ! -f "$result" ]; then
    say "$label" "no RESULT.TXT: DOSBox ended before this run finished"
    return 1
  fi
  got=$(result_field "$result" exec)
  if [ -n "$got" ]; then
    say "$label" "DOS could not start the program: error $got"
    return 1
  fi
  got=$(result_field "$result" level)
  [ "$got" = "$(cat "$expect/level") 0" ] ||
    { say "$label" "errorlevel and termination type $got, expected $(cat "$expect/level") 0"; ok=1; }
  want=$(date -d "$typical_date" '+%Y %-m %-d')
  got=$(result_field "$result" date)
  [ "$got" = "$want" ] || { say "$label" "the DOS date was $got, expected $want"; ok=1; }
  got=$(result_field "$result" cursor)
  [ "$got" = "$(cat "$expect/cursor")" ] ||
    { say "$label" "cursor at row and column $got, expected $(cat "$expect/cursor")"; ok=1; }
  if ! screen_rows "$result" | cmp -s - "$expect/screen"; then
    # Row by row, the rows that differ.
    if cmp -s "$expect/screen" <(untouched_screen); then
      say "$label" "the screen was written, expected untouched (every cell \"~\"); the rows written:"
      screen_rows "$result" | cat -v | awk -v pattern="$(untouched_screen | head -n 1)" '
        $0 == "" { cleared++ } $0 != "" && $0 != pattern { printf "  row %d: \"%s\"\n", NR, $0 }
        END { if (cleared) printf "  and %d rows cleared\n", cleared }' >&2
    else
      say "$label" "the screen differs:"
      paste -d '\n' <(screen_rows "$result") "$expect/screen" | cat -v |
        awk 'NR % 2 { seen = $0; next } seen != $0 { printf "  row %d: seen \"%s\", expected \"%s\"\n", NR / 2, seen, $0 }' >&2
    fi
    ok=1
  fi
  if [ -d "$expect/files" ]; then
    while IFS= read -r path; do
      own+=("$path")
      if [ ! -f "$board/$path" ]; then
        say "$label" "$path was not written"
        ok=1
      elif ! cmp -s "$board/$path" "$expect/files/$path"; then
        say "$label" "$path differs from what was expected (< seen, > expected):"
        diff <(od -c "$board/$path") <(od -c "$expect/files/$path") >&2
        ok=1
      fi
    done < <(cd "$expect/files" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
  fi
  if [ -d "$expect/text" ]; then
    for file in "$expect"/text/*; do
      path=${file##*/}
      own+=("$path")
      if [ ! -f "$board/$path" ]; then
        say "$label" "$path was not written"
        ok=1
      elif ! cmp -s -n "$(wc -c <"$file")" "$board/$path" "$file"; then
        say "$label" "$path does not begin with: $(sed 's/\r$//' "$file" | paste -sd '|')"
        say "$label" "it holds: $(head -c 200 "$board/$path" | od -c | head -n 8)"
        ok=1
      elif ! crlf_lines "$board/$path"; then
        say "$label" "$path has a line that does not end in CR LF"
        ok=1
      fi
    done
  fi
  while IFS= read -r path; do own+=("$path"); done < <(sed -n '2s/^>//p' "$expect/run")
  if [ -f "$expect/gone" ]; then
    while IFS= read -r path; do
      own+=("$path")
      [ ! -e "$board/$path" ] || { say "$label" "$path is still there"; ok=1; }
    done <"$expect/gone"
  fi
  if ! diff -q <(without_paths "${own[@]}" <"$expect/before") <(tree_of "$board" | without_paths "${own[@]}") \
      >/dev/null; then
    say "$label" "the run changed other files (< before, > after):"
    diff <(without_paths "${own[@]}" <"$expect/before") <(tree_of "$board" | without_paths "${own[@]}") >&2
    ok=1
  fi
  return "$ok"
}

list_cases() { local entry; for entry in "${cases[@]}"; do echo "${entry%%:*}"; done; }
folder_of() {  # NAME: its folder on C:, or nothing
  local entry
  for entry in "${cases[@]}"; do [ "${entry%%:*}" != "$1" ] || echo "${entry#*:}"; done
}
skip_reason() {
  local entry
  for entry in "${skipped[@]}"; do [ "${entry%%:*}" != "$1" ] || echo "${entry#*:}"; done
}

main() {
  if [ "${1:-}" = --list ]; then
    list_cases
    return 0
  fi
  [ $# -ge 2 ] || { echo "usage: $0 SOLVARIN.COM SOLVCHK.COM [CASE...] | --list" >&2; return 2; }
  local program=$1 checker=$2 work root name folder reason run label started elapsed status failed=0 passed=0
  shift 2
  dos_needs "$program"
  dos_needs "$checker"
  local -a names=("$@") runs=()
  if [ ${#names[@]} -eq 0 ]; then
    mapfile -t names < <(list_cases)
    for reason in "${skipped[@]}"; do names+=("${reason%%:*}"); done
  fi
  # Every case function has its folder, and every folder its function.
  local unlisted
  unlisted=$(comm -3 <(declare -F | sed -n 's/^declare -f case_//p' | sort) <(list_cases | sort))
  [ -z "$unlisted" ] || { echo "FAIL: case functions and the case table disagree: $unlisted" >&2; return 1; }

  work=$(mktemp -d)
  # DOS_TEST_KEEP=1 keeps the boards, the records and DOSBox's log.
  if [ -n "${DOS_TEST_KEEP:-}" ]; then echo "the runs' folders: $work"; else trap 'rm -rf "$work"' RETURN; fi
  root=$work/c
  mkdir -p "$root" "$work/expect"
  dos_put_harness "$root" || { echo "FAIL: RUN.COM could not be built" >&2; return 1; }
  cp "$program" "$root/SOLVARIN.COM" && cp "$checker" "$root/SOLVCHK.COM" || return 1
  : >"$work/lines"
  for name in "${names[@]}"; do
    reason=$(skip_reason "$name")
    if [ -n "$reason" ]; then
      echo "SKIP [$name]: $reason"
      continue
    fi
    folder=$(folder_of "$name")
    if [ -z "$folder" ]; then
      say "$name" "no such case"
      failed=$((failed + 1))
      continue
    fi
    mkdir "$root/$folder" "$work/expect/$folder"
    "case_$name" "$root/$folder" "$work/expect/$folder" "C:\\$folder"
    local before=${#runs[@]}
    while IFS= read -r run; do
      run=${run%/run}
      runs+=("$name:$run")
      dos_run_line "$run" "$(sed -n 1p "$work/expect/$run/run")" "$(sed -n 2p "$work/expect/$run/run")" \
        "$(sed -n 3p "$work/expect/$run/run")" "$(sed -n 4p "$work/expect/$run/run")" >>"$work/lines"
    done < <(cd "$work/expect" && find "$folder" -name run | LC_ALL=C sort)
    [ ${#runs[@]} -gt "$before" ] || { say "$name" "the case runs nothing"; failed=$((failed + 1)); }
  done
  [ ${#runs[@]} -gt 0 ] || return "$((failed > 0))"
  for run in "${runs[@]}"; do tree_of "$root/${run#*:}" >"$work/expect/${run#*:}/before"; done

  started=$(date +%s%N)
  dos_start "$root" "$typical_date" "$work/lines" "$work/dosbox.log"
  status=$?
  elapsed=$((($(date +%s%N) - started) / 10000000))
  printf 'DOSBox ran %d runs in %d.%02d s\n' "${#runs[@]}" $((elapsed / 100)) $((elapsed % 100))
  [ "$status" -eq 0 ] || { echo "FAIL: DOSBox ended with status $status:" >&2; tail -n 5 "$work/dosbox.log" >&2; }

  for run in "${runs[@]}"; do
    name=${run%%:*}
    run=${run#*:}
    label=$name
    [ "${run#*/}" = "$run" ] || label="$name/${run#*/}"
    [ ! -f "$work/expect/$run/about" ] || label="$label ($(cat "$work/expect/$run/about"))"
    if check_run "$label" "$root/$run" "$work/expect/$run"; then
      passed=$((passed + 1))
    else
      failed=$((failed + 1))
    fi
  done
  echo "$passed runs passed, $failed failed"
  [ "$failed" -eq 0 ] && [ "$status" -eq 0 ]
}

main "$@"
