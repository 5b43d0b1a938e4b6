#!/bin/sh
# Runs solvarin for one node of a multi-node board, in a folder of that node's
# own beside this script (node1/, node2/, ...), so that callers on different
# nodes never share a configuration or a display file.
#
#   solvnode.sh NODE DROP-DIRECTORY
#
# NODE is the node number, DROP-DIRECTORY the directory where the board wrote
# this caller's drop file. The node's solvarin.cfg is written afresh on each run,
# and the last caller's SOLVARIN.BBS is removed first: the board should show
# nodeNODE/SOLVARIN.BBS only when this script exits with status 0, and after a
# failed run no display file is left to show.
here=$(cd "$(dirname "$0")" && pwd) || exit 1
case $1 in
  '' | *[!0-9]*) echo "usage: solvnode.sh NODE DROP-DIRECTORY" >&2; exit 1 ;;
esac
case $2 in
  '' | *'"'*) echo "solvnode.sh: no usable drop-file directory given" >&2; exit 1 ;;
  */) drop=$2 ;;
  *) drop=$2/ ;;
esac
node=$here/node$1
mkdir -p "$node" || exit 1
# Lines 1 and 2 are not read; the drop-file directory is quoted, so that a comma
# in it does not end the item; an empty line 4 is the working directory.
printf "%s\r\n" "Board" "Sysop" "\"$drop\"" "" >"$node/solvarin.cfg" || exit 1
find "$node" -maxdepth 1 -iname solvarin.bbs -exec rm -f {} + || exit 1
# The program beside this script (a door archive), else the installed one.
program=$here/solvarin
[ -x "$program" ] || program=solvarin
(cd "$node" && exec "$program")
status=$?
# A display file that failed part way is not shown either.
[ "$status" -eq 0 ] || find "$node" -maxdepth 1 -iname solvarin.bbs -exec rm -f {} +
exit "$status"
