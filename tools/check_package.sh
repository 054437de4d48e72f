#!/usr/bin/env bash
# Checks a built .deb the way a fresh machine would see it: its metadata and dependencies,
# then the game installed from it starts and plays a headless frame. With root it installs
# the package for real (apt-get install ./file.deb) and removes it afterwards; without root
# it unpacks it into a temporary root and runs that copy.
# Usage: tools/check_package.sh FILE.deb
set -euo pipefail
deb="$(realpath "$1")"
dpkg-deb --info "$deb" | grep -E "Package|Version|Depends|Section"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
if [ "$(id -u)" -eq 0 ] && [ "${CHECK_PACKAGE_UNPACK_ONLY:-0}" != 1 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
  bin=/usr/bin/bubblepaws
  removal() { DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq bubblepaws >/dev/null; rm -rf "$tmp"; }
  trap removal EXIT
else
  dpkg-deb -x "$deb" "$tmp/root"
  bin="$tmp/root/usr/bin/bubblepaws"
fi
"$bin" --version
"$bin" --headless --frames 1 --data-dir "$tmp/data" --screenshot "$tmp/frame.png"
test -s "$tmp/frame.png"
echo "package OK: $(basename "$deb")"
