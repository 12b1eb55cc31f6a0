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
# Both also run on copies of the folders with every name in upper case, as
# the game's files sit on a disk after a DOS install, given with a trailing
# separator and from another working folder: the output must not change.
#
#   run-e2e.sh large <makegame> <talkcarve> <reference talkcarve> <work folder>
#      decompiles all slots of the large generated game (makegame --large) in
#      every kind of folder: the listings must equal the
#      reference program's listing of the plain folder.
#   run-e2e.sh talkforge <makegame> <talkforge> <reference talkforge> <work folder>
#      exports the strings and the conversations of the plain and the second
#      game's folder: the files must equal the reference program's. Imports
#      them back into the plain folder, then changed strings over the first
#      import's file: the game's files are replaced, the first import keeps
#      the originals as .bak, and a new export gives the imported text.
#
# Expected outputs are written by a person once and read before they are
# kept: run with UPDATE_EXPECTED=1 to write missing or changed ones, read
# them, then commit them.
#
# The Windows builds run through a launcher: E2E_LAUNCHER names it (the Wine
# runner of the Windows tree), and E2E_WINDOWS=1 hands the programs Windows
# paths (drive Z: is the root of the Linux file system under Wine) and
# requires their output in the text mode of Windows, every line ending in
# CR LF; the CRs are dropped before the outputs are compared.
set -euo pipefail

mode=$1
makegame=$2
program=$3
expected=$4
work=$5
launcher=${E2E_LAUNCHER:-}
windows=${E2E_WINDOWS:-0}

rm -rf "$work"
mkdir -p "$work"
failed=0

# a folder as the program is given it
folder_arg() { # path
   if [[ "$windows" == 1 ]]; then
      local path=$1
      printf 'Z:%s' "${path//\//\\}"
   else
      printf '%s' "$1"
   fi
}

# runs the program under test (through the launcher) with its standard output
# into a file, in the line ends of Linux
run() { # output-file arguments...
   local output=$1
   shift
   if [[ "$windows" != 1 ]]; then
      ${launcher:+"$launcher"} "$program" "$@" >"$output"
      return
   fi
   ${launcher:+"$launcher"} "$program" "$@" >"$output.crlf"
   # an output may end in an unfinished line (a prompt): the CR LF added here
   # finishes it, so that every line grep sees must end in a CR
   if { cat "$output.crlf"; printf '\r\n'; } | grep -n -v $'\r$' >"$output.lf"; then
      echo "$output: lines without the CR LF of the Windows text mode:"
      head -n 5 "$output.lf"
      return 1
   fi
   tr -d '\r' <"$output.crlf" >"$output"
}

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

# copies a game folder with every file and folder name upper-cased
upper_copy() { # source target
   cp -r "$1" "$2"
   # deepest first, so that a folder is renamed after what it holds
   find "$2" -mindepth 1 -depth -print0 | while IFS= read -r -d '' path; do
      local name upper
      name=$(basename "$path")
      upper=$(printf '%s' "$name" | tr '[:lower:]' '[:upper:]')
      [[ "$name" == "$upper" ]] || mv "$path" "$(dirname "$path")/$upper"
   done
}

same_as() { # what reference actual
   if ! cmp -s "$2" "$3"; then
      echo "the output for $1 differs:"
      diff -u "$2" "$3" | head -n 40 || true
      failed=1
   fi
}

case "$mode" in
talkcarve)
   "$makegame" "$work/games" --kind all >/dev/null
   for kind in uw1 demo uw2 uw1-zip; do
      run "$work/$kind.txt" "$(folder_arg "$work/games/$kind")" "*"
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
   mkdir -p "$work/upper"
   for kind in uw1 demo uw2 uw1-zip; do
      upper_copy "$work/games/$kind" "$work/upper/$kind"
      (cd / && run "$work/upper-$kind.txt" "$(folder_arg "$work/upper/$kind/")" "*")
      same_as "the upper-case $kind folder with a trailing separator" "$work/uw1.txt" "$work/upper-$kind.txt"
   done
   run "$work/slot1-disasm.txt" "$(folder_arg "$work/games/uw2")" 1 --show-disasm
   check talkcarve-slot1-disasm.txt "$work/slot1-disasm.txt"
   ;;
