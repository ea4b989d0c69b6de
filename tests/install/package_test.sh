#!/usr/bin/env bash
# Builds the Debian package from the build tree with cpack in a temporary directory and checks its
# name, control fields, dependencies and contents, and that what it unpacks runs.
# Usage: package_test.sh BUILD_DIR
set -euo pipefail
export LC_ALL=C
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/log" 2>&1 || { cat "$work/log"; exit 1; }
shopt -s nullglob
debs=("$work"/quirval_*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "FAIL: expected one quirval_*.deb, found ${#debs[@]}"; cat "$work/log"; exit 1; }
deb=${debs[0]}
[ "$(basename "$deb")" = "quirval_0.2_$(dpkg --print-architecture).deb" ] || fail "package file named $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = quirval ] || fail "Package: $(field Package)"
[ "$(field Version)" = 0.2 ] || fail "Version: $(field Version)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
echo "Depends: $depends"
# The game's SDL2 and the C++ runtime, each a package name with an optional version.
for package in libsdl2-2.0-0 libstdc++6 libc6; do
  echo "$depends" | tr ',' '\n' | sed 's/([^)]*)//; s/ //g' | grep -qxF "$package" || fail "Depends lacks $package"
done

# The files, all under /usr.
contents=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
expected=$(printf '%s\n' ./usr/bin/quirval ./usr/bin/quirval-cli ./usr/share/applications/quirval.desktop \
  ./usr/share/icons/hicolor/{48x48,96x96,128x128,256x256}/apps/quirval.png | sort)
if [ "$contents" != "$expected" ]; then
  fail "package contents differ from the expected files:"
  diff <(echo "$expected") <(echo "$contents") || true
fi

# What the package unpacks works.
dpkg-deb -x "$deb" "$work/root"
"$work/root/usr/bin/quirval-cli" --help >/dev/null || fail "the packaged quirval-cli --help exited with $?"
desktop-file-validate "$work/root/usr/share/applications/quirval.desktop" || fail "the packaged desktop entry is not valid"
for size in 48 96 128 256; do
  pngcheck -q "$work/root/usr/share/icons/hicolor/${size}x${size}/apps/quirval.png" || fail "the packaged $size icon"
done

[ "$failed" -eq 0 ] && echo "package: $(basename "$deb") with $(echo "$contents" | wc -l) files checked"
exit "$failed"
