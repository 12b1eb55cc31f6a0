#!/usr/bin/env bash
# Whole-process time and peak memory of talkforge "conv compile" of a source
# of a megabyte into the sample game's slot 1: the slot's decompiled source
# grown with many small functions, and with one long function. Target: a
# peak under 200 MB. The machine may be shared: user plus system time is the
# figure to compare, best of a few runs.
# Usage: bash bench/listing/run.sh [build tree, default build-measure]
set -euo pipefail
cd "$(dirname "$0")/../.."
tree=${1:-build-measure}

if [[ ! -x /usr/bin/time ]]; then
   echo "run.sh: /usr/bin/time is missing (Debian package \"time\")"
   exit 1
fi

cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$tree" -j 2 --target makegame talkforge write_long_source
talkforge=$(find "$tree/source/tools/talkforge" -maxdepth 2 -type f -name talkforge -perm -u+x | head -n 1 || true)
[[ -n "$talkforge" ]] || { echo "run.sh: no talkforge program in $tree"; exit 1; }

work="$tree/bench-listing"
rm -rf "$work"
mkdir -p "$work"
"$tree/source/tools/makegame/makegame" "$work" >/dev/null
"$talkforge" conv decompile "$work/uw1" 1 "$work/slot1.c" >/dev/null
echo "slot 1 decompiled: $(stat -c %s "$work/slot1.c") bytes"

for shape in many one; do
   source="$work/grown-$shape.c"
   "$tree/bench/listing/write_long_source" "$shape" 1048576 "$source" "$work/slot1.c"
   # a fresh game each time, so that both compile into the same archive
   rm -rf "$work/game-$shape"
   cp -r "$work/uw1" "$work/game-$shape"
   report="$work/time-$shape.txt"
   /usr/bin/time -v "$talkforge" conv compile "$work/game-$shape" 1 "$source" >"$work/out-$shape.txt" 2>"$report" || true
   echo "talkforge conv compile of $(stat -c %s "$source") bytes ($shape function(s))"
   grep -E 'Elapsed \(wall clock\)|Maximum resident set size|User time|System time|Exit status' "$report"
   grep -v -E '^\s' "$report" | grep -v 'Command being timed' | head -n 5 || true
done
