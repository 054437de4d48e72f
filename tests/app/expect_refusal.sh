#!/bin/sh
# expect_refusal.sh GAME TEXT ARGS... : the game, started headless with ARGS, must stop before
# its first frame with a non-zero exit code and a message on stderr containing TEXT.
game=$1
text=$2
shift 2
err=$(mktemp)
trap 'rm -f "$err"' EXIT
if timeout 20 "$game" --headless --data-dir "${TMPDIR:-/tmp}/bp-refusal-data" "$@" >/dev/null 2>"$err"; then
    echo "accepted: $*"
    exit 1
fi
if ! grep -qF -- "$text" "$err"; then
    echo "expected '$text' on stderr for: $*"
    cat "$err"
    exit 1
fi
