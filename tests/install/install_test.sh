#!/usr/bin/env bash
# Installs the build tree into a temporary prefix (and once more under DESTDIR) and checks what
# arrives: both programs run, the desktop entry is valid, the icons are PNGs of their sizes.
# Usage: install_test.sh BUILD_DIR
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

sizes=(48 96 128 256)
expected=(bin/quirval bin/quirval-cli share/applications/quirval.desktop)
for size in "${sizes[@]}"; do expected+=("share/icons/hicolor/${size}x${size}/apps/quirval.png"); done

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

check_installed() {
  local prefix=$1
  check_tree "$prefix"

  [ -x "$prefix/bin/quirval" ] || fail "quirval is not executable"
  "$prefix/bin/quirval-cli" --help >"$work/help" 2>&1 || fail "quirval-cli --help exited with $?"
  grep -q 'quirval-cli' "$work/help" || fail "quirval-cli --help printed no usage"
  [ "$("$prefix/bin/quirval-cli" legal e2e4 e7e5 | wc -w)" -eq 29 ] || fail "the installed quirval-cli gives wrong rules"
  # The game starts far enough to look for a display: its libraries resolve.
  local status=0
  env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$prefix/bin/quirval" >/dev/null 2>"$work/err" || status=$?
  if [ "$status" -ne 1 ] || ! grep -q '^quirval: cannot open the game window: ' "$work/err"; then
    fail "installed quirval without a display: status $status, stderr: $(cat "$work/err")"
  fi

  local desktop=$prefix/share/applications/quirval.desktop
  desktop-file-validate "$desktop" >"$work/validate" 2>&1 || fail "desktop-file-validate: $(cat "$work/validate")"
  for line in Type=Application Name=Quirval Exec=quirval Icon=quirval Terminal=false 'Categories=Game;BoardGame;'; do
    grep -qxF "$line" "$desktop" || fail "the desktop entry lacks $line"
  done
  grep -q '^Comment=.' "$desktop" || fail "the desktop entry has no Comment"

  for size in "${sizes[@]}"; do
    local icon=$prefix/share/icons/hicolor/${size}x${size}/apps/quirval.png
    pngcheck -q "$icon" >"$work/pngcheck" 2>&1 || fail "pngcheck $icon: $(cat "$work/pngcheck")"
    local shape
    shape=$(identify -format '%m %w %h' "$icon")
    [ "$shape" = "PNG $size $size" ] || fail "$icon is \"$shape\", not a ${size}x${size} PNG"
    # Three colours as ImageMagick decodes them: the transparent margin, the light square, the ink.
    local colours
    colours=$(convert "$icon" -depth 8 -unique-colors txt:- | grep -o '#[0-9A-F]\{8\}' | sort | tr '\n' ' ')
    [ "$colours" = "#00000000 #00003FFF #EFEFEFFF " ] || fail "$icon has the colours $colours"
    # The square of the sprite is opaque, the margin around it (top, left, bottom, right) transparent.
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
  # Every size is the same picture scaled by a whole factor (nearest-neighbour): the 48 one's 40x40
  # centre tripled is the 128 one's 120x120 centre.
  local differ
  convert "$prefix/share/icons/hicolor/48x48/apps/quirval.png" -crop 40x40+4+4 +repage -filter point -resize 300% \
    "$work/small.png"
  convert "$prefix/share/icons/hicolor/128x128/apps/quirval.png" -crop 120x120+4+4 +repage "$work/large.png"
  differ=$(compare -metric AE "$work/small.png" "$work/large.png" null: 2>&1) || true
  [ "$differ" = "0" ] || fail "the 128 icon is not the 48 one tripled ($differ pixels differ)"
}

cmake --install "$build" --prefix "$work/prefix" >"$work/log" 2>&1 || { cat "$work/log"; exit 1; }
check_installed "$work/prefix"

# DESTDIR puts the tree under a staging root, the prefix inside it.
DESTDIR="$work/stage" cmake --install "$build" --prefix /opt/quirval >"$work/log" 2>&1 || { cat "$work/log"; exit 1; }
[ -d "$work/stage/opt/quirval" ] || fail "DESTDIR was not honoured"
check_tree "$work/stage/opt/quirval"

[ "$failed" -eq 0 ] && echo "install: ${#expected[@]} files installed and checked"
exit "$failed"
