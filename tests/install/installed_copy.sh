#!/bin/sh
# Installs the build into a staging prefix and checks what a packager and a player rely on:
# the installed binary finds its installed assets and plays headless; the menu entry and the
# AppStream data validate; the icons are where the desktop looks for them.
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
test -f "$stage/usr/share/icons/hicolor/256x256/apps/bubblepaws.png"
desktop-file-validate "$stage/usr/share/applications/bubblepaws.desktop"
appstreamcli validate --no-net --pedantic "$stage"/usr/share/metainfo/*.metainfo.xml
echo "installed copy OK"
