#!/bin/sh
# win_kept_when_closed.sh GAME LEVEL: the bot wins LEVEL once to the end, then the same game is
# stopped ten frames after its win, before the results are shown. The second data folder must
# already hold what the whole game stored: the stars, the high score, the coins and the unlock.
game=$1
level=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
run() {
    name=$1
    shift
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 120 "$game" --headless --autoplay --level "$level" \
        --seed 1 --data-dir "$dir/$name" --events "$dir/$name.events" "$@" >/dev/null 2>"$dir/$name.log" || {
        cat "$dir/$name.log"
        exit 1
    }
}
entry() { tr ';' '\n' <"$dir/$1/PlayerPrefs.txt" | sed 's/^ *//; s/ *$//' | grep "^$2 :"; }
run whole
win=$(awk '/ victory /{ print $1; exit }' "$dir/whole.events")
[ -n "$win" ] || { echo "level $level was not won"; exit 1; }
grep -q ' results ' "$dir/whole.events" || { echo "no results line"; exit 1; }
run cut --frames $((win + 10))
if grep -q ' results ' "$dir/cut.events"; then
    echo "the cut run got as far as the results"
    exit 1
fi
for key in "LevelStar-$level" "LevelHighScore-$level" Coin "LevelUnlocked-$((level + 1))"; do
    whole=$(entry whole "$key")
    cut=$(entry cut "$key")
    if [ -z "$whole" ] || [ "$whole" != "$cut" ]; then
        echo "$key: the whole game stored '$whole', the one closed during the celebration '$cut'"
        exit 1
    fi
done
