#!/usr/bin/env bash
# The whole test suite on a fresh machine: installs what is missing, then
# builds and tests the native tree, the same tree under AddressSanitizer and
# UndefinedBehaviorSanitizer, the fuzz targets (a short bounded run each) and
# the Windows tree under Wine; then installs and packages the tools and packs
# the Windows zips of the debugger and of the tools (scripts/check-install.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
bash scripts/install-deps.sh

step() { printf '\n=== %s ===\n' "$*"; }

step "native build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGROTTIX_WERROR=ON >/dev/null
cmake --build build -j "$jobs"

step "sanitizer build (address, undefined)"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGROTTIX_SANITIZE=ON \
   -DGROTTIX_BUILD_BENCH=OFF >/dev/null
cmake --build build-sanitize -j "$jobs"

step "fuzz targets (clang, libFuzzer)"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
   -DGROTTIX_BUILD_TESTS=OFF -DGROTTIX_BUILD_BENCH=OFF -DGROTTIX_BUILD_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$jobs"

step "Windows build (mingw-w64)"
cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
   -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DGROTTIX_WERROR=ON >/dev/null
cmake --build build-windows -j "$jobs"

step "fuzz runs"
bash scripts/run-fuzz.sh build-fuzz

step "sanitizer tests"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
   ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -LE no-sanitize

step "Windows tests (Wine, Xvfb)"
ctest --test-dir build-windows --output-on-failure

step "native tests"
ctest --test-dir build --output-on-failure -j "$jobs"

step "install, Debian package, Windows zip"
bash scripts/check-install.sh build build-windows
