#!/usr/bin/env bash
# Runs the door batch file SOLVDOOR.BAT under DOSBox on a TriBBS board laid out as
# the manual's DOS chapter has it (the door in C:\TRIBBS\DOORS\SOLVARIN\, node N's
# files in C:\TRIBBS\NODEn\), one DOSBox start on 1 January 2000, and checks each
# path through it: the errorlevel it ends with (each call made after a program
# that ends with 0, so that a 1 is the batch file's own), and that it leaves this
# caller's greeting in each display file asked for (SOLVARIN.BBS, and with the
# formats passed on SOLVARIN.ANS, SOLVARIN.ASC) or none, no last caller's file
# that a run did not replace, and no other file changed. Then SOLVFAIL.COM alone
# under RUN.COM: its text on the local screen, none on standard output.
#
#   door_batch_test.sh SOLVARIN.COM SOLVFAIL.COM SOLVDOOR.BAT
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/dos_lib.sh"
readonly typical_date=2000-01-01

main() {
  [ $# -eq 3 ] || { echo "usage: $0 SOLVARIN.COM SOLVFAIL.COM SOLVDOOR.BAT" >&2; return 2; }
  dos_needs "$1"
  dos_needs "$2"
  local work root door failed=0 entry label node how level greeting formats form got
  work=$(mktemp -d)
  if [ -n "${DOS_TEST_KEEP:-}" ]; then echo "the board: $work"; else trap 'rm -rf "$work"' RETURN; fi
  root=$work/c
  door=$root/TRIBBS/DOORS/SOLVARIN
  mkdir -p "$door"
  cp "$1" "$door/SOLVARIN.COM" && cp "$2" "$door/SOLVFAIL.COM" || return 1
  sed 's/\r*$/\r/' "$3" >"$door/SOLVDOOR.BAT"
  dos_put_harness "$root" || return 1
  printf '\xb8\x00\x4c\xcd\x21' >"$root/EXIT0.COM"  # mov ax, 4C00h; int 21h

  # Label | node argument | the formats after it | how the node is set up |
  # errorlevel | the greeting left in its folder: new (in SOLVARIN.BBS and the
  # formats' files, none in the others), none, or old (the batch file knows no
  # folder of this caller's, and deletes nothing).
  local -a table=(
    "a good board|1||good|0|new"
    "a rejected drop file|2|/ANSI /ASCII|rejected|1|none"
    "no SOLVARIN.CFG for the node|3||no-config|1|none"
    "no node number|||good|1|old"
    "no SOLVARIN.COM|5||no-program|1|none"
    "the formats passed on|6|/ascii /ANSI|good|0|new"
    "a misspelt format|7|-ansi|good|1|none"
  )
  local -a lines=()
  for entry in "${table[@]}"; do
    IFS='|' read -r label node formats how _ <<<"$entry"
    local folder=$root/TRIBBS/NODE${node:-4}
    mkdir -p "$folder"
    config "C:\\TRIBBS\\NODE${node:-4}\\" "C:\\TRIBBS\\NODE${node:-4}\\" >"$folder/SOLVARIN.CFG"
    drop_file "TEST CALLER" 07/15/70 >"$folder/TRIBBS.SYS"
    for form in BBS ANS ASC; do crlf "the last caller's greeting" >"$folder/SOLVARIN.$form"; done
    case "$how" in
      rejected) drop_file "TEST CALLER" 7/15/70 >"$folder/TRIBBS.SYS" ;;
      no-config) rm "$folder/SOLVARIN.CFG" ;;
    esac
    [ "$how" != no-program ] || lines+=('REN C:\TRIBBS\DOORS\SOLVARIN\SOLVARIN.COM SOLVARIN.OLD')
    # DOSBox's shell opens a redirection before it tests the IF, so both append.
    lines+=('C:' 'CD \' '\EXIT0.COM' "CALL C:\\TRIBBS\\DOORS\\SOLVARIN\\SOLVDOOR.BAT${node:+ $node}${formats:+ $formats}"
      "IF ERRORLEVEL 1 ECHO 1>>C:\\LEVEL${node:-4}.TXT" "IF NOT ERRORLEVEL 1 ECHO 0>>C:\\LEVEL${node:-4}.TXT")
    [ "$how" != no-program ] || lines+=('REN C:\TRIBBS\DOORS\SOLVARIN\SOLVARIN.OLD SOLVARIN.COM')
  done
  mkdir "$root/SAY"
  lines+=('CD \SAY' '\RUN.COM \TRIBBS\DOORS\SOLVARIN\SOLVFAIL.COM SOLVDOOR: a reason >OUT.TXT')
  local -A before
  for entry in "${table[@]}"; do
    IFS='|' read -r _ node _ <<<"$entry"
    before[${node:-4}]=$(tree_of "$root/TRIBBS/NODE${node:-4}")
  done
  printf '%s\n' "${lines[@]}" >"$work/lines"
  dos_start "$root" "$typical_date" "$work/lines" "$work/log" 120 ||
    { echo "FAIL: DOSBox ended with status $?" >&2; failed=1; }

  fail() { echo "FAIL [$label]: $*" >&2; failed=1; }
  local display_files=' \./SOLVARIN\.(BBS|ANS|ASC) '
  for entry in "${table[@]}"; do
    IFS='|' read -r label node formats how level greeting <<<"$entry"
    local folder=$root/TRIBBS/NODE${node:-4}
    got=$(tr -d '\r\n ' <"$root/LEVEL${node:-4}.TXT" 2>/dev/null)
    [ "$got" = "$level" ] || fail "errorlevel \"$got\", expected $level"
    for form in board ansi ascii; do
      local file=$folder/SOLVARIN.$(case $form in board) echo BBS ;; ansi) echo ANS ;; ascii) echo ASC ;; esac)
      local asked=$greeting
      # A format not passed on leaves no file: the last caller's is deleted first.
      [ "$greeting" != new ] || [ "$form" = board ] || grep -qi "/$form\b" <<<"$formats" || asked=none
      if [ "$asked" = new ]; then
        greeting_in "$form" "TEST CALLER" " 10762 " | cmp -s - "$file" || fail "${file##*/} is not this caller's greeting"
      elif [ "$asked" = old ]; then
        [ "$(cat "$file" 2>&1)" = "the last caller's greeting"$'\r' ] || fail "the last ${file##*/} was changed"
      elif [ -e "$file" ]; then
        fail "a ${file##*/} was left: $(head -c 60 "$file" | cat -v)"
      fi
    done
    got=$(diff <(grep -Ev "$display_files" <<<"${before[${node:-4}]}") <(tree_of "$folder" | grep -Ev "$display_files"))
    [ -z "$got" ] || fail "other files changed: $got"
  done
  [ -f "$door/SOLVARIN.COM" ] && [ ! -e "$door/SOLVARIN.OLD" ] || { label=door; fail "SOLVARIN.COM was not put back"; }
  label=SOLVFAIL.COM
  local result=$root/SAY/RESULT.TXT
  [ "$(result_field "$result" level)" = "1 0" ] || fail "record: $(head -n 3 "$result" 2>&1 | tr -d '\r' | paste -sd '|')"
  [ "$(result_field "$result" cursor)" = "1 0" ] || fail "cursor: $(result_field "$result" cursor)"
  got=$(screen_rows "$result" | head -n 1)
  [ "$got" = "SOLVDOOR: a reason$(printf '%62s' '' | tr ' ' '~')" ] || fail "the screen's first row: $got"
  [ ! -s "$root/SAY/OUT.TXT" ] || fail "standard output got: $(cat -v "$root/SAY/OUT.TXT")"
  [ "$failed" -eq 0 ] && echo "SOLVDOOR.BAT passed its checks"
}

main "$@"
