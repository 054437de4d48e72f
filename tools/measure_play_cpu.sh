#!/usr/bin/env bash
# CPU and peak memory of whole autoplayed runs in a 540 x 960 window, side by side with another
# program left idle, in one Xvfb and in alternating rounds, so that both see the same machine.
# Each round plays the game once from start to its end (the CPU over the whole run, as a share of
# one core, with its X server's share and the game's peak RSS), then runs the other command for
# as long as the game took and samples it after its warm-up. The last line gives the medians and
# their ratio, with the load average before and after.
# --cpus LIST runs everything (the X server too) on those CPUs, as a smaller machine would;
# --frame-times DIR keeps each round's per-frame work times (see the game's --frame-times).
# Usage: tools/measure_play_cpu.sh [--binary PATH] [--rounds N] [--against "CMD ARGS"]
#        [--warmup N] [--cpus LIST] [--frame-times DIR] [-- GAME ARGS...]
# Game arguments default to --level 1 --autoplay --seed 1.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
binary="$root/build-tests/bubblepaws"
rounds=3
against=""
warmup=6
cpus=""
frames=""
while [ $# -gt 0 ]; do
  case "$1" in
    --binary) binary="$2"; shift 2 ;;
    --rounds) rounds="$2"; shift 2 ;;
    --against) against="$2"; shift 2 ;;
    --warmup) warmup="$2"; shift 2 ;;
    --cpus) cpus="$2"; shift 2 ;;
    --frame-times) frames="$2"; shift 2 ;;
    --) shift; break ;;
    *) echo "usage: $0 [--binary PATH] [--rounds N] [--against CMD] [--warmup N] [--cpus LIST]" \
            "[--frame-times DIR] [-- GAME ARGS...]" >&2; exit 2 ;;
  esac
