#!/usr/bin/env bash
# Takes the screenshots the AppStream data lists, with the game's own headless mode, into
# dist/screenshots/ (then publish them under <homepage>/screenshots/).
# Usage: tools/take_store_screenshots.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-tests}"
out="$root/dist/screenshots"
mkdir -p "$out"
data="$(mktemp -d)"
script="$(mktemp)"
trap 'rm -rf "$data" "$script"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# Aim a bank shot at the left wall and hold it, so the guide shows its bounce (viewport pixels of
# the 720 x 1280 window).
printf '200 down 360 1013\n205 move 200 933\n210 move 60 900\n' > "$script"
shot() { "$build/bubblepaws" --headless --ads off --window 720x1280 --data-dir "$data" "$@"; }
shot --level 1 --seed 3 --frames 230 --input "$script" --screenshot "$out/puzzle-level.png"
shot --level 40 --seed 5 --frames 230 --input "$script" --screenshot "$out/later-level.png"
shot --scene HomeScene --frames 120 --screenshot "$out/home.png"
shot --scene LevelSelect --frames 180 --screenshot "$out/map.png"
echo "screenshots written to $out"
