#!/usr/bin/env bash
# The release's page zip (scripts/dist-web-zip, as make dist makes it) of a built page: the same bytes
# when made twice from copies with other file times and modes, one folder quirval-VERSION-web/ that
# unpacks to exactly the page's files, every address in the page relative, and the page unzipped
# plays in Chromium, offline too (the browser test, against the unzipped folder).
# Usage: web_zip_test.sh WEB_DIR WEB_FRAMES QUIRVAL_CLI
set -euo pipefail
export LC_ALL=C.UTF-8
web=$(cd "$1" && pwd)
web_frames=$2
cli=$3
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$here/../support/test_support.sh"

version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
name=quirval-$version-web
zip=$("$root/scripts/dist-web-zip" "$web" "$work/first/$name.zip")
# A copy of the page made otherwise: other times, modes and umask, another time zone.
cp -R "$web" "$work/copy"
chmod -R go-rwx "$work/copy"
touch -d '2001-02-03 04:05:06' "$work/copy"/*
(umask 077 && TZ=Pacific/Kiritimati "$root/scripts/dist-web-zip" "$work/copy" "$work/second/$name.zip" >/dev/null)
cmp -s "$zip" "$work/second/$name.zip" || fail "two zips of the same page differ"

outside=$(unzip -Z1 "$zip" | grep -v "^$name/" || true)
[ -z "$outside" ] || fail "entries outside $name/: $outside"
unzip -q "$zip" -d "$work/unzipped"
page=$work/unzipped/$name
diff -r "$web" "$page" >"$work/diff" || { fail "the unzipped page differs from $web:"; head -n 20 "$work/diff"; }

# Any host, at its root or under a sub-path: no address that starts at a root, a scheme or a host.
addresses=$( (grep -oE '(href|src)="[^"]*"' "$page/index.html" | sed -E 's/^[a-z]+="(.*)"$/\1/'
  grep -oE '"(src|start_url|scope)": *"[^"]*"' "$page/manifest.webmanifest" | sed -E 's/.*: *"(.*)"$/\1/'
  sed -n '/^const FILES = \[/,/^\];/p' "$page/sw.js" | grep -oE "'[^']*'" | tr -d "'") | sort -u)
[ -n "$addresses" ] || fail "no addresses found in the page"
absolute=$(echo "$addresses" | grep -E '^/|^[a-z][a-z0-9+.-]*:' || true)
[ -z "$absolute" ] || fail "addresses that are not relative: $absolute"

node "$root/tests/web/browser_test.mjs" "$page" "$web_frames" "$cli" || fail "the browser test against the unzipped page"
[ "$failed" -eq 0 ] && echo "web_zip: $name.zip ($(stat -c %s "$zip") bytes), $(unzip -Z1 "$zip" | grep -vc '/$') files, plays unzipped"
exit "$failed"
