#!/usr/bin/env bash
# Builds the preference-file fuzzer with libFuzzer, ASan and UBSan (outside the CMake build).
#   fuzz/build.sh            build only, into build-fuzz/
#   fuzz/build.sh run [SEC]  build, then fuzz for SEC seconds (default 60) from fuzz/corpus
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-fuzz"
mkdir -p "$out"
cxx="${CXX:-clang++-14}"
"$cxx" -std=c++20 -g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined \
  -fno-sanitize-recover=undefined -I"$root/src" \
  "$root/fuzz/PlayerPrefsFuzz.cpp" \
  "$root/src/data/PlayerPrefs.cpp" "$root/src/data/PlayerPrefsFormat.cpp" "$root/src/data/DesCbc.cpp" \
  "$root/src/platform/Files.cpp" "$root/src/platform/Device.cpp" "$root/src/platform/Debug.cpp" \
  $(pkg-config --cflags --libs nettle) -lfmt -o "$out/PlayerPrefsFuzz"
echo "built $out/PlayerPrefsFuzz"
if [ "${1:-}" = run ]; then
  seconds="${2:-60}"
  mkdir -p "$out/corpus"
  cp -n "$root/fuzz/corpus/"* "$out/corpus/" 2>/dev/null || true
  cd "$out"
  ./PlayerPrefsFuzz -max_total_time="$seconds" -dict="$root/fuzz/PlayerPrefs.dict" -print_final_stats=1 corpus
fi
