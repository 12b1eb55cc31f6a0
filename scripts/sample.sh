#!/usr/bin/env bash
# The first command of the README: installs what is missing, builds makegame
# and talkcarve, writes the sample game (build/sample-game) and decompiles
# every conversation of its first-game folder.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGROTTIX_WERROR=ON >/dev/null
cmake --build build -j "$(nproc)" --target makegame talkcarve talkprobe talkforge

build/source/tools/makegame/makegame build/sample-game

echo
build/source/tools/talkcarve/talkcarve build/sample-game/uw1 "*"
