#!/usr/bin/env bash
# The tools as users get them: installed into a prefix, as a Debian package,
# and the debugger's Windows zip. Needs the native and the Windows build
# folders configured (scripts/test.sh does that); builds what it checks.
#
#   bash scripts/check-install.sh [native build folder] [Windows build folder]
#
# 1. cmake --install into a temporary prefix: exactly the tools, their manual
#    pages and the README; the installed talkcarve lists the sample game as
#    tests/tools/makegame/expected/talkcarve-all.txt says.
# 2. cpack -G DEB: the package's dependencies (found by dpkg-shlibdeps) and
#    files; the talkcarve inside the extracted package does the same run.
# 3. the gxscope zip: its list of files; the unpacked gxhost.exe starts
#    gxscope.dll from beside it under Wine and sees it close cleanly.
# 4. the tools zip: its list of files; the unpacked programs answer
#    --version under Wine and talkcarve.exe lists the sample game as expected.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
windows=${2:-build-windows}

# the console tools every installed form carries; a new tool joins here
tools=(talkcarve talkprobe talkforge)

step() { printf '\n=== %s ===\n' "$*"; }
fail() {
   printf 'check-install: FAILED: %s\n' "$*" >&2
   exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for tree in "$build" "$windows"; do
   [[ -f "$tree/CMakeCache.txt" ]] || fail "$tree is not a configured build folder (scripts/test.sh configures both)"
done
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[[ -n "$version" ]] || fail "no project version in $build/CMakeCache.txt"
expected_listing=tests/tools/makegame/expected/talkcarve-all.txt

# same-files: expected-list actual-list what
same_files() {
   if ! diff -u "$1" "$2"; then
      fail "the files of $3 differ from the expected list (- expected, + found)"
   fi
}

# runs of the tools in bin-folder: --version of each, and talkcarve on the
# sample game, compared with the expected listing
check_tools() { # bin-folder what
   local bin=$1 what=$2 tool answer
   for tool in "${tools[@]}"; do
      answer=$("$bin/$tool" --version) || fail "$what: $tool --version ended with an error"
      [[ "$answer" == "$tool $version" ]] ||
         fail "$what: $tool --version printed \"$answer\", not \"$tool $version\""
   done
   "$bin/talkcarve" "$work/games/uw1" "*" >"$work/listing.txt" ||
      fail "$what: talkcarve on the sample game ended with an error"
   diff -u "$expected_listing" "$work/listing.txt" >"$work/listing.diff" || {
      head -n 40 "$work/listing.diff"
      fail "$what: talkcarve's listing of the sample game differs from $expected_listing"
   }
   echo "$what: ${tools[*]} answer --version with $version; talkcarve lists the sample game as expected"
}

step "build the tools and the sample game"
cmake --build "$build" --target "${tools[@]}" makegame
"$build/source/tools/makegame/makegame" "$work/games" --kind uw1 >/dev/null

step "install into a temporary prefix"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
{
   for tool in "${tools[@]}"; do
      echo "bin/$tool"
      echo "share/man/man1/$tool.1"
   done
   echo "share/doc/grottix/README.md"
} | sort >"$work/install-expected.txt"
(cd "$prefix" && find . -type f -printf '%P\n' | sort) >"$work/install-found.txt"
same_files "$work/install-expected.txt" "$work/install-found.txt" "the installed prefix"
echo "installed: $(tr '\n' ' ' <"$work/install-found.txt")"
check_tools "$prefix/bin" "installed"

step "Debian package"
(cd "$build" && cpack -G DEB >/dev/null) || fail "cpack -G DEB failed"
arch=$(dpkg --print-architecture)
deb=$build/grottix_${version}_${arch}.deb
[[ -f "$deb" ]] || fail "cpack wrote no $deb"
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb"
depends=$(dpkg-deb --field "$deb" Depends)
# the libraries the programs link: zip members are read with zlib
for library in libsdl2 zlib1g libstdc++6; do
   [[ "$depends" == *"$library"* ]] || fail "the package does not depend on $library (Depends: $depends)"
done
sed 's|^|usr/|' "$work/install-expected.txt" >"$work/deb-expected.txt"
dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort >"$work/deb-found.txt"
same_files "$work/deb-expected.txt" "$work/deb-found.txt" "the package"
dpkg-deb -x "$deb" "$work/deb"
check_tools "$work/deb/usr/bin" "from the package"

step "gxscope zip for Windows"
zip_name=gxscope-$version-win64
zip=$windows/$zip_name.zip
cmake --build "$windows" --target gxscope_zip
[[ -f "$zip" ]] || fail "the build wrote no $zip"
printf '%s\n' "$zip_name/" gxscope.dll Scintilla.dll lexilla.dll gxhost.exe README.txt INSTALL.txt |
   sed "2,\$s|^|$zip_name/|" | sort >"$work/zip-expected.txt"
cmake -E tar tf "$zip" | sort >"$work/zip-found.txt"
same_files "$work/zip-expected.txt" "$work/zip-found.txt" "$zip"
echo "$zip holds: $(tr '\n' ' ' <"$work/zip-found.txt")"

step "the unpacked gxhost.exe starts gxscope.dll under Wine"
mkdir -p "$work/zip"
zip_path=$(realpath "$zip")
(cd "$work/zip" && cmake -E tar xf "$zip_path")
# the simulated game asks the debugger to close after a few seconds; the
# host's last line reports the run
status=0
timeout 300 "$windows/wine-run.sh" "$work/zip/$zip_name/gxhost.exe" --close-after 5 >"$work/gxhost.txt" 2>&1 ||
   status=$?
cat "$work/gxhost.txt"
[[ $status -eq 0 ]] || fail "gxhost.exe ended with status $status"
grep -Eq '^gxhost: gxscope_start returned 1 after [1-9][0-9]* game ticks, [1-9][0-9]* host calls, 0 lock violations' \
   "$work/gxhost.txt" || fail "gxhost.exe did not report a clean run of the debugger"
echo "gxhost.exe ran the debugger from the unpacked zip and saw it close"

step "tools zip for Windows"
tools_zip_name=grottix-tools-$version-win64
tools_zip=$windows/$tools_zip_name.zip
cmake --build "$windows" --target tools_zip
[[ -f "$tools_zip" ]] || fail "the build wrote no $tools_zip"
printf '%s\n' "$tools_zip_name/" "${tools[@]/%/.exe}" README.txt |
   sed "2,\$s|^|$tools_zip_name/|" | sort >"$work/tools-zip-expected.txt"
cmake -E tar tf "$tools_zip" | sort >"$work/tools-zip-found.txt"
same_files "$work/tools-zip-expected.txt" "$work/tools-zip-found.txt" "$tools_zip"
echo "$tools_zip holds: $(tr '\n' ' ' <"$work/tools-zip-found.txt")"

step "the unpacked tools run under Wine"
mkdir -p "$work/tools-zip"
tools_zip_path=$(realpath "$tools_zip")
(cd "$work/tools-zip" && cmake -E tar xf "$tools_zip_path")
for tool in "${tools[@]}"; do
   answer=$("$windows/wine-run.sh" "$work/tools-zip/$tools_zip_name/$tool.exe" --version 2>/dev/null | tr -d '\r') ||
      fail "the zip's $tool.exe --version ended with an error"
   [[ "$answer" == "$tool $version" ]] ||
      fail "the zip's $tool.exe --version printed \"$answer\", not \"$tool $version\""
done
"$windows/wine-run.sh" "$work/tools-zip/$tools_zip_name/talkcarve.exe" "$work/games/uw1" "*" 2>/dev/null |
   tr -d '\r' >"$work/listing-windows.txt" || fail "the zip's talkcarve.exe on the sample game ended with an error"
diff -u "$expected_listing" "$work/listing-windows.txt" >"$work/listing-windows.diff" || {
   head -n 40 "$work/listing-windows.diff"
   fail "the zip's talkcarve.exe lists the sample game differently from $expected_listing"
}
echo "the zip's ${tools[*]} answer --version with $version; talkcarve.exe lists the sample game as expected"

step "install, package and zip: all checks passed"
