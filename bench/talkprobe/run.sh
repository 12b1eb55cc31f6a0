#!/usr/bin/env bash
# Whole-process time and peak memory of talkprobe exploring every slot of the
# sample game (target: under 0.5 s) and of the large generated game (511
# slots of 1000 to 4000 code words; target: under 20 s) with the default
# limits. The machine may be shared: user plus system time is the figure to
# compare, best of a few runs.
# Usage: bash bench/talkprobe/run.sh [build tree, default build]
set -euo pipefail
cd "$(dirname "$0")/../.."
tree=${1:-build}

if [[ ! -x /usr/bin/time ]]; then
   echo "run.sh: /usr/bin/time is missing (Debian package \"time\")"
   exit 1
fi

cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$tree" -j 2 --target makegame talkprobe
talkprobe="$tree/source/tools/talkprobe/talkprobe"
makegame="$tree/source/tools/makegame/makegame"

for game in sample large; do
   folder="$tree/bench-talkprobe-$game"
   if [[ "$game" == large ]]; then
      "$makegame" "$folder" --large --kind uw1 >/dev/null
   else
      "$makegame" "$folder" --kind uw1 >/dev/null
   fi
   report="$tree/bench-talkprobe-$game.txt"
   times="$tree/bench-talkprobe-$game-time.txt"
   status=0
   /usr/bin/time -v "$talkprobe" "$folder/uw1" data/babglobs.dat --explore "*" >"$report" 2>"$times" || status=$?
   echo "talkprobe --explore \"*\" on the $game game (exit status $status)"
   tail -n 1 "$report"
   grep -E 'Elapsed \(wall clock\)|Maximum resident set size|User time|System time' "$times"
done
