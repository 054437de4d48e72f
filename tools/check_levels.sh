#!/usr/bin/env bash
# Lets the bot play a range of puzzle levels with several seeds and prints one line per level:
# median shots, shots allowed, wins, lowest and highest winning score, and the star targets.
#
#   tools/check_levels.sh [first=1] [last=120] [seeds=5] [build dir] [assets dir]
#
# The median is over the first three seeds (or fewer); the bot runs BP_JOBS (default 8) games at a time.
set -euo pipefail
first=${1:-1}
last=${2:-120}
seeds=${3:-5}
here=$(cd "$(dirname "$0")/.." && pwd)
build=${4:-$here/build-tuning}
assets=${5:-$here/assets}
game=$build/bubblepaws
[ -x "$game" ] || { echo "no game binary at $game" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for ((l = first; l <= last; ++l)); do
    for ((s = 1; s <= seeds; ++s)); do echo "$l $s"; done
done | xargs -P "${BP_JOBS:-8}" -n 2 sh -c '
    out=$("$0" --autoplay --headless --level "$1" --seed "$2" --frames 40000 \
          --data-dir "'"$work"'/data-$1-$2" --assets "'"$assets"'" 2>/dev/null | grep "^level " || true)
    echo "$1 $2 ${out:-level $1: none}"' "$game" >"$work/runs"

echo "level  med  moves  wins  worst   best | star1 star2 star3 | shots by seed"
for ((l = first; l <= last; ++l)); do
    file="$assets/levels/Level$l"
    tag() { sed -n "s:.*<$1>\(.*\)</$1>.*:\1:p" "$file"; }
    awk -v l="$l" -v m="$(tag Move)" -v s1="$(tag Star1)" -v s2="$(tag Star2)" -v s3="$(tag Star3)" \
        -v medseeds=3 '
        $1 == l { n++; seed = $2; won = ($5 == "won"); shots = $9;
                  if (won) { w++; sc = $7; if (!worst || sc < worst) worst = sc; if (sc > best) best = sc }
                  by[seed] = (won ? shots : "x" shots) }
        END {
            k = 0
            for (s = 1; s <= n; ++s) if (s <= medseeds) v[++k] = (by[s] ~ /^x/ ? 999 : by[s])
            for (i = 1; i <= k; ++i) for (j = i + 1; j <= k; ++j) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
            med = v[int((k + 1) / 2)]
            line = ""
            for (s = 1; s <= n; ++s) line = line " " by[s]
            printf "%5d %4s %6d %3d/%-2d %6d %6d | %5d %5d %5d |%s\n", l, (med == 999 ? "-" : med), m, w, n,
                   worst, best, s1, s2, s3, line
        }' "$work/runs"
done
