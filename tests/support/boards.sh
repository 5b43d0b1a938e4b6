# The board files and the console messages the shell tests share (sourced after
# greeting.sh, which has crlf).

# The console messages of a failing run.
readonly file_not_found="Cannot Find Configuration File!"
readonly unexpected_error="Unexpected Error - Program Terminated"
readonly drop_file_rejected="Error in Drop File - Program Terminated"

lf() { printf '%s\n' "$@"; }
config() { crlf "Test Board" "Test Sysop" "$1" "$2"; }
drop_file() {  # name, birth date, city
  crlf 1 "$1" PASSWORD 10 N Y 60 555-555-0100 "${3:-Springfield IL}" "$2" 1 0 0 0 Y N \
    "Test Board" "Test Sysop" ALIAS N
}
days_from() {  # ISO-DATE ISO-DATE: the days between them, whichever is later
  local days=$((($(date -u -d "$2" +%s) - $(date -u -d "$1" +%s)) / 86400))
  echo "${days#-}"
}
