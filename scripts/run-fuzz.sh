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

# fuzz TARGET LOG OPTIONS... -- FOLDERS...: one bounded run, the first folder
# the one that keeps what the fuzzer finds
fuzz() {
   local target=$1 log=$2
   shift 2
   local options=()
   while [[ $1 != -- ]]; do
      options+=("$1")
      shift
   done
   shift
   # an input that takes seconds, or a claim that allocates far more than the
   # input is worth, is a fault of the reader: it fails the run
   "$target" -timeout=5 -rss_limit_mb=512 -malloc_limit_mb=256 -print_final_stats=0 "${options[@]}" \
      "$@" >"$log" 2>&1 || {
      tail -n 60 "$log"
      echo "fuzz target $(basename "$target") found a fault"
      exit 1
   }
}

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
   fuzz "$target" "$tree/fuzz/$name.log" -max_total_time="$seconds" "${dictionary[@]}" -- "$corpus" "${seeds[@]}"

   # a target with long seeds, written at build time, runs again on inputs of
   # up to a megabyte, from those seeds on: the short run's limit (the
   # longest seed, at least 4 KB) never reaches the sizes where a reader's
   # time and memory grow with the input. Each input takes a while, so the
   # run is as short as the other.
   long="$tree/fuzz/long-seeds-$name"
   if [[ -d "$long" ]]; then
      mkdir -p "$corpus-long"
      echo "fuzzing $name with inputs up to 1 MB for ${seconds}s"
      fuzz "$target" "$tree/fuzz/$name-long.log" -max_total_time="$seconds" -max_len=1048576 -len_control=0 \
         "${dictionary[@]}" -- "$corpus-long" "$long" "${seeds[@]}"
   fi
done
