#!/usr/bin/env bash
# Whole-process time and peak memory of talkprobe loading a hostile
# babglobs.dat into the sample game: 262,144 records of 4 bytes (a megabyte),
# each claiming 4096 globals, the most a conversation stack holds. Target:
# under 1 s and 50 MB, as the file's size allows (it once took gigabytes).
# The machine may be shared: user plus system time is the figure to compare.
# Usage: bash bench/import/hostile-globals.sh [build tree, default build]
set -euo pipefail
cd "$(dirname "$0")/../.."
tree=${1:-build}

if [[ ! -x /usr/bin/time ]]; then
   echo "hostile-globals.sh: /usr/bin/time is missing (Debian package \"time\")"
   exit 1
fi

cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$tree" -j 2 --target makegame talkprobe
folder="$tree/bench-hostile-globals"
"$tree/source/tools/makegame/makegame" "$folder" --kind uw1 >/dev/null
python3 - "$folder/uw1/data/babglobs.dat" <<'PYTHON'
import struct, sys
with open(sys.argv[1], "wb") as out:
    out.write(b"".join(struct.pack("<HH", record & 0xFFFF, 4096) for record in range(262144)))
PYTHON

times="$tree/bench-hostile-globals-time.txt"
status=0
echo quit | /usr/bin/time -v "$tree/source/tools/talkprobe/talkprobe" "$folder/uw1" data/babglobs.dat \
   >/dev/null 2>"$times" || status=$?
echo "talkprobe with a babglobs.dat of 262,144 records claiming 4096 globals each (exit status $status)"
grep -E 'Elapsed \(wall clock\)|Maximum resident set size|User time|System time' "$times"