talkprobe)
   "$makegame" "$work/games" --kind all >/dev/null
   play() { # folder output; the folder is named in the banner: keep the transcript free of it
      local folder pattern
      folder=$(folder_arg "$1")
      pattern=$(printf '%s' "$folder" | sed 's/[][\\.*^$|]/\\&/g')
      run "$2.raw" "$folder" data/babglobs.dat <"$expected/talkprobe-mira.in"
      sed "s|$pattern|<game>|g" "$2.raw" >"$2"
   }
   play "$work/games/uw1" "$work/talkprobe-mira.txt"
   grep -q '^conversation ended' "$work/talkprobe-mira.txt" || {
      echo "the conversation did not run to its end"
      failed=1
   }
   check talkprobe-mira.txt "$work/talkprobe-mira.txt"
   mkdir -p "$work/upper"
   for kind in uw1 uw2 uw1-zip; do
      upper_copy "$work/games/$kind" "$work/upper/$kind"
      (cd / && play "$work/games/$kind" "$work/mira-$kind.txt")
      same_as "the $kind folder" "$work/talkprobe-mira.txt" "$work/mira-$kind.txt"
      (cd / && play "$work/upper/$kind/" "$work/mira-upper-$kind.txt")
      same_as "the upper-case $kind folder with a trailing separator" "$work/talkprobe-mira.txt" \
         "$work/mira-upper-$kind.txt"
   done
   ;;
talkforge)
   reference=$expected
   "$makegame" "$work/games" --kind all >/dev/null
   for kind in uw1 uw2; do
      game=$work/games/$kind
      "$reference" strings export "$game" "$work/ref-$kind-strings.txt" >/dev/null
      "$reference" conv export "$game" 1 "$work/ref-$kind-slot1.asm" >/dev/null
      "$reference" conv export-all "$game" "$work/ref-$kind-all" >/dev/null
      run "$work/$kind-log.txt" strings export "$(folder_arg "$game")" "$(folder_arg "$work/$kind-strings.txt")"
      run "$work/$kind-log.txt" conv export "$(folder_arg "$game")" 1 "$(folder_arg "$work/$kind-slot1.asm")"
      run "$work/$kind-log.txt" conv export-all "$(folder_arg "$game")" "$(folder_arg "$work/$kind-all")"
      same_as "the $kind strings export" "$work/ref-$kind-strings.txt" "$work/$kind-strings.txt"
      same_as "the $kind slot 1 export" "$work/ref-$kind-slot1.asm" "$work/$kind-slot1.asm"
      if ! diff -r "$work/ref-$kind-all" "$work/$kind-all" >"$work/$kind-all.diff"; then
         echo "the $kind export of every conversation differs:"
         head -n 40 "$work/$kind-all.diff"
         failed=1
      fi
   done

   game=$work/games/uw1
   cp "$game/data/strings.pak" "$work/strings.pak.orig"
   cp "$game/data/cnv.ark" "$work/cnv.ark.orig"
   run "$work/import-1.txt" strings import "$(folder_arg "$game")" "$(folder_arg "$work/uw1-strings.txt")"
   run "$work/import-1.txt" conv import "$(folder_arg "$game")" 1 "$(folder_arg "$work/uw1-slot1.asm")"
   "$reference" strings export "$game" "$work/again-strings.txt" >/dev/null
   "$reference" conv export "$game" 1 "$work/again-slot1.asm" >/dev/null
   same_as "the strings after the import" "$work/ref-uw1-strings.txt" "$work/again-strings.txt"
   same_as "slot 1 after the import" "$work/ref-uw1-slot1.asm" "$work/again-slot1.asm"

   # changed strings go over the file that the first import wrote, beside its .bak
   sed 's/lamp/LAMP/g' "$work/ref-uw1-strings.txt" >"$work/changed-strings.txt"
   cmp -s "$work/ref-uw1-strings.txt" "$work/changed-strings.txt" && {
      echo "the sample game's strings no longer name a lamp: change another word"
      failed=1
   }
   run "$work/import-2.txt" strings import "$(folder_arg "$game")" "$(folder_arg "$work/changed-strings.txt")"
   "$reference" strings export "$game" "$work/changed-again.txt" >/dev/null
   same_as "the changed strings after their import" "$work/changed-strings.txt" "$work/changed-again.txt"
   same_as "the kept strings.pak" "$work/strings.pak.orig" "$game/data/strings.pak.bak"
   # importing slot 1's own export found the member as the game holds it: nothing written
   same_as "cnv.ark after importing its own export" "$work/cnv.ark.orig" "$game/data/cnv.ark"
   if [[ -e "$game/data/cnv.ark.bak" ]]; then
      echo "importing an unchanged conversation wrote cnv.ark.bak"
      failed=1
   fi
   ;;
large)
   reference=$expected
   "$makegame" "$work/games" --kind all --large >/dev/null
   "$reference" "$work/games/uw1" "*" >"$work/reference.txt"
   for kind in uw1 demo uw2 uw1-zip; do
      run "$work/$kind.txt" "$(folder_arg "$work/games/$kind")" "*"
      same_as "the large game's $kind folder" "$work/reference.txt" "$work/$kind.txt"
   done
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
