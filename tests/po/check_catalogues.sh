#!/bin/sh
# Every shipped catalogue compiles with msgfmt --check and translates every text of the template
# (nothing untranslated, nothing fuzzy), and the template holds every text the sources mark.
set -eu
root="$1"
status=0
total=$(msgattrib --no-obsolete "$root/po/bubblepaws.pot" | grep -c '^msgid ' || true)
total=$((total - 1))  # the header
for lang in $(grep -v '^#' "$root/po/LINGUAS"); do
  po="$root/po/$lang.po"
  if ! stats=$(msgfmt --check --statistics -o /dev/null "$po" 2>&1); then
    echo "$lang: msgfmt --check fails: $stats"; status=1; continue
  fi
  case "$stats" in
    *untranslated*|*fuzzy*) echo "$lang: $stats"; status=1 ;;
  esac
  translated=$(echo "$stats" | sed -n 's/^\([0-9]*\) translated message.*/\1/p')
  if [ "$translated" != "$total" ]; then
    echo "$lang: $translated of the template's $total texts translated"; status=1
  fi
  echo "$lang: $stats"
done
if ! "$root/po/update.sh" --check; then status=1; fi
exit $status
