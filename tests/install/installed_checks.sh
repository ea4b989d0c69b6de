#!/usr/bin/env bash
# The checks shared by an installed prefix and an unpacked package, on the files under PREFIX/share:
# the metainfo passes appstreamcli's pedantic validation and names the desktop entry beside it,
# every icon passes pngcheck and has its size, the SVG draws exactly the 48 px icon, and both man
# pages format without a warning.
# Usage: installed_checks.sh PREFIX
set -euo pipefail
export LC_ALL=C.UTF-8
prefix=$1
share=$prefix/share
id=org.quirval.quirval
source "$(dirname "$0")/../support/test_support.sh"

metainfo=$share/metainfo/$id.metainfo.xml
# No error, warning, info or pedantic note at all; the network is not asked about anything. One
# exception: a build told no homepage (QUIRVAL_HOMEPAGE_URL) lists none, which AppStream 1.0 and later
# warn of; a metainfo with a homepage must pass without it.
appstreamcli validate --pedantic --no-net "$metainfo" >"$work/as" 2>&1 || true
notes=$(grep '^[EWIP]:' "$work/as" || true)
grep -qF '<url type="homepage">' "$metainfo" || notes=$(echo "$notes" | grep -v '^W: [^ ]*: url-homepage-missing$' || true)
if [ -n "$notes" ] || ! grep -q 'Validation was successful\|Validation failed: warnings: 1$' "$work/as"; then
  fail "appstreamcli validate --pedantic $metainfo:"
  cat "$work/as"
fi
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metainfo launches no $id.desktop"
[ -f "$share/applications/$id.desktop" ] || fail "no desktop entry $id.desktop beside the metainfo"
grep -qF "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"

for size in 16 22 24 32 48 64 128 256; do
  icon=$share/icons/hicolor/${size}x${size}/apps/$id.png
  pngcheck -q "$icon" >"$work/pngcheck" 2>&1 || fail "pngcheck $icon: $(cat "$work/pngcheck")"
  shape=$(identify -format '%m %w %h' "$icon")
  [ "$shape" = "PNG $size $size" ] || fail "$icon is \"$shape\", not a ${size}x${size} PNG"
  # Below 40 px the whole square is drawn: no transparent pixel.
  if [ "$size" -lt 40 ]; then
    alpha=$(convert "$icon" -alpha extract -format '%[fx:minima]' info:)
    [ "$alpha" = 1 ] || fail "$icon has transparent pixels (alpha minimum $alpha)"
  fi
done
svg=$share/icons/hicolor/scalable/apps/$id.svg
rsvg-convert -w 48 -h 48 "$svg" -o "$work/svg.png" || fail "rsvg-convert cannot draw $svg"
differ=$(compare -metric AE "$work/svg.png" "$share/icons/hicolor/48x48/apps/$id.png" null: 2>&1) || true
[ "$differ" = "0" ] || fail "the SVG drawn at 48 px is not the 48 px icon ($differ pixels differ)"

for page in quirval quirval-cli; do
  file=$share/man/man6/$page.6
  [ -f "$file" ] || file=$file.gz
  MANWIDTH=80 man --warnings -E UTF-8 -l "$file" >"$work/man" 2>"$work/warnings" || fail "man -l $file exited with $?"
  [ ! -s "$work/warnings" ] || fail "man --warnings -l $file: $(cat "$work/warnings")"
  grep -q "^ *$page - " "$work/man" || fail "$file has no NAME line for $page"
done

exit "$failed"
