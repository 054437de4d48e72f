#!/bin/sh
# The manual page is made from the same table as --help: every flag --help lists has its entry
# in the page (as roff writes it: ".B \-\-flag", with its value's kind after it), and the
# sections a player looks for are there.
set -eu
bin="$1"
page="$(mktemp)"
trap 'rm -f "$page"' EXIT
"$bin" --man-page > "$page"
grep -q '^\.TH BUBBLEPAWS 6 ' "$page"
flags="$("$bin" --help | sed -n 's/^  \(--[a-z-]*\).*/\1/p')"
test -n "$flags"
for flag in $flags; do
  roff="$(printf '%s' "$flag" | sed 's/-/\\-/g')"
  grep -qE "^\.B $(printf '%s' "$roff" | sed 's/\\/\\\\/g')( |$)" "$page" || { echo "not in the page: $flag" >&2; exit 1; }
done
for section in NAME SYNOPSIS DESCRIPTION KEYS ENVIRONMENT FILES 'EXIT STATUS' COPYRIGHT; do
  grep -qx ".SH $section" "$page" || { echo "no section $section" >&2; exit 1; }
done
for variable in BUBBLEPAWS_DATA_DIR BUBBLEPAWS_RENDERER BUBBLEPAWS_FULL_REDRAW BUBBLEPAWS_PREFS_KEY \
  XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME; do
  grep -qx ".B $variable" "$page" || { echo "no entry for $variable" >&2; exit 1; }
done
echo "$(echo "$flags" | wc -l) flags, all in the manual page"
