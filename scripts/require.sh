# Sourced by the scripts: makes sure the Debian packages they need are present.
# As root it installs what is missing; otherwise it stops with the command to run.

# require PACKAGE=CHECK ...: CHECK is a shell test that passes when PACKAGE is there.
require() {
  local missing=() spec
  for spec in "$@"; do
    eval "${spec#*=}" >/dev/null 2>&1 || missing+=("${spec%%=*}")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null ||
    { apt-get update >/dev/null && apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null; } ||
    { echo "Could not install ${missing[*]}" >&2; exit 1; }
}

require_build_tools() {
  require cmake="command -v cmake" g++="command -v g++" make="command -v make"
}
