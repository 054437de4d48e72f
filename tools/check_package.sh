#!/usr/bin/env bash
# Checks a built .deb as Debian and a fresh machine would see it: lintian (errors, warnings,
# info and pedantic tags shown; any error or warning fails), the menu entry and the AppStream
# data through their validators (any error or warning fails), then the game installed from it
# starts and plays a headless frame. With root it installs the package for real
# (apt-get install ./file.deb) and removes it afterwards; without root it unpacks it into a
# temporary root and runs that copy. A bubblepaws-dbgsym .ddeb beside it is linted too.
# Usage: tools/check_package.sh FILE.deb
set -euo pipefail
deb="$(realpath "$1")"
dpkg-deb --info "$deb" | grep -E "Package|Version|Depends|Section"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail=0

packages=("$deb")
dbgsym="$(dirname "$deb")/$(basename "$deb" | sed 's/^bubblepaws_/bubblepaws-dbgsym_/; s/\.deb$/.ddeb/')"
[ -f "$dbgsym" ] && packages+=("$dbgsym")
echo "== lintian -I -E --pedantic"
lintian -I -E --pedantic "${packages[@]}" 2>&1 | grep -v "running with root privileges" | tee "$tmp/lintian.txt" || true
if grep -qE '^[EW]: ' "$tmp/lintian.txt"; then
  echo "lintian: errors or warnings above" >&2
  fail=1
fi

dpkg-deb -x "$deb" "$tmp/root"
echo "== desktop-file-validate"
for desktop in "$tmp"/root/usr/share/applications/*.desktop; do
  out="$(desktop-file-validate "$desktop" 2>&1)" || fail=1
  [ -n "$out" ] && { echo "$out"; fail=1; }
done
echo "== appstreamcli validate --pedantic"
for meta in "$tmp"/root/usr/share/metainfo/*.metainfo.xml; do
  appstreamcli validate --no-net --pedantic --no-color "$meta" 2>&1 | tee "$tmp/appstream.txt" || fail=1
  grep -qE '^[EW]: ' "$tmp/appstream.txt" && fail=1
done
# The manual page names the folder the package puts the assets in.
gzip -dc "$tmp/root/usr/share/man/man6/bubblepaws.6.gz" | grep -qx '/usr/share/games/bubblepaws' || {
  echo "the manual page does not name /usr/share/games/bubblepaws" >&2
  fail=1
}
[ "$fail" -eq 0 ] || { echo "package check FAILED: $(basename "$deb")" >&2; exit 1; }

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
if [ "$(id -u)" -eq 0 ] && [ "${CHECK_PACKAGE_UNPACK_ONLY:-0}" != 1 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
  bin=/usr/games/bubblepaws
  removal() { DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq bubblepaws >/dev/null; rm -rf "$tmp"; }
  trap removal EXIT
else
  bin="$tmp/root/usr/games/bubblepaws"
fi
"$bin" --version
"$bin" --headless --frames 1 --data-dir "$tmp/data" --screenshot "$tmp/frame.png"
test -s "$tmp/frame.png"
echo "package OK: $(basename "$deb")"
