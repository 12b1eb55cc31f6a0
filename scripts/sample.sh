#!/usr/bin/env bash
# The first command of the README: installs what is missing, builds makegame
# and talkcarve, writes the sample game (build/sample-game) and decompiles
# every conversation of its first-game folder.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGROTTIX_WERROR=ON >/dev/null
targets=(makegame)
[[ -f source/tools/talkcarve/CMakeLists.txt ]] && targets+=(talkcarve)
cmake --build build -j "$(nproc)" --target "${targets[@]}"

build/source/tools/makegame/makegame build/sample-game

talkcarve=$(find build/source/tools/talkcarve -maxdepth 2 -type f -name talkcarve -perm -u+x 2>/dev/null | head -n 1 || true)
if [[ -z "$talkcarve" ]]; then
   echo "sample.sh: the sample game is in build/sample-game, but talkcarve is not built in this tree yet"
   echo "sample.sh: (source/tools/talkcarve has no program); nothing to decompile"
   exit 1
fi

echo
"$talkcarve" build/sample-game/uw1 "*"
