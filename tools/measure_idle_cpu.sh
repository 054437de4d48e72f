#!/usr/bin/env bash
# Idle CPU of the windowed game under Xvfb: starts a level in a 540 x 960 window (or --window), waits for play
# to settle, then samples the CPU time of the game and of the X server for a while and prints
# each as a percentage of one core. Extra arguments replace the game's (default: --level 1).
# MEASURE_DATA_FROM=DIR starts from a copy of that data folder instead of a returning player's.
# Usage: tools/measure_idle_cpu.sh [--binary PATH] [--window WxH] [--seconds N] [--warmup N] [-- GAME ARGS...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
binary="$root/build-tests/bubblepaws"
seconds=20
window=540x960
warmup=6
while [ $# -gt 0 ]; do
  case "$1" in
    --binary) binary="$2"; shift 2 ;;
    --window) window="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --warmup) warmup="$2"; shift 2 ;;
    --) shift; break ;;
    *) echo "usage: $0 [--binary PATH] [--window WxH] [--seconds N] [--warmup N] [-- GAME ARGS...]" >&2; exit 2 ;;
  esac
done
args=("$@")
[ ${#args[@]} -eq 0 ] && args=(--level 1)
data="$(mktemp -d)"
if [ -n "${MEASURE_DATA_FROM:-}" ]; then
  cp -r "$MEASURE_DATA_FROM"/. "$data"/
else
  # A returning player: the first-time cards (which go with the first tap) are already seen.
  for hint in bank ice thunder spreading locker monster blackhole transparent coin dragon bomb wild; do
    printf 'HintSeen-%s : 1 : System.Int32 ; ' "$hint"
  done | sed 's/ ; $//' > "$data/PlayerPrefs.txt"
fi
# xvfb-run leaves the game and its X server running when it is stopped itself: end all three.
game=""
xserver=""
trap 'kill $game $xserver ${runner:-} 2>/dev/null || true; wait ${runner:-} 2>/dev/null || true; rm -rf "$data"' EXIT
ticks="$(getconf CLK_TCK)"
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1080x1920x24" \
  "$binary" --window "$window" --data-dir "$data" "${args[@]}" >/dev/null 2>&1 &
runner=$!
for _ in $(seq 50); do
  game="$(pgrep -n -f "^$binary --window $window --data-dir $data" || true)"
  [ -n "$game" ] && break
  sleep 0.1
done
[ -n "$game" ] || { echo "the game did not start" >&2; exit 1; }
# This game's own X server (xvfb-run's child), not the newest one on a shared machine.
xserver="$(pgrep -n -P "$runner" Xvfb || true)"
[ -n "$xserver" ] || { echo "the X server did not start" >&2; exit 1; }
sleep "$warmup"
g0="$(cpu_ticks "$game")"; x0="$(cpu_ticks "$xserver")"; t0="$(date +%s.%N)"
sleep "$seconds"
g1="$(cpu_ticks "$game")"; x1="$(cpu_ticks "$xserver")"; t1="$(date +%s.%N)"
rss="$(awk '/VmHWM/ {print $2}' "/proc/$game/status")"
awk -v g=$((g1 - g0)) -v x=$((x1 - x0)) -v hz="$ticks" -v t0="$t0" -v t1="$t1" -v rss="$rss" 'BEGIN {
  wall = t1 - t0
  printf "game %.2f %% of a core, X server %.2f %%, over %.0f s; peak RSS %.0f MB\n", 100 * g / hz / wall, 100 * x / hz / wall, wall, rss / 1024
}'