done
args=("$@")
[ ${#args[@]} -eq 0 ] && args=(--level 1 --autoplay --seed 1)
[ -x "$binary" ] || { echo "no game binary at $binary (build it first)" >&2; exit 1; }
[ -z "$frames" ] || mkdir -p "$frames"
pin=()
[ -z "$cpus" ] || pin=(taskset -c "$cpus")
ticks="$(getconf CLK_TCK)"
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
now() { date +%s.%N; }
# Busy and total ticks of the CPUs in --cpus (every process's work, this game's too).
cpu_busy() {
  [ -n "$cpus" ] || { echo "0 0"; return; }
  local list=",$cpus,"
  awk -v list="$list" '$1 ~ /^cpu[0-9]+$/ {
      n = substr($1, 4)
      if (index(list, "," n ",") == 0) next
      total = 0; for (i = 2; i <= NF; ++i) total += $i
      busy += total - $5 - $6; all += total
    } END { print busy + 0, all + 0 }' /proc/stat
}
load() { cut -d' ' -f1-3 /proc/loadavg; }

work="$(mktemp -d)"
xserver=""
cleanup() {
  [ -z "$xserver" ] || kill "$xserver" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# One X server for every round: -displayfd picks a free display and tells its number.
"${pin[@]}" Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xserver=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "the X server did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

game_round() {  # prints: seconds cpu% x% rss_mb
  local data="$work/data$1" log=()
  mkdir -p "$data"
  for hint in bank ice thunder spreading locker monster blackhole transparent coin dragon bomb wild; do
    printf 'HintSeen-%s : 1 : System.Int32 ; ' "$hint"
  done | sed 's/ ; $//' > "$data/PlayerPrefs.txt"
  [ -z "$frames" ] || log=(--frame-times "$frames/round$1.txt")
  local x0 t0 x1 t1 b0 b1
  x0="$(cpu_ticks "$xserver")"; t0="$(now)"; b0="$(cpu_busy)"
  SDL_AUDIODRIVER=dummy "${pin[@]}" /usr/bin/time -f "%U %S %M" -o "$work/time$1" \
    "$binary" --window 540x960 --data-dir "$data" "${log[@]}" "${args[@]}" >/dev/null 2>&1
  x1="$(cpu_ticks "$xserver")"; t1="$(now)"; b1="$(cpu_busy)"
  [ -z "$cpus" ] || awk -v a="$b0" -v b="$b1" 'BEGIN { split(a, p, " "); split(b, q, " ");
    printf "cpus busy %.0f %% (every process, this game too)\n", 100 * (q[1] - p[1]) / (q[2] - p[2]) }' >&2
  read -r user sys rss < "$work/time$1"
  awk -v u="$user" -v s="$sys" -v x=$((x1 - x0)) -v hz="$ticks" -v t0="$t0" -v t1="$t1" -v rss="$rss" \
    'BEGIN { w = t1 - t0; printf "%.1f %.2f %.2f %.1f\n", w, 100 * (u + s) / w, 100 * x / hz / w, rss / 1024 }'
}

other_round() {  # $1 seconds to sample; prints: cpu% x% rss_mb
  local pid x0 g0 t0 x1 g1 t1 rss
  # shellcheck disable=SC2086  # the command is given as one string of words
  SDL_AUDIODRIVER=dummy "${pin[@]}" $against >/dev/null 2>&1 &
  pid=$!
  sleep "$warmup"
  # A program that ended early (or did not start) is no measure: this round then has none.
  g0="$(cpu_ticks "$pid" 2>/dev/null)" || { wait "$pid" 2>/dev/null; return 0; }
  x0="$(cpu_ticks "$xserver")"; t0="$(now)"
  sleep "$1"
  g1="$(cpu_ticks "$pid" 2>/dev/null)" || { wait "$pid" 2>/dev/null; return 0; }
  x1="$(cpu_ticks "$xserver")"; t1="$(now)"
  rss="$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v g=$((g1 - g0)) -v x=$((x1 - x0)) -v hz="$ticks" -v t0="$t0" -v t1="$t1" -v rss="$rss" \
    'BEGIN { w = t1 - t0; printf "%.2f %.2f %.1f\n", 100 * g / hz / w, 100 * x / hz / w, rss / 1024 }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "load before: $(load)"
: > "$work/game"; : > "$work/other"
for r in $(seq "$rounds"); do
  read -r secs cpu x rss <<<"$(game_round "$r")"
  echo "$cpu $x $rss" >> "$work/game"
  printf 'round %d: game %.2f %% of a core over its %.0f s run, X %.2f %%, peak RSS %.0f MB' \
    "$r" "$cpu" "$secs" "$x" "$rss"
  if [ -n "$against" ]; then
    read -r ocpu ox orss <<<"$(other_round "$secs")"
    if [ -z "${ocpu:-}" ]; then
      printf ' | the other program ended before it was measured'
    else
      echo "$ocpu $ox $orss" >> "$work/other"
      printf ' | other %.2f %%, X %.2f %%, peak RSS %.0f MB | ratio %.2f' "$ocpu" "$ox" "$orss" \
        "$(awk -v a="$cpu" -v b="$ocpu" 'BEGIN { print (b > 0) ? a / b : 0 }')"
    fi
  fi
  echo " (load $(load))"
  if [ -n "$frames" ] && [ -s "$frames/round$r.txt" ]; then
    sort -n "$frames/round$r.txt" | awk '{ v[NR] = $1; if ($1 > 16700) ++over }
      END { printf "  frames %d: median %.2f ms, 99th %.2f ms, slowest %.2f ms, over 16.7 ms of work: %d\n",
            NR, v[int((NR + 1) / 2)] / 1000, v[int(NR * 0.99) + 1] / 1000, v[NR] / 1000, over }'
  fi
done
g="$(cut -d' ' -f1 "$work/game" | median)"
gr="$(cut -d' ' -f3 "$work/game" | median)"
if [ -n "$against" ] && [ -s "$work/other" ]; then
  o="$(cut -d' ' -f1 "$work/other" | median)"
  orr="$(cut -d' ' -f3 "$work/other" | median)"
  awk -v g="$g" -v o="$o" -v gr="$gr" -v orr="$orr" 'BEGIN {
    printf "median: game %.2f %%, other %.2f %% (ratio %.2f); peak RSS %.0f MB against %.0f MB (ratio %.2f)\n",
      g, o, g / o, gr, orr, gr / orr }'
else
  echo "median: game $g %, peak RSS $gr MB"
fi
echo "load after: $(load)"
