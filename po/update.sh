#!/usr/bin/env bash
# Extracts every drawn text into po/bubblepaws.pot (xgettext: Tr, TrC, TrN, TrNoop in the game's
# sources; the menu entry and the AppStream data through their own rules), then merges it into
# each language's .po (msgmerge), which marks changed texts fuzzy for the translator.
#   po/update.sh          extract and merge
#   po/update.sh --check  fail when the catalogue template is not up to date with the sources
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
pot="$(mktemp)"
trap 'rm -f "$pot" "$pot".*' EXIT
# Sorted by file so that the template changes only where the sources do.
find src app -name '*.cpp' -o -name '*.h' | LC_ALL=C sort >"$pot.files"
xgettext --from-code=UTF-8 --language=C++ --c++ --keyword= --keyword=Tr --keyword=TrC:1c,2 \
  --keyword=TrN:1,2 --keyword=TrNoop --add-comments=TRANSLATORS: --sort-by-file --add-location=file \
  --package-name=bubblepaws --msgid-bugs-address=bubblepaws@example.org --files-from="$pot.files" -o "$pot.code"
xgettext --from-code=UTF-8 --language=Desktop --keyword= --keyword=Name --keyword=GenericName \
  --keyword=Comment --keyword=Keywords --add-location=file -o "$pot.desktop" dist/bubblepaws.desktop
xgettext --from-code=UTF-8 --its=/usr/share/gettext/its/metainfo.its --add-location=file -o "$pot.metainfo" \
  dist/bubblepaws.metainfo.xml.in
# The creation date changes on every run: without it the template only changes with its texts.
sed -i -e '/^"POT-Creation-Date:/d' -e 's/charset=CHARSET/charset=UTF-8/' "$pot.code" "$pot.desktop" "$pot.metainfo"
msgcat --use-first "$pot.code" "$pot.desktop" "$pot.metainfo" -o "$pot"
if [ "${1:-}" = --check ]; then
  if ! cmp -s "$pot" po/bubblepaws.pot; then
    diff -u po/bubblepaws.pot "$pot" | head -40 >&2 || true
    echo "po/bubblepaws.pot is out of date: run po/update.sh" >&2
    exit 1
  fi
  exit 0
fi
cp "$pot" po/bubblepaws.pot
for po in po/*.po; do
  [ -e "$po" ] || continue
  msgmerge --quiet --update --backup=none --no-fuzzy-matching --sort-by-file --add-location=file "$po" po/bubblepaws.pot
done
echo "po/bubblepaws.pot: $(grep -c '^msgid ' po/bubblepaws.pot) entries (the header included)"
