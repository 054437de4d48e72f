#!/bin/sh
# Installs the build into a staging prefix and checks what a packager and a player rely on:
# the installed binary (GNU layout: bin/ and share/bubblepaws) finds its installed assets and
# plays headless; the menu entry and the AppStream data validate; the icons are where the desktop
# looks for them, at every size; the manual page, the copyright and the changelog are installed.
set -eu
build="$1"
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
cmake --install "$build" --prefix "$stage/usr" >/dev/null
bin="$stage/usr/bin/bubblepaws"
"$bin" --version | grep -qx "assets: $stage/usr/share/bubblepaws"
"$bin" --headless --frames 30 --data-dir "$stage/data" --screenshot "$stage/shot.png"
test -s "$stage/shot.png"
test -f "$stage/usr/share/icons/hicolor/scalable/apps/bubblepaws.svg"
for size in 16 32 48 64 128 256 512; do
  icon="$stage/usr/share/icons/hicolor/${size}x${size}/apps/bubblepaws.png"
  # The PNG header's width and height, big-endian, at bytes 16..23.
  test "$(od -An -tu4 --endian=big -j16 -N8 "$icon" | tr -s ' ')" = " $size $size" || {
    echo "icon of ${size} px missing or of another size: $icon" >&2
    exit 1
  }
done
gzip -t "$stage/usr/share/man/man6/bubblepaws.6.gz"
grep -q '^License: Expat' "$stage/usr/share/doc/bubblepaws/copyright"
gzip -dc "$stage/usr/share/doc/bubblepaws/changelog.gz" | head -n 1 | grep -q '^bubblepaws ('
desktop-file-validate "$stage/usr/share/applications/bubblepaws.desktop"
appstreamcli validate --no-net --pedantic "$stage"/usr/share/metainfo/*.metainfo.xml
echo "installed copy OK"
