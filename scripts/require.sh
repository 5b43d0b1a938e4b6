# Sourced by the scripts: makes sure the Debian packages they need are present.
# As root it installs what is missing; otherwise it stops with the command to run.

# runnable PROGRAM: PROGRAM is on the PATH as a program that can be run (a name that
# is there but cannot be run, such as a file left without its execute bit, is not).
runnable() {
  local path
  path=$(command -v "$1") && [ -f "$path" ] && [ -x "$path" ]
}

# require PACKAGE=CHECK ...: CHECK is a shell test that passes when PACKAGE is there.
require() {
  local missing=() need
  for need in "$@"; do
    eval "${need#*=}" >/dev/null 2>&1 || missing+=("${need%%=*}")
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
  require cmake="runnable cmake" g++="runnable g++" make="runnable make"
}

# mingw-w64 for the Windows cross-builds, GoogleTest's sources to build with it, and
# Wine, 64-bit and 32-bit, to run what they build.
require_windows_tools() {
  require googletest="test -f /usr/src/googletest/CMakeLists.txt" \
    g++-mingw-w64-x86-64="runnable x86_64-w64-mingw32-g++-posix" \
    g++-mingw-w64-i686="runnable i686-w64-mingw32-g++-posix" \
    wine="runnable wine" wine64="test -x /usr/lib/wine/wine64"
  # The 32-bit Wine comes from Debian's i386 architecture.
  dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q 'ok installed' && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing the 32-bit Wine. Install it with:" >&2
    echo "  sudo dpkg --add-architecture i386 && sudo apt-get update && sudo apt-get install -y wine32:i386" >&2
    exit 1
  fi
  echo "Installing wine32:i386" >&2
  dpkg --add-architecture i386
  apt-get update >/dev/null
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends wine32:i386 >/dev/null
}

# The cross compilers for 64-bit and 32-bit ARM Linux, GoogleTest's sources to build
# with them, and qemu-user to run what they build.
require_arm_tools() {
  require googletest="test -f /usr/src/googletest/CMakeLists.txt" \
    g++-aarch64-linux-gnu="runnable aarch64-linux-gnu-g++" \
    g++-arm-linux-gnueabihf="runnable arm-linux-gnueabihf-g++" \
    qemu-user="runnable qemu-aarch64 && runnable qemu-arm"
}

# DOSBox, to run the DOS program SOLVARIN.COM without a window or sound.
require_dos_tools() {
  require dosbox="runnable dosbox"
}

# How a program of a Debian ARM architecture runs here: under qemu-user with the
# cross compilers' sysroot, as CTest starts it (cmake/linux-cross.cmake). faketime
# outside qemu still sets its date; its preload library is the host's, which the
# ARM loader is not given. Nothing for the machine's own architecture.
arm_emulator() {  # DEBIAN-ARCH
  case $1 in
    arm64) echo "qemu-aarch64 -L /usr/aarch64-linux-gnu -U LD_PRELOAD" ;;
    armhf) echo "qemu-arm -L /usr/arm-linux-gnueabihf -U LD_PRELOAD" ;;
    *) echo "" ;;
  esac
}
