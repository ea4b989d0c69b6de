#!/usr/bin/env bash
# Installs the build tree into a temporary prefix (and once more under DESTDIR, with a prefix that
# needs quoting) and checks what arrives: both programs run, the desktop entry starts the installed
# game and is valid, so are the metainfo and the man pages, and the icons are the king at every size.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
export LC_ALL=C.UTF-8
build=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/test_support.sh"

id=org.quirval.quirval
sizes=(16 22 24 32 48 64 128 256)
expected=(games/quirval games/quirval-cli share/applications/$id.desktop share/metainfo/$id.metainfo.xml
  share/man/man6/quirval.6 share/man/man6/quirval-cli.6 share/icons/hicolor/scalable/apps/$id.svg)
for size in "${sizes[@]}"; do expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png"); done

# The installed files, relative to the prefix, must be exactly the expected ones.
check_tree() {
  local root=$1
  local found want
  found=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort)
  want=$(printf '%s\n' "${expected[@]}" | sort)
  if [ "$found" != "$want" ]; then
    fail "files under $root differ from the expected ones:"
    diff <(echo "$want") <(echo "$found") || true
  fi
}

# The desktop entry of a tree installed for PREFIX under ROOT: valid, and its Exec is EXEC.
check_desktop() {
  local root=$1 exec=$2
  local desktop=$root/share/applications/$id.desktop
  desktop-file-validate "$desktop" >"$work/validate" 2>&1 || fail "desktop-file-validate: $(cat "$work/validate")"
  [ ! -s "$work/validate" ] || fail "desktop-file-validate says: $(cat "$work/validate")"
  grep -qxF "Exec=$exec" "$desktop" || fail "the desktop entry's Exec is not $exec: $(grep '^Exec=' "$desktop")"
  # Docks match the window's class (which window_e2e checks) to the entry by this line.
  grep -qxF "StartupWMClass=$id" "$desktop" || fail "the desktop entry's StartupWMClass is not $id"
}

check_installed() {
  local prefix=$1
  check_tree "$prefix"
  "$here/installed_checks.sh" "$prefix" || failed=1

  [ -x "$prefix/games/quirval" ] || fail "quirval is not executable"
  [ "$("$prefix/games/quirval" --version)" = "quirval 0.2" ] || fail "quirval --version does not print quirval 0.2"
  "$prefix/games/quirval-cli" --help >"$work/help" 2>&1 || fail "quirval-cli --help exited with $?"
  grep -q 'quirval-cli' "$work/help" || fail "quirval-cli --help printed no usage"
  [ "$("$prefix/games/quirval-cli" legal e2e4 e7e5 | wc -w)" -eq 29 ] || fail "the installed quirval-cli gives wrong rules"

  # The menu starts the game by the Exec line's path: it must be the installed program, which
  # starts far enough to look for a display (its libraries resolve).
  check_desktop "$prefix" "$prefix/games/quirval"
  local game status=0
  game=$(sed -n 's/^Exec=//p' "$prefix/share/applications/$id.desktop")
  env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$game" >/dev/null 2>"$work/err" || status=$?
  if [ "$status" -ne 1 ] || ! grep -q '^quirval: cannot open the game window: ' "$work/err"; then
    fail "the desktop entry's $game without a display: status $status, stderr: $(cat "$work/err")"
  fi
  local line
  for line in Type=Application Name=Quirval Icon=$id Terminal=false 'Categories=Game;BoardGame;'; do
    grep -qxF "$line" "$prefix/share/applications/$id.desktop" || fail "the desktop entry lacks $line"
  done

  # Every size of 40 px and more is the sprite scaled by a whole factor: three colours (the
  # transparent margin, the light square, the ink), an opaque square and transparent margins.
  for size in "${sizes[@]}"; do
    local icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    [ "$size" -ge 40 ] || continue
    local colours
    colours=$(convert "$icon" -depth 8 -unique-colors txt:- | grep -o '#[0-9A-F]\{8\}' | sort | tr '\n' ' ')
    [ "$colours" = "#00000000 #00003FFF #EFEFEFFF " ] || fail "$icon has the colours $colours"
    local tile=$((size / 40 * 40)) margin=$(((size - size / 40 * 40) / 2))
    local alpha
    alpha=$(convert "$icon" -alpha extract \
      \( -clone 0 -crop "${tile}x${tile}+${margin}+${margin}" -format '%[fx:minima] ' -write info: +delete \) \
      \( -clone 0 -crop "${size}x${margin}+0+0" -format '%[fx:maxima] ' -write info: +delete \) \
      \( -clone 0 -crop "${margin}x${size}+0+0" -format '%[fx:maxima] ' -write info: +delete \) \
      \( -clone 0 -crop "${size}x${margin}+0+$((margin + tile))" -format '%[fx:maxima] ' -write info: +delete \) \
      \( -clone 0 -crop "${margin}x${size}+$((margin + tile))+0" -format '%[fx:maxima] ' -write info: +delete \) \
      null:)
    [ "$alpha" = "1 0 0 0 0 " ] || fail "$icon: alpha of the square and of the four margins is $alpha, not 1 0 0 0 0"
  done
  # The 48 one's 40x40 centre tripled is the 128 one's 120x120 centre.
  local differ
  convert "$prefix/share/icons/hicolor/48x48/apps/$id.png" -crop 40x40+4+4 +repage -filter point -resize 300% \
    "$work/small.png"
  convert "$prefix/share/icons/hicolor/128x128/apps/$id.png" -crop 120x120+4+4 +repage "$work/large.png"
  differ=$(compare -metric AE "$work/small.png" "$work/large.png" null: 2>&1) || true
  [ "$differ" = "0" ] || fail "the 128 icon is not the 48 one tripled ($differ pixels differ)"
}

