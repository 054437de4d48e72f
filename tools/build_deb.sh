#!/usr/bin/env bash
# Builds the Debian package of the game: a release build of the game alone with Debian's
# hardening flags (dpkg-buildflags), in Debian's games layout, packaged by CPack with its library
# dependencies worked out by dpkg-shlibdeps, the binary stripped and its debug symbols in
# bubblepaws-dbgsym. Prints the path of the .deb as its last line.
# Usage: tools/build_deb.sh [BUILD_DIR] [CMAKE_ARGS...]   (default build-deb; e.g.
#        -DBP_HOMEPAGE=https://... -DBP_SCREENSHOTS_URL=https://... -DBP_MAINTAINER="Name <mail>")
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"
bp_install_missing
if ! command -v dpkg-shlibdeps >/dev/null; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq dpkg-dev
fi
build="${1:-$BP_ROOT/build-deb}"
shift || true
# Fortify, the stack protector, full RELRO with immediate binding and PIE, as Debian builds.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
cmake -S "$BP_ROOT" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBP_BUILD_TESTS=OFF -DBP_BUILD_BENCH=OFF \
  -DBP_DEBIAN_LAYOUT=ON -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DBP_WERROR=OFF "$@" >/dev/null  # GCC 12 -O3 gives false -Wrestrict warnings inside <string>
cmake --build "$build" -j "${BP_JOBS:-$(nproc)}" --target bubblepaws bubblepaws_docs
rm -f "$build"/bubblepaws_*.deb "$build"/bubblepaws-dbgsym_*.ddeb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/bubblepaws_*.deb
