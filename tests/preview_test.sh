#!/usr/bin/env bash
# Runs the built solvarin-preview on files that a caller's name or a damaged disk
# could leave, and on endless and huge input, checking what reaches the terminal.
#
#   preview_test.sh PREVIEW
#
# SOLVARIN_EMULATOR, when set, is the emulator a cross build runs under: the
# preview's line ends and limits are the host's own there, so the test is skipped.
set -u

preview=$1
[ -z "${SOLVARIN_EMULATOR:-}" ] || { echo "skipped: needs the native program: the preview's line ends and limits are the host's own"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Each row: a name, the file's bytes (printf format), what is shown (printf
# format), with standard output a file and so no colours.
rows=(
  "escape sequence in a name|A\033[2J\033]0;x\007|A\342\206\220[2J\342\206\220]0;x\342\200\242"
  "other control bytes|\001\010\011\013\014\032\037\177|\342\230\272\342\227\230\342\227\213\342\231\202\342\231\200\342\206\222\342\226\274\342\214\202"
  "NUL is blank|a\000b|a b"
  "code page 437 high bytes|\200\260\311\315\341\376\377|\303\207\342\226\221\342\225\224\342\225\220\303\237\342\226\240\302\240"
  "colour codes are dropped off a terminal|@X0EHi, @x07there @XZZ|Hi, there @XZZ"
  "CR LF is the line end|   \r\n@X07\r\n|   \n\n"
)
for row in "${rows[@]}"; do
  IFS='|' read -r name input shown <<<"$row"
  printf "$input" >file.bbs
  "$preview" file.bbs >stdout 2>stderr
  status=$?
  [ "$status" -eq 0 ] || fail "$name: exit status $status"
  cmp -s stdout <(printf "$shown") || fail "$name: shows $(od -c stdout | head -3)"
  "$preview" - <file.bbs >stdin_out 2>&1
  cmp -s stdin_out stdout || fail "$name: standard input shows otherwise: $(od -c stdin_out | head -3)"
done

# Colours only where they are wanted; a terminal is not at hand here, so this
# only checks that the switches do not turn colours on.
printf '@X0EHi' >file.bbs
for setting in "NO_COLOR=1" "TERM=dumb" "NO_COLOR="; do
  env "$setting" "$preview" file.bbs >stdout
  [ "$(cat stdout)" = Hi ] || fail "$setting: shows $(od -c stdout | head -2)"
done

"$preview" missing.bbs >stdout 2>stderr
status=$?
[ "$status" -eq 1 ] || fail "missing file: exit status $status"
[ "$(cat stderr)" = "solvarin-preview: missing.bbs: No such file or directory" ] ||
  fail "missing file: says $(cat stderr)"
[ ! -s stdout ] || fail "missing file: shows $(cat stdout)"

"$preview" . >stdout 2>stderr
[ "$(cat stderr)" = "solvarin-preview: .: Is a directory" ] || fail "directory: says $(cat stderr)"

"$preview" --version >stdout 2>stderr || fail "--version: exit status $?"
[ "$(cat stdout)" = "solvarin-preview $SOLVARIN_VERSION" ] || fail "--version: says $(cat stdout)"
"$preview" --help >stdout 2>stderr || fail "--help: exit status $?"
grep -q "^usage: solvarin-preview" stdout || fail "--help: says $(cat stdout)"
"$preview" >stdout 2>stderr
status=$?
[ "$status" -eq 2 ] && grep -q "^usage:" stderr || fail "no file: exit status $status, says $(cat stderr)"

# Endless and huge input in bounded memory: an address-space limit far below what
# was read, except under a sanitizer, whose shadow memory is its own.
limit=(prlimit --as=67108864)
size=1073741824
if [ -n "${ASAN_OPTIONS:-}" ]; then
  limit=()
  size=67108864
fi
# /dev/zero never ends: the preview stops when its reader goes, with the reason
# (a SIGPIPE it would otherwise die of is ignored here).
bounded=$( (trap '' PIPE; "${limit[@]}" "$preview" /dev/zero 2>stderr; echo $? >status) |
  head -c 10485760 | wc -c)
[ "$bounded" -eq 10485760 ] || fail "/dev/zero: $bounded bytes shown"
[ "$(cat status)" -eq 1 ] || fail "/dev/zero: exit status $(cat status)"
[ "$(cat stderr)" = "solvarin-preview: standard output: Broken pipe" ] || fail "/dev/zero: says $(cat stderr)"
# A gigabyte on standard input, each NUL shown as one blank.
shown=$(head -c "$size" /dev/zero | /usr/bin/time -o peak -f %M "${limit[@]}" "$preview" - 2>stderr | wc -c)
echo "a stream of $size bytes: peak memory $(tail -n 1 peak) KiB"
[ "$shown" -eq "$size" ] || fail "a stream of $size bytes: $shown shown, $(cat stderr)"
[ -n "${ASAN_OPTIONS:-}" ] || [ "$(tail -n 1 peak)" -lt 16384 ] || fail "peak memory $(tail -n 1 peak) KiB"

[ "$failures" -eq 0 ]
