#!/usr/bin/env bash
# Makes the README's picture of talkprobe's map of Mira's conversation again:
# builds the talkprobe tests, runs the one that draws the map (Graphviz's dot
# lays it out) and copies the picture into docs/images.
# Usage: scripts/update-talkprobe-map.sh [BUILD_FOLDER]   (default build)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
made="$build/tests/tools/talkprobe/talkprobe-mira-map.svg"
kept=docs/images/talkprobe-mira-map.svg

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target talkprobe_tests
rm -f "$made"
ctest --test-dir "$build" --output-on-failure -R '^TalkprobeMapTest\.DrawsMirasConversationAsAPicture$'

# written beside the old copy, which it replaces only once complete
cp "$made" "$kept.new"
mv "$kept.new" "$kept"
echo "$kept"
