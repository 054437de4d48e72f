#!/bin/sh
# level_editor.sh GAME CASE: the level editor's command line and a scripted editor session.
#   judge_trivial     two bubbles of one colour: the bot wins on every seed
#   judge_impossible  a deep board and one shot: it never wins
#   judge_unreadable  a broken file: the reader's reason and exit code 5
#   import            a good file joins My levels; a damaged or oversized one is refused with the
#                     reader's reason and nothing changes
#   session           taps, a drag and keys through --input make a level that is saved as expected
game=$1
case=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
fail() { echo "$*"; exit 1; }
level() { # level FILE SHOTS ROW...: a level text with the given rows
    file=$1 shots=$2
    shift 2
    {
        echo "<Game><Row>$#</Row>"
        r=0
        for row in "$@"; do echo "<Row$r>$row</Row$r>"; r=$((r + 1)); done
        echo "<Star1>50</Star1><Star2>100</Star2><Star3>150</Star3><Move>$shots</Move></Game>"
    } >"$file"
}
e=170
case $case in
judge_trivial)
    level "$dir/trivial.xml" 10 "10,10,$e,$e,$e,$e,$e,$e,$e"
    out=$("$game" --judge "$dir/trivial.xml") || fail "exit code $?"
    echo "$out"
    echo "$out" | grep -q '^judge: won 10 of 10 seeds, shots left median [0-9.]*, proposed shots [0-9]* stars [0-9]* [0-9]* [0-9]*$' ||
        fail "not won on every seed"
    ;;
judge_impossible)
    full="10,20,30,40,50,60,10,20,30"
    shifted="40,50,60,10,20,30,40,50,$e"
    level "$dir/impossible.xml" 1 "$full" "$shifted" "$full" "$shifted" "$full" "$shifted" "$full" "$shifted"
    out=$("$game" --judge "$dir/impossible.xml" --judge-seeds 10) || fail "exit code $?"
    echo "$out"
    echo "$out" | grep -q '^judge: won 0 of 10 seeds, never won' || fail "won with one shot"
    ;;
judge_unreadable)
    printf '<Game><Row>1</Row><Row0>10,999</Row0>' >"$dir/broken.xml"
    "$game" --judge "$dir/broken.xml" >"$dir/out" 2>"$dir/err"
    code=$?
    cat "$dir/err"
    [ "$code" = 5 ] || fail "exit code $code, not 5"
    grep -q "broken.xml: not well-formed XML" "$dir/err" || fail "no reason given"
    if [ -s "$dir/out" ]; then fail "a verdict for an unreadable level"; fi
    ;;
import)
    level "$dir/Bird cage.xml" 12 "10,10,210,$e,$e,$e,$e,$e,$e"
    "$game" --data-dir "$dir/data" --import-level "$dir/Bird cage.xml" || fail "good level refused"
    cmp -s "$dir/Bird cage.xml" "$dir/data/levels/Bird-cage.xml" && fail "stored as given, not as written"
    grep -q '<Row0>10,10,210,170,170,170,170,170,170</Row0>' "$dir/data/levels/Bird-cage.xml" || fail "not stored"
    "$game" --data-dir "$dir/data" --import-level "$dir/Bird cage.xml" >/dev/null || fail "second copy refused"
    [ -f "$dir/data/levels/Bird-cage-2.xml" ] || fail "second copy not under a name of its own"
    before=$(ls "$dir/data/levels" | sort | tr '\n' ' ')
    printf '<Game><Row>1</Row><Row0>10,10</Row0><Star1>5</Star1><Star2>4</Star2><Star3>9</Star3><Move>3</Move></Game>' \
        >"$dir/damaged.xml"
    "$game" --data-dir "$dir/data" --import-level "$dir/damaged.xml" 2>"$dir/err"
    [ $? = 5 ] || fail "damaged level not refused with exit code 5"
    grep -q 'star targets must rise; nothing was imported' "$dir/err" || fail "no reader's reason: $(cat "$dir/err")"
    head -c 1048577 /dev/zero | tr '\0' ' ' >"$dir/huge.xml"
    "$game" --data-dir "$dir/data" --import-level "$dir/huge.xml" 2>"$dir/err"
    [ $? = 5 ] || fail "oversized level not refused"
    grep -q 'the level text is 1048577 bytes; at most 1048576 are read' "$dir/err" || fail "$(cat "$dir/err")"
    after=$(ls "$dir/data/levels" | sort | tr '\n' ' ')
    [ "$before" = "$after" ] || fail "refused imports changed the shelf: $before -> $after"
    ;;
session)
    # 540 x 960: the editor's canvas at half scale. Cell (row r, column c) of the view is at
    # x = 270 + ((c - 5) * 104 + 52 * (r odd)) / 2, y = 140 + 50 r; the drawer's tabs are at
    # y 643 (x 86, 209, 331, 454), its rows at y 728, 813 and 898.
    cat >"$dir/script" <<'SCRIPT'
30 tap 270 140   # a red bubble in row 0
40 tap 230 728   # the third colour
50 tap 432 898   # Fill row
60 tap 296 190   # row 1
70 tap 195 560   # Undo
80 tap 345 560   # Redo
90 tap 108 898   # Place
100 tap 209 643  # the specials' page
105 tap 150 813  # the first caged bird
110 tap 270 240
120 key up
130 key space
135 tap 331 643  # the numbers' page
140 tap 225 728  # one shot more
150 tap 225 728
170 down 62 340
172 move 114 340
174 move 166 340
176 up 166 340
178 key z
180 key y
185 key tab      # the keys go to the buttons: the ring starts on the numbers' tab
186 key right    # the cat's tab
187 key return
188 key down     # its Save
190 key return
SCRIPT
    "$game" --headless --ads off --window 540x960 --data-dir "$dir/data" --edit "$dir/made.xml" \
        --input "$dir/script" --frames 200 --screenshot "$dir/shot.png" >/dev/null 2>&1 || fail "exit code $?"
    [ -f "$dir/made.xml" ] || fail "nothing saved"
    cat "$dir/made.xml"
    grep -q '<Row>5</Row>' "$dir/made.xml" || fail "rows"
    grep -q '<Row0>170,170,170,170,10,170,170,170,170</Row0>' "$dir/made.xml" || fail "row 0"
    grep -q '<Row1>30,30,30,30,210,30,30,30,170</Row1>' "$dir/made.xml" || fail "row 1"
    grep -q '<Row2>170,170,170,170,210,170,170,170,170</Row2>' "$dir/made.xml" || fail "row 2"
    grep -q '<Row4>210,210,210,170,170,170,170,170,170</Row4>' "$dir/made.xml" || fail "the dragged stroke"
    grep -q '<Move>22</Move>' "$dir/made.xml" || fail "shots"
    "$game" --judge "$dir/made.xml" --judge-seeds 1 | grep -q '^judge: won' || fail "the reader refuses it"
    ;;
*)
    fail "unknown case $case"
    ;;
esac
