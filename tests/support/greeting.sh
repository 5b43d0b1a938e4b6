# The display file the program writes, for the shell tests (sourced).
# SOLVARIN_VERSION is the version the fifth line shows.

crlf() { printf '%s\r\n' "$@"; }
# congratulation NAME COUNT: the third line, with the count as the number text
# shows it (a sign position, the digits, a space: " 10762 ").
congratulation() { printf '%s' "@X0ECongratulations, $1!  You are$2days old today."; }
# greeting LINE3: the seven lines.
greeting() {
  crlf "   " "   " "$1" "@X07" "   SOLVARIN v$SOLVARIN_VERSION - Copyright (C) 2026 The Solvarin Developers" \
    "   " "   "
}
# What the typical caller (TEST CALLER, born 15 July 1970) is greeted with on
# 1 January 2000.
typical_congratulation=$(congratulation "TEST CALLER" " 10762 ")
