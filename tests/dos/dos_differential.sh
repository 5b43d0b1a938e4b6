#!/usr/bin/env bash
# Runs the Linux program and the DOS program on the same boards on the same dates
# and compares, board by board, what each did: the exit status and the errorlevel,
# the console lines (the DOS program's read off its screen) and every file and
# folder of the board afterwards, byte for byte. Then the setup check on a copy of
# each board: the Linux program's --check against SOLVARIN.COM's, which runs
# SOLVCHK.COM: the exit status and the errorlevel, and the lines the brief report
# shares with the full one (the folder items, the caller, the dates, the count,
# the warnings, the display file as the caller will see it, on a failure the
# console lines, and the verdict).
#
#   dos_differential.sh LINUX-PROGRAM SOLVARIN.COM SOLVCHK.COM [COUNT [SEED]]
#
# make_boards.pl makes COUNT boards (300 unless given) from SEED (1 unless given);
# their files are dated 10:00 on the first date (DOS keeps a file's time to 2
# seconds, Linux to the nanosecond), and every other board's DOOR.SYS 10 seconds
# later. On each date the Linux program runs once a board under faketime, and the
# DOS program runs on every board in one DOSBox start (faketime sets the date
# DOSBox gives DOS). Prints a MISMATCH line for each board and date where the two
# differ, with what differed, and exits 1 when there is any.
# The live boards' drop files of tests/boards/boards.txt follow as boards of their
# own, each also run on the date of its row (added to the dates when not among
# them), where both programs must count it, or reject it, as the row says.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/dos_lib.sh"
# The turn of a century and a leap day, a day late in a year (and the last in
# 2026 before its birthday window turns), and one in the next century.
readonly dates=(2000-01-01 2000-02-29 2026-12-22 2105-12-22)
readonly fixture_table=$here/../boards/boards.txt

# run_linux PROGRAM DATE FOLDER: each board FOLDER/Bnnn, with its console in
# FOLDER/Bnnn.err and its exit status in FOLDER/Bnnn.status.
run_linux() {
  local board
  for board in "$3"/B*/; do
    board=${board%/}
    (cd "$board" && timeout 10 "${FAKETIME_PROGRAM:-faketime}" "$2 12:00:00" "$1" </dev/null >"$board.out" 2>"$board.err")
    echo $? >"$board.status"
  done
}

# run_linux_check PROGRAM DATE FOLDER: the check on each board FOLDER/Bnnn, its
# report in FOLDER/Bnnn.out and its exit status in FOLDER/Bnnn.status.
run_linux_check() {
  local board
  for board in "$3"/B*/; do
    board=${board%/}
    (cd "$board" && timeout 10 "${FAKETIME_PROGRAM:-faketime}" "$2 12:00:00" "$1" --check </dev/null >"$board.out" 2>/dev/null)
    echo $? >"$board.status"
  done
}

