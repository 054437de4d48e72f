#!/usr/bin/env bash
# Builds the fuzz targets with libFuzzer, ASan and UBSan (outside the CMake build), into build-fuzz/:
#   PlayerPrefsFuzz  the preference-file reader     (seeds fuzz/corpus, dictionary fuzz/PlayerPrefs.dict)
#   LevelFuzz        the level text reader           (seeds fuzz/levels, dictionary fuzz/Level.dict)
#   InputScriptFuzz  the input script parser         (seeds fuzz/scripts, dictionary fuzz/InputScript.dict)
#
#   fuzz/build.sh                    build all three
#   fuzz/build.sh run [SEC] [TARGET] build, then fuzz TARGET (default PlayerPrefsFuzz) for SEC
#                                    seconds (default 60) from a copy of its seeds in build-fuzz/
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-fuzz"
mkdir -p "$out"
cxx="${CXX:-clang++-14}"
flags=(-std=c++20 -g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined
  -fno-sanitize-recover=undefined -I"$root/src")
"$cxx" "${flags[@]}" \
  "$root/fuzz/PlayerPrefsFuzz.cpp" \
  "$root/src/data/PlayerPrefs.cpp" "$root/src/data/PlayerPrefsFormat.cpp" "$root/src/data/DesCbc.cpp" \
  "$root/src/platform/Files.cpp" "$root/src/platform/Device.cpp" "$root/src/platform/Debug.cpp" \
  $(pkg-config --cflags --libs nettle) -lfmt -o "$out/PlayerPrefsFuzz"
"$cxx" "${flags[@]}" \
  "$root/fuzz/LevelFuzz.cpp" "$root/src/data/MapData.cpp" \
  "$root/src/platform/Resources.cpp" "$root/src/platform/Files.cpp" "$root/src/platform/Debug.cpp" \
  $(pkg-config --cflags --libs pugixml) -o "$out/LevelFuzz"
"$cxx" "${flags[@]}" \
  "$root/fuzz/InputScriptFuzz.cpp" "$root/src/platform/InputScript.cpp" "$root/src/platform/Input.cpp" \
  -o "$out/InputScriptFuzz"
echo "built $out/PlayerPrefsFuzz $out/LevelFuzz $out/InputScriptFuzz"
if [ "${1:-}" = run ]; then
  seconds="${2:-60}"
  target="${3:-PlayerPrefsFuzz}"
  case "$target" in
    PlayerPrefsFuzz) seeds="$root/fuzz/corpus"; dict="$root/fuzz/PlayerPrefs.dict" ;;
    LevelFuzz) seeds="$root/fuzz/levels"; dict="$root/fuzz/Level.dict" ;;
    InputScriptFuzz) seeds="$root/fuzz/scripts"; dict="$root/fuzz/InputScript.dict" ;;
    *) echo "unknown fuzz target $target" >&2; exit 2 ;;
  esac
  corpus="$out/corpus-$target"
  mkdir -p "$corpus"
  cp -n "$seeds/"* "$corpus/" 2>/dev/null || true
  cd "$out"
  # Level texts may be up to 1 MB; the limit lets the fuzzer reach the size check.
  "./$target" -max_total_time="$seconds" -dict="$dict" -max_len=1100000 -len_control=100 \
    -print_final_stats=1 "$corpus"
fi
