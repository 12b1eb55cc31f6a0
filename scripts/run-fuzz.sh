#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build tree for a short, bounded time,
# starting from its seed corpus in fuzz/corpus/<target>. FUZZ_SECONDS sets
# the time of each target for longer runs (default 20, what CI uses):
#    FUZZ_SECONDS=600 bash scripts/run-fuzz.sh build-fuzz
set -euo pipefail
cd "$(dirname "$0")/.."
tree=${1:-build-fuzz}
seconds=${FUZZ_SECONDS:-20}

shopt -s nullglob
targets=("$tree"/fuzz/fuzz_*)
if [[ ${#targets[@]} -eq 0 ]]; then
   echo "no fuzz targets built"
   exit 0
fi

for target in "${targets[@]}"; do
   [[ -x "$target" && -f "$target" ]] || continue
   name=$(basename "$target")
   corpus="$tree/fuzz/corpus-$name"
   mkdir -p "$corpus"
   seeds=()
   [[ -d "fuzz/corpus/$name" ]] && seeds=("fuzz/corpus/$name")
   # a target's dictionary of the words its format holds lies beside its source
   dictionary=()
   for dict in fuzz/*/"$name".dict; do
      dictionary=(-dict="$dict")
   done
   echo "fuzzing $name for ${seconds}s"
   # an input that takes seconds, or a claim that allocates far more than the
   # input is worth, is a fault of the reader: it fails the run
   "$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=512 -malloc_limit_mb=256 \
      -print_final_stats=0 "${dictionary[@]}" \
      "$corpus" "${seeds[@]}" >"$tree/fuzz/$name.log" 2>&1 || {
      tail -n 60 "$tree/fuzz/$name.log"
      echo "fuzz target $name found a fault"
      exit 1
   }
done
