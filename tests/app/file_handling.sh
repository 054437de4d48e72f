#!/usr/bin/env bash
# file_handling.sh GAME: how the game treats the files and folders its flags name: pipes never
# block, links are written through, "-" is standard input or output, one game owns a data folder,
# a home that does not exist stays so, and writes that fail make the run fail.
game=$1
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
cd "$work" || exit 1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}
# expect CODE TEXT -- ARGS...: exit code CODE and TEXT on stderr.
expect() {
    local code=$1 text=$2
    shift 3
    timeout 30 "$game" "$@" >out.txt 2>err.txt
    local got=$?
    [ "$got" = "$code" ] || fail "exit $got, not $code: $*" "$(cat err.txt)"
    grep -qF -- "$text" err.txt || fail "no '$text' on stderr: $*" "$(cat err.txt)"
}

# Named pipes are refused without being opened, so nothing waits for a writer.
mkfifo pipe
expect 2 "cannot read the input script pipe: it is a named pipe" -- --headless --data-dir d --input pipe
expect 2 "cannot write the --report file pipe: it is a named pipe" -- --headless --data-dir d --report pipe
expect 2 "cannot write the --events file pipe: it is a named pipe" -- --headless --data-dir d --events pipe
expect 1 "cannot read pipe: it is a named pipe" -- --data-dir d --import-progress pipe
[ -p pipe ] || fail "the pipe was replaced"

# A loop of links is a message, never an uncaught exception.
ln -s loop-b loop-a
ln -s loop-a loop-b
for flag in --data-dir --input --assets; do
    expect 2 "Too many levels of symbolic links" -- --headless $flag loop-a
done

# Outputs are written through a link to the file it names; the link stays.
ln -s real.json link.json
"$game" --headless --frames 3 --data-dir d --report link.json >/dev/null 2>&1 || fail "report through a link"
[ -L link.json ] && grep -q '"state"' real.json || fail "the link was replaced or its file not written"

# "-": standard output for --report, --events and --export-progress, standard input for
# --input and --import-progress.
"$game" --headless --level 1 --frames 30 --data-dir d --report - 2>/dev/null | grep -q '"state": ' ||
    fail "--report - wrote nothing to standard output"
printf '200 key-down right\n230 key-up right\n240 key space\n' |
    "$game" --headless --level 1 --frames 300 --data-dir d --input - --events - 2>/dev/null | grep -q '^240 shot ' ||
    fail "--input - and --events -: the script from standard input, its shot on standard output"
expect 2 "cannot read the input script standard input: it is larger than 64 MB" -- --headless --data-dir d --input - </dev/zero
"$game" --headless --autoplay --level 1 --data-dir won >/dev/null 2>&1
"$game" --data-dir won --export-progress - 2>/dev/null | "$game" --data-dir copy --import-progress - >/dev/null 2>&1 ||
    fail "export to standard output and import from standard input"
entries() { tr ';' '\n' <"$1" | sed 's/^ *//; s/ *$//' | sort; }
[ "$(entries won/PlayerPrefs.txt)" = "$(entries copy/PlayerPrefs.txt)" ] && grep -q 'LevelStar-1 : 2' copy/PlayerPrefs.txt ||
    fail "the progress did not travel through the pipe"

# One game owns a data folder; the lock goes with the process, even a killed one.
"$game" --headless --frames 100000000 --data-dir won >/dev/null 2>&1 &
owner=$!
pids+=("$owner")
for _ in $(seq 50); do grep -q "$owner" won/bubblepaws.lock 2>/dev/null && break; sleep 0.1; done
before=$(cat won/PlayerPrefs.txt)
expect 6 "it is in use by another Bubble Paws (process $owner)" -- --headless --frames 5 --data-dir won
expect 1 "in use by another Bubble Paws" -- --data-dir won --export-progress out.progress
"$game" --data-dir copy --export-progress other.progress >/dev/null 2>&1
expect 1 "in use by another Bubble Paws" -- --data-dir won --import-progress other.progress
[ "$(cat won/PlayerPrefs.txt)" = "$before" ] && [ ! -e out.progress ] || fail "a refused command changed something"
kill -9 "$owner"
wait "$owner" 2>/dev/null
"$game" --headless --frames 5 --data-dir won >/dev/null 2>&1 || fail "the folder stayed locked after its game was killed"

# A home that does not exist is not made: progress stays in memory, with a warning.
HOME="$work/no-home/x" XDG_DATA_HOME="" BUBBLEPAWS_DATA_DIR="" \
    "$game" --headless --autoplay --level 1 >/dev/null 2>err.txt || fail "a run without a home failed"
grep -q "the home folder $work/no-home/x does not exist; progress is kept in memory only" err.txt ||
    fail "no warning about the missing home" "$(cat err.txt)"
[ ! -e no-home ] || fail "the missing home was created"

# A full disk (here: a file size limit of 0 or 1 KB) fails the run with a message.
# Its messages go through a pipe, which the limit does not touch.
full() {
    local limit=$1
    shift
    (trap '' XFSZ; ulimit -f "$limit"; exec timeout 60 "$game" "$@") 2>&1 >/dev/null | cat >err.txt
    return "${PIPESTATUS[0]}"
}
full 0 --headless --level 1 --frames 5 --data-dir d --report r.json
[ $? = 4 ] && grep -q "Cannot write the run report to r.json: File too large" err.txt || fail "a report to a full disk" "$(cat err.txt)"
full 1 --headless --autoplay --level 1 --data-dir full --events e.log
[ $? = 4 ] && grep -q "The event log e.log could not be written in full" err.txt || fail "events to a full disk" "$(cat err.txt)"
full 0 --headless --level 1 --frames 120 --data-dir d --log l.log
[ $? = 4 ] && grep -q "bubblepaws: the log file l.log could not be written in full" err.txt || fail "a log to a full disk"
full 1 --headless --frames 5 --data-dir d --screenshot s.png
[ $? = 1 ] && grep -q "Could not save s.png: File too large" err.txt && [ ! -e s.png ] || fail "a screenshot to a full disk"
# The data folder itself full: the progress is not kept, and the log says why.
full 0 --headless --autoplay --level 1 --data-dir nospace
grep -q "PlayerPrefs.txt: File too large (progress is kept in memory" err.txt || fail "no reason for the lost save in the log"
# Without a display the advice names the command the player ran: an installed game is not
# "./play".
for command in bubblepaws ./play; do
    (unset SDL_VIDEODRIVER DISPLAY WAYLAND_DISPLAY; exec -a "$command" "$game" --frames 2 --data-dir d) >/dev/null 2>err.txt
    grep -qF "e.g. $command --headless --frames 600" err.txt && grep -qF "xvfb-run -a $command" err.txt ||
        fail "the no-display advice does not name $command" "$(cat err.txt)"
done
exit $failed
