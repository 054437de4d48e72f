#!/usr/bin/env bash
# Fails when a source file includes a header from a layer above its own. The layers, lowest
# first: platform < data < core < board < gameplay < ads < scenes. The game's folders never
# include the SDL backend (platform/sdl), and the platform layer above it never does either.
#   tools/check_layers.sh [source folder, default src]
set -euo pipefail
src="${1:-$(cd "$(dirname "$0")/.." && pwd)/src}"
layers=(platform data core board gameplay ads scenes)
rank() {
  local i
  for i in "${!layers[@]}"; do
    [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }
  done
  echo -1
}
bad=0
while IFS= read -r file; do
  rel="${file#"$src"/}"
  folder="${rel%%/*}"
  own=$(rank "$folder")
  [ "$own" -lt 0 ] && continue
  case "$rel" in platform/sdl/* | platform/web/*) backend=1 ;; *) backend=0 ;; esac
  while IFS=: read -r line included; do
    target="${included%%/*}"
    if [ "$backend" -eq 0 ] && [[ "$included" == platform/sdl/* ]]; then
      echo "$rel:$line: includes the SDL backend ($included)"
      bad=1
      continue
    fi
    theirs=$(rank "$target")
    if [ "$theirs" -gt "$own" ]; then
      echo "$rel:$line: $folder includes $included from the higher layer $target"
      bad=1
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
             sed 's/^\([0-9]*\):[^"]*"\([^"]*\)".*/\1:\2/')
done < <(find "$src" -name '*.h' -o -name '*.cpp' | sort)
if [ "$bad" -ne 0 ]; then
  echo "layering broken: a file may include only from its own layer or lower ones (${layers[*]})" >&2
  exit 1
fi
echo "layering holds: ${layers[*]}"
