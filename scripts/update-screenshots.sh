#!/usr/bin/env bash
# Makes the README's pictures of gxscope again: builds the Windows tree, runs
# the Wine tests that take them, and copies each (recompressed) into
# docs/images under the name docs/images/screenshots.txt gives it.
# Usage: scripts/update-screenshots.sh [BUILD_FOLDER]   (default build-windows)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-windows}
list=docs/images/screenshots.txt

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
   -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake >/dev/null
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure \
   -R '^(wine_prefix|gxscope_frame_test|gxscope_tiles_test|gxscope_lua_test)$'

while read -r made kept; do
   case "$made" in '' | '#'*) continue ;; esac
   source="$build/tests/win32/$made"
   target="docs/images/$kept"
   # written beside the old copy, which it replaces only once complete
   if ! convert "$source" -strip -define png:compression-level=9 "png:$target.new"; then
      rm -f "$target.new"
      echo "update-screenshots: $source could not be copied to $target" >&2
      exit 1
   fi
   mv "$target.new" "$target"
   echo "$target"
done <"$list"

ctest --test-dir "$build" --output-on-failure -R '^readme_screenshots$'
