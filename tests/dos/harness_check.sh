#!/usr/bin/env bash
# Checks RUN.COM itself, in one DOSBox start on 29 February 2000: on the stand-in
# program of standin.S, the command tail it passes on, the return code it records,
# the screen rows and cursor it copies, and the redirection of its standard output
# by DOSBox's shell; on a program that only ends (return code 5), the screen it
# leaves for a program that does not touch it; on a program DOS cannot find, the
# EXEC error; and on every run, the date faketime gives DOSBox.
# Exits 1 when a check fails.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/dos_lib.sh"
readonly check_date=2000-02-29

main() {
  local work root run folder command level cursor rows failed=0 got want
  work=$(mktemp -d)
  trap 'rm -rf "$work"' RETURN
  root=$work/c
  mkdir -p "$root"
  dos_put_harness "$root" && dos_build_com "$here/standin.S" "$root/STANDIN.COM" || return 1
  # mov ax, 4C05h; int 21h
  printf '\xb8\x05\x4c\xcd\x21' >"$root/EXIT5.COM"
  # Folder, the line after RUN.COM, then the record expected: the level line (or
  # exec line), the cursor, and the screen's first rows (the rest empty), or
  # "untouched" for the pattern RUN.COM leaves.
  local -a table=(
    "TAIL|\\STANDIN.COM hello 7 world|level 7 0|cursor 2 0|TAIL[ hello 7 world]|stand-in"
    "REDIRECT|\\STANDIN.COM >OUT.TXT|level 1 0|cursor 1 0|TAIL[]"
    "EXIT5|\\EXIT5.COM|level 5 0|cursor 0 0|untouched"
    "MISSING|\\NOSUCH.COM|exec 2|cursor 0 0|untouched"
  )
  for run in "${table[@]}"; do
    IFS='|' read -r folder command _ <<<"$run"
    mkdir "$root/$folder"
    printf 'cd \\%s\n\\RUN.COM %s\n' "$folder" "$command"
  done >"$work/lines"
  dos_start "$root" "$check_date" "$work/lines" "$work/log" 120 || { echo "FAIL: DOSBox ended with status $?" >&2; failed=1; }

  fail() { echo "FAIL [$folder]: $*" >&2; failed=1; }
  for run in "${table[@]}"; do
    IFS='|' read -r folder command level cursor rows <<<"$run"
    local result=$root/$folder/RESULT.TXT
    [ -f "$result" ] || { fail "no RESULT.TXT"; continue; }
    got=$(sed -n '1s/\r$//p' "$result")
    [ "$got" = "$level" ] || fail "first line \"$got\", expected \"$level\""
    want="date $(date -d "$check_date" '+%Y %-m %-d')"
    got=$(sed -n '2s/\r$//p' "$result")
    [ "$got" = "$want" ] || fail "second line \"$got\", expected \"$want\""
    got=$(sed -n '3s/\r$//p' "$result")
    [ "$got" = "$cursor" ] || fail "third line \"$got\", expected \"$cursor\""
    if [ "$rows" = untouched ]; then
      want=$(untouched_screen)
    else
      IFS='|' read -r -a rows <<<"$rows"
      want=$(screen_of "${rows[@]}")
    fi
    [ "$(screen_rows "$result")" = "$want" ] || fail "the screen: $(screen_rows "$result" | paste -sd '|')"
    [ "$(grep -c $'\r$' "$result")" = 28 ] || fail "not 28 lines ending in CR LF"
  done
  [ "$(cat "$root/REDIRECT/OUT.TXT" 2>&1)" = $'stand-in\r' ] ||
    { echo "FAIL [REDIRECT]: OUT.TXT holds $(od -c "$root/REDIRECT/OUT.TXT" 2>&1)" >&2; failed=1; }
  [ "$failed" -eq 0 ] && echo "RUN.COM passed its checks"
}

main "$@"
