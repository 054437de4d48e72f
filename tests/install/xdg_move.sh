#!/bin/sh
# The first start of this version on a data folder an older one left: the progress stays, the
# settings move to $XDG_CONFIG_HOME/bubblepaws and the renderer memory to $XDG_CACHE_HOME/bubblepaws,
# and an exported progress file still carries the settings.
set -eu
bin="$1"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache"
unset BUBBLEPAWS_DATA_DIR
# An older version's folder, made by playing level 1 with this one, then laid out as it was.
BUBBLEPAWS_DATA_DIR="$home/data/bubblepaws" "$bin" --headless --ads off --level 1 --autoplay >/dev/null 2>&1
printf 'MUSIC_STATE=off\nRENDERER_NO_GPU x11 \\:0=7\nSOUND_VOLUME=40\n' > "$home/data/bubblepaws/platform-settings.txt"
rm -rf "$home/config" "$home/cache"
progress="$(cat "$home/data/bubblepaws/PlayerPrefs.txt")"
test -n "$progress"

# The first start only exports: the export already finds the settings where they moved to.
"$bin" --export-progress "$home/moved.txt" >/dev/null
grep -q 'MUSIC_STATE' "$home/moved.txt"
"$bin" --headless --ads off --frames 5 >/dev/null 2>&1
test "$(cat "$home/data/bubblepaws/PlayerPrefs.txt")" = "$progress"
test ! -e "$home/data/bubblepaws/platform-settings.txt"
grep -qx 'MUSIC_STATE=off' "$home/config/bubblepaws/platform-settings.txt"
grep -qx 'SOUND_VOLUME=40' "$home/config/bubblepaws/platform-settings.txt"
! grep -q RENDERER "$home/config/bubblepaws/platform-settings.txt"
grep -qx 'RENDERER_NO_GPU x11 \\:0=7' "$home/cache/bubblepaws/renderer-probe.txt"
echo "an old data folder keeps its progress; its settings and renderer memory moved"
