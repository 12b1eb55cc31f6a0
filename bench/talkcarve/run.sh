#!/usr/bin/env bash
# Whole-process time and peak memory of talkcarve decompiling the large
# generated game (511 slots of 1000 to 4000 code words) with "*", without
# and with --show-disasm. The machine may be shared: user plus system time
# is the figure to compare, best of a few runs.
# Usage: bash bench/talkcarve/run.sh [build tree, default build]
set -euo pipefail
cd "$(dirname "$0")/../.."
tree=${1:-build}

if [[ ! -x /usr/bin/time ]]; then
   echo "run.sh: /usr/bin/time is missing (Debian package \"time\")"
   exit 1
fi
if [[ ! -f source/tools/talkcarve/CMakeLists.txt ]]; then
   echo "run.sh: talkcarve is not part of this tree yet"
   exit 1
fi

cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$tree" -j 2 --target makegame talkcarve
talkcarve=$(find "$tree/source/tools/talkcarve" -maxdepth 2 -type f -name talkcarve -perm -u+x | head -n 1 || true)
[[ -n "$talkcarve" ]] || { echo "run.sh: no talkcarve program in $tree"; exit 1; }

game="$tree/bench-game"
"$tree/source/tools/makegame/makegame" "$game" --large --kind uw1 >/dev/null
words=$(( ( $(stat -c %s "$game/uw1/data/cnv.ark") ) / 2 ))
echo "large game: $game/uw1 (cnv.ark of about $words words)"

# the listing alone and interleaved with the disassembly (the larger output)
for option in "" "--show-disasm"; do
   report="$tree/bench-talkcarve${option}.txt"
   listing="$tree/bench-talkcarve${option}-listing.txt"
   /usr/bin/time -v "$talkcarve" "$game/uw1" "*" $option >"$listing" 2>"$report"
   echo "talkcarve \"*\" ${option}"
   echo "listing: $(wc -l <"$listing") lines, $(stat -c %s "$listing") bytes"
   grep -E 'Elapsed \(wall clock\)|Maximum resident set size|User time|System time|Exit status' "$report"
done