# shared_facts STATUS <REPORT: the lines of a check's report that the brief one
# shares with the full one, without CRs. The full one warns of a check run as
# root, which DOS has not; it names the console lines only after a failure.
shared_facts() {
  tr -d '\r' | awk -v status="$1" '
    /^A board run shows on the console:$/ { console = 1; if (status != 0) print; next }
    console && /^  / { if (status != 0) print; next }
    { console = 0 }
    /^The display file as the caller will see it:$/ { shown = 1; print; next }
    shown && /^$/ { shown = 0 }
    shown { print; next }
    /^Warning: checked as root/ { next }
    /^(Item [34] \(|Caller.s name: |Birth date: |  stands for: |Today: |Count: |Both drop files are there: |  a run reads |Warning: )/ { print }
    { last = $0 }
    END { print last }'
}

# compare_check LABEL LINUX-BOARD DOS-BOARD: the two checks of a board; prints what
# differs, and fails when anything does.
compare_check() {
  local label=$1 linux=$2 dos=$3 record want got
  if [ ! -f "$dos/RESULT.TXT" ]; then
    echo "MISMATCH [$label]: the DOS check did not finish"
    return 1
  fi
  record=$(sed -n '1s/\r$//p' "$dos/RESULT.TXT")
  want="level $(<"$linux.status") 0"
  got=$(diff <(shared_facts "$(<"$linux.status")" <"$linux.out") <(shared_facts "$(<"$linux.status")" <"$dos/CHECK.TXT"))
  [ "$record" != "$want" ] || [ -n "$got" ] || return 0
  echo "MISMATCH [$label]:"
  [ "$record" = "$want" ] || echo "  exit status: Linux \"$want\", DOS \"$record\""
  [ -z "$got" ] || printf '  report (< Linux, > DOS):\n%s\n' "$(sed 's/^/    /' <<<"$got")"
  return 1
}

# board_trees FOLDER ARRAY: for each board FOLDER/Bnnn, the associative ARRAY maps
# Bnnn to its tree as tree_of writes it, but for RESULT.TXT: one pass over all.
board_trees() {
  local -n trees=$2
  local board type path digest
  while read -r board type path digest; do
    trees[$board]+="$type ./$path${digest:+ $digest}"$'\n'
  done < <(cd "$1" && {
    find B*/ -mindepth 1 ! -type f -printf 'd %p\n'
    find B*/ -type f -exec md5sum {} + | awk '{ print "f " $2 " " $1 }'
  } | awk '{ split($2, part, "/"); board = part[1]; path = substr($2, length(board) + 2)
             if (path != "RESULT.TXT") print board, $1, path, $3 }' | LC_ALL=C sort -k 1,1 -k 3,3)
}

# compare_board LABEL LINUX-BOARD DOS-BOARD DOS-DATE LINUX-TREE DOS-TREE: prints
# what differs; fails when anything does. DOS-DATE is the date as RUN.COM records
# it, the trees are the boards' afterwards, from board_trees.
compare_board() {
  local label=$1 linux=$2 dos=$3 dos_date=$4 linux_tree=$5 dos_tree=$6 differences=() want got path
  local -a console record screen
  if [ ! -f "$dos/RESULT.TXT" ]; then
    echo "MISMATCH [$label]: the DOS run did not finish"
    return 1
  fi
  mapfile -t record <"$dos/RESULT.TXT"
  record=("${record[@]%$'\r'}")
  [ "${record[0]#exec }" = "${record[0]}" ] ||
    { echo "MISMATCH [$label]: DOS could not start the program: error ${record[0]#exec }"; return 1; }
  want="level $(<"$linux.status") 0"
  [ "${record[0]}" = "$want" ] || differences+=("exit status: Linux \"$want\", DOS \"${record[0]}\"")
  [ "${record[1]}" = "date $dos_date" ] || differences+=("DOS \"${record[1]}\", not $dos_date")
  mapfile -t console <"$linux.err"
  # The console lines on a cleared screen: the lines, then empty rows; the cursor
  # on the row after them.
  want="cursor ${#console[@]} 0"
  [ "${record[2]}" = "$want" ] || differences+=("Linux's console leaves the \"$want\", DOS's the \"${record[2]}\"")
  screen=("${record[@]:3}")
  got=$(printf '%s\n' "${screen[@]}")
  if [ "$got" != "$(screen_of "${console[@]}")" ]; then
    differences+=("console: Linux $(printf '"%s" ' "${console[@]}" | cat -v), DOS screen $(printf '%s\n' "${screen[@]}" |
      awk '{ row[NR] = $0 } $0 != "" { last = NR } END { for (i = 1; i <= last; i++) printf "\"%s\" ", row[i] }' | cat -v)")
  fi
  [ ! -s "$linux.out" ] || differences+=("Linux wrote to standard output: $(head -c 80 "$linux.out" | cat -v)")
  if [ "$linux_tree" != "$dos_tree" ]; then
    differences+=("files (< Linux, > DOS): $(diff <(printf '%s' "$linux_tree") <(printf '%s' "$dos_tree") |
      grep '^[<>]' | paste -sd ';')")
    while IFS= read -r path; do
      [ -f "$linux/$path" ] && [ -f "$dos/$path" ] || continue
      cmp -s "$linux/$path" "$dos/$path" && continue
      differences+=("$path, line 3: Linux \"$(sed -n 3p "$linux/$path" | cat -v)\", DOS \"$(sed -n 3p "$dos/$path" | cat -v)\"")
    done < <(cd "$linux" && find . -type f | sed 's|^\./||')
  fi
  [ ${#differences[@]} -gt 0 ] || return 0
  echo "MISMATCH [$label]:"
  printf '  %s\n' "${differences[@]}"
  return 1
}

# expect_fixtures DATE FIXTURES LINUX-FOLDER DOS-FOLDER: each fixture board of
# FIXTURES whose row's date is DATE, as each program left it: its display file
# counts the days of its row, or, for a rejected drop file, there is none. Prints
# a line for each that does not and fails when any does not.
expect_fixtures() {
  local date=$1 board today days fixture program folder line wrong=0
  while read -r board today days fixture; do
    [ "$today" = "$date" ] || continue
    for program in Linux DOS; do
      if [ "$program" = Linux ]; then folder=$3/$board; else folder=$4/$board; fi
      line=$(find "$folder/NODE" -maxdepth 1 -iname solvarin.bbs -exec sed -n '3s/\r$//p' {} +)
      if [ "$days" = rejected ]; then
        [ -z "$line" ] && [ -z "$(find "$folder/NODE" -maxdepth 1 -iname solvarin.bbs)" ] && continue
        echo "FIXTURE [$board, $fixture on $date]: $program wrote a display file for a rejected drop file: $line"
      else
        [[ $line == *"!  You are $days days old today." ]] && continue
        echo "FIXTURE [$board, $fixture on $date]: $program's third line is \"$line\", not $days days"
      fi
      wrong=$((wrong + 1))
    done
  done <"$2"
  [ "$wrong" -eq 0 ]
}

main() {
  [ $# -ge 3 ] || { echo "usage: $0 LINUX-PROGRAM SOLVARIN.COM SOLVCHK.COM [COUNT [SEED]]" >&2; return 2; }
  local linux=$1 dos=$2 checker=$3 count=${4:-300} seed=${5:-1} work date dos_date board root started elapsed status
  local mismatches=0 compared=0 about fixture_date
  local -a run_dates=("${dates[@]}")
  dos_needs "$dos"
  dos_needs "$checker"
  linux=$(cd "$(dirname "$linux")" && pwd)/${linux##*/}
  work=$(mktemp -d)
  # DOS_TEST_KEEP=1 keeps the boards as each program left them.
  if [ -n "${DOS_TEST_KEEP:-}" ]; then echo "the boards: $work"; else trap 'rm -rf "$work"' RETURN; fi
  mkdir "$work/boards"
  perl "$here/make_boards.pl" "$seed" "$count" "$work/boards" "$fixture_table" || return 1
  while read -r fixture_date; do
    [[ " ${run_dates[*]} " == *" $fixture_date "* ]] || run_dates+=("$fixture_date")
  done < <(awk '{ print $2 }' "$work/boards/FIXTURES" | sort -u)
  find "$work/boards" -type f -exec touch -d "${dates[0]} 10:00:00" {} +
  find "$work/boards" -type f -name DOOR.SYS | LC_ALL=C sort | awk 'NR % 2' |
    while IFS= read -r board; do touch -d "${dates[0]} 10:00:10" "$board"; done
  for date in "${run_dates[@]}"; do
    root=$work/$date/c
    mkdir -p "$work/$date/linux" "$root"
    mkdir -p "$work/$date/check" "$root/K"
    cp -R -p "$work"/boards/B* "$work/$date/linux/"
    cp -R -p "$work"/boards/B* "$work/$date/check/"
    cp -R -p "$work"/boards/B* "$root/"
    cp -R -p "$work"/boards/B* "$root/K/"
    dos_put_harness "$root" || { echo "FAIL: RUN.COM could not be built" >&2; return 1; }
    cp "$dos" "$root/SOLVARIN.COM" && cp "$checker" "$root/SOLVCHK.COM" || return 1
    run_linux "$linux" "$date" "$work/$date/linux"
    run_linux_check "$linux" "$date" "$work/$date/check"
    for board in "$root"/B*/; do
      board=${board%/}
      dos_run_line "${board##*/}" ""
      dos_run_line "K/${board##*/}" --check ">CHECK.TXT"
    done >"$work/$date/lines"
    started=$(date +%s%N)
    dos_start "$root" "$date" "$work/$date/lines" "$work/$date/dosbox.log" 900
    status=$?
    elapsed=$((($(date +%s%N) - started) / 10000000))
    printf '%s: DOSBox ran %d boards in %d.%02d s\n' "$date" "$(wc -l <"$work/boards/ABOUT")" $((elapsed / 100)) \
      $((elapsed % 100))
    [ "$status" -eq 0 ] || { echo "FAIL: DOSBox ended with status $status on $date" >&2; mismatches=$((mismatches + 1)); }
    dos_date=$(date -d "$date" '+%Y %-m %-d')
    local -A linux_trees=() dos_trees=()
    board_trees "$work/$date/linux" linux_trees
    board_trees "$root" dos_trees
    while read -r board about; do
      compared=$((compared + 1))
      compare_board "$board on $date: $about" "$work/$date/linux/$board" "$root/$board" "$dos_date" \
        "${linux_trees[$board]:-}" "${dos_trees[$board]:-}" || mismatches=$((mismatches + 1))
      compared=$((compared + 1))
      compare_check "$board on $date, the check: $about" "$work/$date/check/$board" "$root/K/$board" ||
        mismatches=$((mismatches + 1))
    done <"$work/boards/ABOUT"
    expect_fixtures "$date" "$work/boards/FIXTURES" "$work/$date/linux" "$root" || mismatches=$((mismatches + 1))
  done
  echo "$(wc -l <"$work/boards/ABOUT") boards on ${#run_dates[@]} dates: $compared runs and checks compared," \
    "$mismatches differ"
  [ "$mismatches" -eq 0 ]
}

main "$@"
