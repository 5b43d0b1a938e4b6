# Sourced by the scripts: makes sure the Debian packages they need are present.
# A script names what it needs (need_program, need_file, or the require_* groups
# below), then calls install_missing once: as root it installs every package found
# missing; otherwise it stops with the command to run.

missing_packages=()
# The repository's top folder, whose build/ the scripts use.
require_top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# runnable PROGRAM: PROGRAM is on the PATH as a program that can be run (a name that
# is there but cannot be run, such as a file left without its execute bit, is not).
runnable() {
  local path
  path=$(command -v "$1") && [ -f "$path" ] && [ -x "$path" ]
}

# note_missing PACKAGE: PACKAGE is to be installed (once, however often it is noted).
note_missing() {
  local package
  for package in "${missing_packages[@]}"; do
    [ "$package" != "$1" ] || return 0
  done
  missing_packages+=("$1")
}

# need_program PROGRAM PACKAGE: PACKAGE is missing unless PROGRAM can be run.
need_program() {
  runnable "$1" || note_missing "$2"
}

# need_file PATH PACKAGE: PACKAGE is missing unless the file PATH is there. A * in
# PATH stands for a part that varies between releases, such as a version number.
need_file() {
  local path
  for path in $1; do
    [ -f "$path" ] && return 0
  done
  note_missing "$2"
}

# install_missing: installs the packages the calls above found missing, when run as
# root, with apt-get (after adding the Debian architecture of a package named
# PACKAGE:ARCH, and updating the package lists when an install fails without it);
# otherwise prints the command that does it and exits 1.
install_missing() {
  [ ${#missing_packages[@]} -eq 0 ] && return 0
  local packages=("${missing_packages[@]}") architectures=() package arch command=""
  missing_packages=()
  for package in "${packages[@]}"; do
    [[ $package == *:* ]] || continue
    arch=${package#*:}
    [ "$arch" = "$(dpkg --print-architecture)" ] && continue
    dpkg --print-foreign-architectures | grep -qxF "$arch" && continue
    [[ " ${architectures[*]} " == *" $arch "* ]] || architectures+=("$arch")
  done
  if [ "$(id -u)" -ne 0 ]; then
    for arch in "${architectures[@]}"; do
      command+="sudo dpkg --add-architecture $arch && "
    done
    [ ${#architectures[@]} -eq 0 ] || command+="sudo apt-get update && "
    echo "Missing Debian packages. Install them with:" >&2
    echo "  ${command}sudo apt-get install -y ${packages[*]}" >&2
    exit 1
  fi
  echo "Installing ${packages[*]}" >&2
  for arch in "${architectures[@]}"; do
    dpkg --add-architecture "$arch"
  done
  export DEBIAN_FRONTEND=noninteractive
  apt-get install -y --no-install-recommends "${packages[@]}" >/dev/null ||
    { apt-get update >/dev/null && apt-get install -y --no-install-recommends "${packages[@]}" >/dev/null; } ||
    { echo "Could not install ${packages[*]}" >&2; exit 1; }
}

require_build_tools() {
  need_program cmake cmake
  need_program g++ g++
  need_program make make
}

# What the tests need beyond the build tools: GoogleTest, Google Benchmark (the ci
# preset's micro-benchmarks), faketime for the dates of the tests of the built
# program, GNU time for the peak memory of a run, and script for a pseudo-terminal
# (the program on a terminal, and --stdout as a board that joins a door's streams
# to the caller runs it).
require_test_tools() {
  need_file /usr/include/gtest/gtest.h libgtest-dev
  need_file /usr/include/benchmark/benchmark.h libbenchmark-dev
  need_program faketime faketime
  need_file /usr/bin/time time
  need_program script bsdutils
}

# GoogleTest's sources, which a cross-build builds with its own compiler.
require_cross_tests() {
  need_file /usr/src/googletest/CMakeLists.txt googletest
}

# Wine, 64-bit and 32-bit (the latter from Debian's i386 architecture).
require_wine() {
  need_program wine wine
  need_file /usr/lib/wine/wine64 wine64
  need_file /usr/lib/wine/wine wine32:i386
}

# The DOS program SOLVARIN.COM: g++ 12 with its 32-bit support, whose C++ headers
# the 16-bit code is compiled with (g++-12-multilib; not the unversioned
# g++-multilib, which Debian cannot install beside the ARM cross compilers); and
# DOSBox to run it.
require_dos_tools() {
  need_program g++-12 g++-12
  need_file /usr/include/x86_64-linux-gnu/c++/12/32/bits/c++config.h g++-12-multilib
  require_dosbox
}

require_dosbox() {
  need_program dosbox dosbox
}

# build_emulator PRESET: the command a program of that build is run under here, as
# the build wrote it (cmake/packaging.cmake, from the toolchain's
# CMAKE_CROSSCOMPILING_EMULATOR): qemu-user for ARM, Wine for Windows; nothing for
# the machine's own programs. Fails when the build has not been configured.
build_emulator() {
  local file=$require_top/build/$1/emulator
  [ -f "$file" ] || { echo "no $file: configure the $1 preset first" >&2; return 1; }
  cat "$file"
}

# The platforms' table, cmake/platforms.txt: one row a preset.
platform_table=$require_top/cmake/platforms.txt

# platform_rows: the table's rows, without its comments; read each with
#   read -r preset system test archive deb static programs wrapper tools text
platform_rows() {
  awk -v table="$platform_table" '/^#/ || NF == 0 { next }
    NF < 10 { print table ": line " NR " has not every column" > "/dev/stderr"; exit 2 }
    { print }' "$platform_table"
}

# platform_row PRESET: that preset's row; fails when the table has none.
platform_row() {
  awk -v preset="$1" '$1 == preset { print; found = 1 } END { exit !found }' "$platform_table" ||
    { echo "no row for the preset $1 in $platform_table" >&2; return 1; }
}

# require_tools TOOLS: the tools column of a row (PROGRAM=PACKAGE, /PATH=PACKAGE or
# @GROUP, separated by commas; - for none).
require_tools() {
  local tool
  [ "$1" != - ] || return 0
  for tool in ${1//,/ }; do
    case $tool in
      @*) "require_${tool#@}" ;;
      /*=*) need_file "${tool%%=*}" "${tool#*=}" ;;
      *=*) need_program "${tool%%=*}" "${tool#*=}" ;;
      *) echo "$platform_table: $tool is not PROGRAM=PACKAGE, /PATH=PACKAGE or @GROUP" >&2; exit 2 ;;
    esac
  done
}
