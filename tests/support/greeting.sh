# The display file the program writes, for the shell tests (sourced).
# SOLVARIN_VERSION is the version the fifth line shows.

crlf() { printf '%s\r\n' "$@"; }
# congratulation NAME COUNT: the third line, with the count as the number text
# shows it (a sign position, the digits, a space: " 10762 ").
congratulation() { printf '%s' "@X0ECongratulations, $1!  You are$2days old today."; }
version_line() { printf '%s' "   SOLVARIN v$SOLVARIN_VERSION - Copyright (C) 2026 The Solvarin Developers"; }
# greeting LINE3: the seven lines.
greeting() { crlf "   " "   " "$1" "@X07" "$(version_line)" "   " "   "; }

# The same lines in the other forms (SOLVARIN.ANS and standard output, SOLVARIN.ASC),
# where the name comes as the caller's terminal is to get it. @X0E is yellow on black:
# a bright foreground is bold, and the PC's brown (6) is ANSI's yellow (33); @X07 is
# light grey (ANSI's white, 37) on black (40); the ANSI form ends with a reset.
readonly ansi_yellow=$'\e[0;1;33;40m' ansi_grey=$'\e[0;37;40m' ansi_reset=$'\e[0m'
# ansi_greeting NAME COUNT, ascii_greeting NAME COUNT: COUNT as congratulation takes it.
ansi_greeting() {
  crlf "   " "   " "${ansi_yellow}Congratulations, $1!  You are$2days old today." "$ansi_grey" "$(version_line)" \
    "   " "   "
  printf '%s' "$ansi_reset"
}
ascii_greeting() { crlf "   " "   " "Congratulations, $1!  You are$2days old today." "" "$(version_line)" "   " "   "; }
# greeting_in FORM NAME COUNT: the greeting in that form: board (SOLVARIN.BBS), ansi
# or ascii.
greeting_in() {
  case $1 in
    board) greeting "$(congratulation "$2" "$3")" ;;
    ansi) ansi_greeting "$2" "$3" ;;
    ascii) ascii_greeting "$2" "$3" ;;
  esac
}
# What the typical caller (TEST CALLER, born 15 July 1970) is greeted with on
# 1 January 2000.
typical_congratulation=$(congratulation "TEST CALLER" " 10762 ")
