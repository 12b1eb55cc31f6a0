#!/usr/bin/env bash
# Whole-process time and peak memory of talkprobe exploring every slot of the
# sample game (target: under 0.5 s) and of the large generated game (511
# slots of 1000 to 4000 code words; target: under 20 s) with the default
# limits; the same with --coverage, which counts the paths of every line
# (target: under 1.3 times the exploration alone); and --trace of a play of
# 1,000 answers (target: under 1 s). The machine may be shared: user plus system time is the figure to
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

   coverage="$tree/bench-talkprobe-$game-coverage"
   rm -rf "$coverage"
   mkdir -p "$coverage"
   covered="$tree/bench-talkprobe-$game-coverage-time.txt"
   status=0
   /usr/bin/time -v "$talkprobe" "$folder/uw1" data/babglobs.dat --explore "*" --coverage "$coverage" \
      >/dev/null 2>"$covered" || status=$?
   echo "talkprobe --explore \"*\" --coverage on the $game game (exit status $status)"
   grep -E 'Elapsed \(wall clock\)|Maximum resident set size|User time|System time' "$covered"
   awk -F': ' '/User time|System time/ { sum[FILENAME] += $2 }
      END { printf "coverage costs %.2f times the exploration (user plus system time)\n",
         sum[ARGV[2]] / sum[ARGV[1]] }' "$times" "$covered"
done

# Mira asks about her lamps 999 times, then is left: 1,000 answers, each
# statement's line printed before it runs
folder="$tree/bench-talkprobe-sample"
answers=$(printf '1,%.0s' $(seq 999))3
times="$tree/bench-talkprobe-trace-time.txt"
status=0
/usr/bin/time -v "$talkprobe" "$folder/uw1" data/babglobs.dat --play 1 --answers "$answers" --trace \
   >"$tree/bench-talkprobe-trace.txt" 2>"$times" || status=$?
echo "talkprobe --play 1 --trace with 1,000 answers (exit status $status, $(wc -l <"$tree/bench-talkprobe-trace.txt") lines)"
grep -E 'Elapsed \(wall clock\)|Maximum resident set size|User time|System time' "$times"
