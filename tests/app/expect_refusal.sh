#!/bin/sh
# expect_refusal.sh GAME TEXT ARGS... : the game, started headless with ARGS, must stop before
# its first frame with exit code 2 (a usage error) and a "bubblepaws: " message on stderr
# containing TEXT.
game=$1
text=$2
shift 2
err=$(mktemp)
data=$(mktemp -d)
trap 'rm -rf "$err" "$data"' EXIT
# A case about the data folder names its own.
own_data="--data-dir"
for arg in "$@"; do [ "$arg" = "--data-dir" ] && own_data=""; done
timeout 20 "$game" --headless ${own_data:+--data-dir "$data"} "$@" >/dev/null 2>"$err"
code=$?
if [ "$code" -eq 0 ]; then
    echo "accepted: $*"
    exit 1
fi
if ! grep -F -- "$text" "$err" | grep -q '^bubblepaws: '; then
    echo "expected 'bubblepaws: ...$text' on stderr for: $*"
    cat "$err"
    exit 1
fi
if [ "$code" -ne 2 ]; then
    echo "exit code $code, not 2, for: $*"
    cat "$err"
    exit 1
fi
