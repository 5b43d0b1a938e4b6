#!/bin/sh
# Runs solvarin for one node of a multi-node board, in a folder of that node's
# own beside this script (node1/, node2/, ...), so that callers on different
# nodes never share a configuration or a display file.
#
#   solvnode.sh [--check] [--ansi] [--ascii] [--stdout] NODE DROP-DIRECTORY
#
# NODE is the node number, DROP-DIRECTORY the directory where the board wrote
# this caller's drop file; a relative one is taken from the folder this script
# was started in. The node's solvarin.cfg is written afresh on each run, and the
# last caller's SOLVARIN.BBS, SOLVARIN.ANS and SOLVARIN.ASC are removed first:
# the board should show nodeNODE/SOLVARIN.BBS (or .ANS, .ASC) only when this
# script exits with status 0, and after a failed run no display file is left to
# show. --ansi, --ascii and --stdout, in any order before NODE, are passed on to
# the program. With --stdout the greeting goes to standard output, and the
# program's console and this script's own messages go to nodeNODE/solvarin.log
# instead of standard error, so that a board that joins the door's streams to
# the caller's line passes nothing else on; a failed run's line there names its
# date and time and the exit status. With --check, the setup check runs on the
# setup a run would have, and nothing is written.
me=solvnode.sh
log=
fail() {  # NODE CAUSE: one line naming the node and the cause
  line="$me: node $1: $2"
  # In the log with its date and time, when it can be written there.
  if [ -n "$log" ] && mkdir -p "$node" 2>/dev/null && echo "$(date '+%Y-%m-%d %H:%M:%S') $line" 2>/dev/null >>"$log"; then
    exit 1
  fi
  echo "$line" >&2
  exit 1
}
here=$(cd "$(dirname "$0")" && pwd) || exit 1
check=
formats=
while :; do
  case $1 in
    --check) check=--check ;;
    --ansi | --ascii | --stdout) formats="$formats $1" ;;
    *) break ;;
  esac
  shift
done
case $1 in
  '' | *[!0-9]*) echo "usage: $me [--check] [--ansi] [--ascii] [--stdout] NODE DROP-DIRECTORY" >&2; exit 1 ;;
esac
node=$here/node$1
# With --stdout standard error may reach the caller: a run's messages go to the
# node's log (the check's stay with the sysop who runs it).
case $formats in
  *--stdout*) [ -n "$check" ] || log=$node/solvarin.log ;;
esac
case $2 in
  '') fail "$1" "no drop-file directory given" ;;
  *'"'*) fail "$1" "the drop-file directory holds a double quote, which a configuration item cannot" ;;
  /*) drop=$2 ;;
  *) drop=$(pwd)/$2 ;;
esac
case $drop in
  */) ;;
  *) drop=$drop/ ;;
esac
[ -d "$drop" ] || fail "$1" "no drop-file directory $drop"
# The program beside this script (a door archive), else the installed one.
program=$here/solvarin
[ -x "$program" ] || program=solvarin

# Lines 1 and 2 are not read; the directories are quoted, so that a comma in one
# does not end its item.
config() {  # OUTPUT-DIRECTORY: the node's configuration; empty is the working directory
  printf '%s\r\n' "Board" "Sysop" "\"$drop\"" "${1:+\"$1\"}"
}

if [ -n "$check" ]; then
  # The same configuration in a scratch folder, naming the node's folder (or,
  # before its first run, the folder a run creates it in) as the display-file folder.
  scratch=$(mktemp -d) || fail "$1" "no scratch folder for the check"
  trap 'rm -rf "$scratch"' EXIT
  if [ -d "$node" ]; then
    config "$node/" >"$scratch/solvarin.cfg"
  else
    echo "$me: node $1: $node does not exist yet; a run creates it in $here" >&2
    config "$here/" >"$scratch/solvarin.cfg"
  fi
  (cd "$scratch" && "$program" --check $formats)
  exit $?
fi

# The last caller's display files, in each form the program writes.
remove_display_files() {
  find "$node" -maxdepth 1 \( -iname solvarin.bbs -o -iname solvarin.ans -o -iname solvarin.asc \) -exec rm -f {} +
}
mkdir -p "$node" 2>/dev/null || fail "$1" "cannot make the node's folder $node"
config "" >"$node/solvarin.cfg" 2>/dev/null || fail "$1" "cannot write $node/solvarin.cfg"
remove_display_files || fail "$1" "cannot remove the last caller's display files"
if [ -n "$log" ]; then
  (cd "$node" && exec "$program" $formats 2>>"$log")
else
  (cd "$node" && exec "$program" $formats)
fi
status=$?
if [ "$status" -eq 0 ]; then
  # A log that nothing was ever written to is not kept.
  [ -z "$log" ] || [ -s "$log" ] || rm -f "$log"
  exit 0
fi
# A display file that failed part way is not shown either.
remove_display_files
fail "$1" "no greeting for this caller (exit status $status); $me --check $1 DROP-DIRECTORY tells why"
