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
# Aim a bank shot at the left wall and hold it, so the guide shows its bounce.
printf '200 down 270 760\n205 move 150 700\n210 move 60 690\n' > "$script"
"$build/bubblepaws" --headless --level 1 --seed 3 --frames 230 --input "$script" --data-dir "$data" \
  --window 720x1280 --screenshot "$out/puzzle-level.png"
"$build/bubblepaws" --headless --level 40 --seed 5 --frames 230 --input "$script" --data-dir "$data" \
  --window 720x1280 --screenshot "$out/later-level.png"
echo "screenshots written to $out"
