#!/usr/bin/env bash
# Builds the fuzz targets with libFuzzer, ASan and UBSan (outside the CMake build), into build-fuzz/:
#   PlayerPrefsFuzz  the preference-file reader     (seeds fuzz/corpus, dictionary fuzz/PlayerPrefs.dict)
#   LevelFuzz        the level text reader           (seeds fuzz/levels, dictionary fuzz/Level.dict)
#   InputScriptFuzz  the input script parser         (seeds fuzz/scripts, dictionary fuzz/InputScript.dict)
#   MoCatalogueFuzz  the compiled catalogue reader   (seeds fuzz/catalogues, dictionary fuzz/MoCatalogue.dict)
#
#   fuzz/build.sh                    build all four
#   fuzz/build.sh run [SEC] [TARGET] build, then fuzz TARGET (default PlayerPrefsFuzz) for SEC
#                                    seconds (default 60) from a copy of its seeds in build-fuzz/
#   fuzz/build.sh check [SEC]        build, then fuzz every target for SEC seconds (default 5)
#                                    from a fresh copy of its seeds; fails on the first finding
#                                    (the test suite runs this, so a target that no longer
#                                    matches its parser breaks the build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-fuzz"
mkdir -p "$out"
cxx="${CXX:-clang++-14}"
flags=(-std=c++20 -g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined
  -fno-sanitize-recover=undefined -I"$root/src")
# The four compile at once; any failure stops the script.
"$cxx" "${flags[@]}" \
  "$root/fuzz/PlayerPrefsFuzz.cpp" \
  "$root/src/data/PlayerPrefs.cpp" "$root/src/data/PlayerPrefsFormat.cpp" "$root/src/data/DesCbc.cpp" \
  "$root/src/platform/Files.cpp" "$root/src/platform/Device.cpp" "$root/src/platform/Debug.cpp" \
  "$root/src/platform/SaveNotice.cpp" "$root/src/platform/FloatText.cpp" "$root/src/platform/UserFolders.cpp" \
  "$root/src/platform/Translate.cpp" "$root/src/platform/MoCatalogue.cpp" "$root/src/platform/PluralForms.cpp" \
  $(pkg-config --cflags --libs nettle) -lfmt -o "$out/PlayerPrefsFuzz" &
prefs=$!
"$cxx" "${flags[@]}" \
  "$root/fuzz/LevelFuzz.cpp" "$root/src/data/MapData.cpp" \
  "$root/src/platform/Resources.cpp" "$root/src/platform/Files.cpp" "$root/src/platform/Debug.cpp" \
  $(pkg-config --cflags --libs pugixml) -o "$out/LevelFuzz" &
level=$!
"$cxx" "${flags[@]}" \
  "$root/fuzz/InputScriptFuzz.cpp" "$root/src/platform/InputScript.cpp" "$root/src/platform/Input.cpp" \
  -o "$out/InputScriptFuzz" &
script=$!
"$cxx" "${flags[@]}" \
  "$root/fuzz/MoCatalogueFuzz.cpp" "$root/src/platform/MoCatalogue.cpp" "$root/src/platform/PluralForms.cpp" \
  -o "$out/MoCatalogueFuzz" &
catalogue=$!
wait "$prefs"
wait "$level"
wait "$script"
wait "$catalogue"
echo "built $out/PlayerPrefsFuzz $out/LevelFuzz $out/InputScriptFuzz $out/MoCatalogueFuzz"
seeds_of() {
  case "$1" in
    PlayerPrefsFuzz) seeds="$root/fuzz/corpus"; dict="$root/fuzz/PlayerPrefs.dict" ;;
    LevelFuzz) seeds="$root/fuzz/levels"; dict="$root/fuzz/Level.dict" ;;
    InputScriptFuzz) seeds="$root/fuzz/scripts"; dict="$root/fuzz/InputScript.dict" ;;
    MoCatalogueFuzz) seeds="$root/fuzz/catalogues"; dict="$root/fuzz/MoCatalogue.dict" ;;
    *) echo "unknown fuzz target $1" >&2; exit 2 ;;
  esac
}
if [ "${1:-}" = check ]; then
  seconds="${2:-5}"
  for target in PlayerPrefsFuzz LevelFuzz InputScriptFuzz MoCatalogueFuzz; do
    seeds_of "$target"
    corpus="$(mktemp -d)"
    cp "$seeds/"* "$corpus/"
    echo "== fuzz $target for ${seconds}s"
    # Findings go to build-fuzz/ (crash-*), where they can be replayed.
    if ! (cd "$out" && "./$target" -max_total_time="$seconds" -dict="$dict" -max_len=1100000 \
      -len_control=100 -print_final_stats=1 "$corpus" >"$out/$target.log" 2>&1); then
      tail -n 40 "$out/$target.log" >&2
      rm -rf "$corpus"
      echo "fuzz target $target failed (log: $out/$target.log)" >&2
      exit 1
    fi
    grep -E '^stat::number_of_executed_units' "$out/$target.log" || true
    rm -rf "$corpus"
  done
fi
if [ "${1:-}" = run ]; then
  seconds="${2:-60}"
  target="${3:-PlayerPrefsFuzz}"
  seeds_of "$target"
  corpus="$out/corpus-$target"
  mkdir -p "$corpus"
  cp -n "$seeds/"* "$corpus/" 2>/dev/null || true
  cd "$out"
  # Level texts may be up to 1 MB; the limit lets the fuzzer reach the size check.
  "./$target" -max_total_time="$seconds" -dict="$dict" -max_len=1100000 -len_control=100 \
    -print_final_stats=1 "$corpus"
fi
