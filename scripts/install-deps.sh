#!/usr/bin/env bash
# Installs every Debian package the build, the tests, the sanitizer and fuzz
# builds and the Windows cross-build need. Idempotent: when everything is
# present it prints nothing and touches no package list.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev zlib1g-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  # fails chosen system calls of the programs in the tests (full disk, failing flush)
  strace
  clang libclang-rt-14-dev
  g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64
  # zlib for the Windows build of the console programs, linked statically
  libz-mingw-w64-dev
  wine64 xvfb xauth imagemagick
  # the Debian package: cpack finds its dependencies with dpkg-shlibdeps,
  # which needs file to tell programs from other files
  dpkg-dev file
  # draws gxscope's command images when the Windows tree is configured
  python3
  # lays out the answer maps of talkprobe --explore --map FILE.svg
  graphviz
  # gettext's programs and library judge the PO files of talkforge strings export-po
  gettext libgettextpo-dev
  # the X extensions Wine's display driver loads at run time (recommended only)
  libxrender1 libxrandr2 libxi6 libxcursor1 libxinerama1 libxcomposite1
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "installing: ${missing[*]}"
sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
