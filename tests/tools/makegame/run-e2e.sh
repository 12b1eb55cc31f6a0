#!/usr/bin/env bash
# End-to-end runs of the console programs on the game folders makegame
# writes from the sample sources.
#
#   run-e2e.sh talkcarve <makegame> <talkcarve> <expected folder> <work folder>
#      decompiles all slots of every kind of folder: the listings of the plain,
#      the compressed (second game), the demo and the zipped folder must be
#      the same, and equal expected/talkcarve-all.txt; slot 1 with
#      --show-disasm must equal expected/talkcarve-slot1-disasm.txt.
#   run-e2e.sh talkprobe <makegame> <talkprobe> <expected folder> <work folder>
#      plays Mira's conversation (slot 1) through its menu to its end from
#      the answers in expected/talkprobe-mira.in; the transcript must equal
#      expected/talkprobe-mira.txt.
#
# Expected outputs are written by a person once and read before they are
# kept: run with UPDATE_EXPECTED=1 to write missing or changed ones, read
# them, then commit them.
set -euo pipefail

mode=$1
makegame=$2
program=$3
expected=$4
work=$5

rm -rf "$work"
mkdir -p "$work"
failed=0

check() { # name actual-file
   local name=$1 actual=$2
   if [[ "${UPDATE_EXPECTED:-0}" == 1 ]]; then
      cp "$actual" "$expected/$name"
      echo "wrote $expected/$name: read it before keeping it"
      return
   fi
   if [[ ! -f "$expected/$name" ]]; then
      echo "missing expected output $expected/$name"
      echo "write it with UPDATE_EXPECTED=1 ctest -R makegame_e2e, read it, keep it"
      failed=1
      return
   fi
   if ! diff -u "$expected/$name" "$actual" >"$work/$name.diff"; then
      echo "output differs from $expected/$name:"
      head -n 80 "$work/$name.diff"
      failed=1
   fi
}

case "$mode" in
talkcarve)
   "$makegame" "$work/games" --kind all >/dev/null
   for kind in uw1 demo uw2 uw1-zip; do
      "$program" "$work/games/$kind" "*" >"$work/$kind.txt"
   done
   for kind in demo uw2 uw1-zip; do
      if ! cmp -s "$work/uw1.txt" "$work/$kind.txt"; then
         echo "the listing of the $kind folder differs from the first game's:"
         diff -u "$work/uw1.txt" "$work/$kind.txt" | head -n 40 || true
         failed=1
      fi
   done
   grep -q '^; conversation for Mira Vell, the lamp keeper (1)$' "$work/uw1.txt" || {
      echo "no listing of slot 1 in the output"
      failed=1
   }
   check talkcarve-all.txt "$work/uw1.txt"
   "$program" "$work/games/uw2" 1 --show-disasm >"$work/slot1-disasm.txt"
   check talkcarve-slot1-disasm.txt "$work/slot1-disasm.txt"
   ;;
talkprobe)
   "$makegame" "$work/games" --kind uw1 >/dev/null
   # the folder is named in the banner: keep the transcript free of it
   "$program" "$work/games/uw1" data/babglobs.dat <"$expected/talkprobe-mira.in" \
      | sed "s|$work/games/uw1|<game>|g" >"$work/talkprobe-mira.txt"
   grep -q '^conversation ended' "$work/talkprobe-mira.txt" || {
      echo "the conversation did not run to its end"
      failed=1
   }
   check talkprobe-mira.txt "$work/talkprobe-mira.txt"
   ;;
*)
   echo "unknown mode $mode"
   exit 2
   ;;
esac

if [[ $failed -ne 0 ]]; then
   exit 1
fi
echo "end-to-end $mode: passed"
