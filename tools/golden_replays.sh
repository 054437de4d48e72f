#!/usr/bin/env bash
# Golden replays: the event log of the bot playing a shipped level from a fixed seed, kept under
# tests/data/golden as Level<N>-seed<S>.events. A difference is a change to the game's rules.
#
#   tools/golden_replays.sh check GAME FILE   replay FILE's level and seed, compare line for line
#   tools/golden_replays.sh regenerate GAME   rewrite every golden log (after an intended rule change)
#
# GAME is the built game, for example build-tests/bubblepaws.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
golden_dir="$here/tests/data/golden"

usage() {
    echo "usage: $0 check GAME GOLDEN-FILE | $0 regenerate GAME" >&2
    exit 2
}

# replay GAME LEVEL SEED OUT: one unattended game with a fresh data folder.
replay() {
    local game="$1" level="$2" seed="$3" out="$4" data
    data="$(mktemp -d)"
    trap 'rm -rf "$data"' RETURN
    if ! SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --headless --autoplay --level "$level" \
        --seed "$seed" --frames 30000 --data-dir "$data" --events "$out" >/dev/null 2>"$data/log"; then
        cat "$data/log" >&2
        echo "Level $level (seed $seed): the game failed" >&2
        return 1
    fi
}

# level_and_seed FILE: prints "N S" from a name Level<N>-seed<S>.events.
level_and_seed() {
    local name
    name="$(basename "$1")"
    if [[ ! "$name" =~ ^Level([0-9]+)-seed([0-9]+)\.events$ ]]; then
        echo "$1: not a golden log name (Level<N>-seed<S>.events)" >&2
        exit 2
    fi
    echo "${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
}

[ $# -ge 2 ] || usage
game="$2"
[ -x "$game" ] || { echo "$game: not an executable game" >&2; exit 2; }
case "$1" in
    check)
        [ $# -eq 3 ] || usage
        read -r level seed < <(level_and_seed "$3")
        actual="$(mktemp)"
        trap 'rm -f "$actual"' EXIT
        replay "$game" "$level" "$seed" "$actual"
        if ! diff -u --label "golden $(basename "$3")" --label "replay" "$3" "$actual"; then
            echo "Level $level (seed $seed) no longer replays as recorded. If the rules changed on" >&2
            echo "purpose, run: tools/golden_replays.sh regenerate $game  and say why in the commit." >&2
            exit 1
        fi
        ;;
    regenerate)
        [ $# -eq 2 ] || usage
        shopt -s nullglob
        for file in "$golden_dir"/Level*-seed*.events; do
            read -r level seed < <(level_and_seed "$file")
            replay "$game" "$level" "$seed" "$file"
            echo "$(basename "$file"): $(wc -l <"$file") lines"
        done
        ;;
    *) usage ;;
esac