cmake --install "$build" --prefix "$work/prefix" >"$work/log" 2>&1 || { cat "$work/log"; exit 1; }
check_installed "$work/prefix"

# DESTDIR puts the tree under a staging root, the prefix inside it; the prefix's space makes the
# desktop entry quote the path.
DESTDIR="$work/stage" cmake --install "$build" --prefix "/opt/Quirval games" >"$work/log" 2>&1 ||
  { cat "$work/log"; exit 1; }
[ -d "$work/stage/opt/Quirval games" ] || fail "DESTDIR was not honoured"
check_tree "$work/stage/opt/Quirval games"
check_desktop "$work/stage/opt/Quirval games" '"/opt/Quirval games/games/quirval"'

# Told where the screenshots and the homepage are published, the metainfo lists them and passes
# without a note; an address that is not https is refused at configure time.
source_dir=$(cd "$here/../.." && pwd)
configure() { cmake -S "$source_dir" -B "$work/configured" -G Ninja -DQUIRVAL_TESTS=OFF -DQUIRVAL_BENCH=OFF "$@"; }
if configure -DQUIRVAL_SCREENSHOT_BASE_URL=https://example.org/quirval/docs/ \
  -DQUIRVAL_HOMEPAGE_URL=https://example.org/quirval/ >"$work/log" 2>&1; then
  metainfo=$work/configured/data/$id.metainfo.xml
  appstreamcli validate --pedantic --no-net "$metainfo" >"$work/as" 2>&1 && ! grep -q '^[EWIP]:' "$work/as" ||
    fail "the metainfo with screenshots and a homepage: $(cat "$work/as")"
  grep -qF '<url type="homepage">https://example.org/quirval/</url>' "$metainfo" || fail "the metainfo lists no homepage"
  for name in start game; do
    grep -qF ">https://example.org/quirval/docs/screenshot-$name.png</image>" "$metainfo" ||
      fail "the metainfo does not list screenshot-$name.png"
  done
else
  fail "configuring with a screenshot address: $(tail -n 5 "$work/log")"
fi
! configure -DQUIRVAL_SCREENSHOT_BASE_URL='http://example.org/a"b' >"$work/log" 2>&1 ||
  fail "a screenshot address that is not https was taken"

[ "$failed" -eq 0 ] && echo "install: ${#expected[@]} files installed and checked"
exit "$failed"
