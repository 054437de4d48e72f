#!/usr/bin/env bash
# Builds the Debian package of the game: a release build of the game alone, packaged by CPack
# with its library dependencies worked out by dpkg-shlibdeps. Prints the path of the .deb.
# Usage: tools/build_deb.sh [BUILD_DIR]   (default build-deb)
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"
bp_install_missing
if ! command -v dpkg-shlibdeps >/dev/null; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq dpkg-dev
fi
build="${1:-$BP_ROOT/build-deb}"
cmake -S "$BP_ROOT" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBP_BUILD_TESTS=OFF -DBP_BUILD_BENCH=OFF \
  -DBP_WERROR=OFF >/dev/null  # GCC 12 -O3 gives false -Wrestrict warnings inside <string>
cmake --build "$build" -j "${BP_JOBS:-$(nproc)}" --target bubblepaws
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/bubblepaws_*.deb
