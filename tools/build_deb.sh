#!/usr/bin/env bash
# Builds the Debian package of the game: a release build of the game alone with Debian's
# hardening flags (dpkg-buildflags), in Debian's games layout, packaged by CPack with its library
# dependencies worked out by dpkg-shlibdeps, the binary stripped and its debug symbols in
# bubblepaws-dbgsym. Prints the path of the .deb as its last line.
# Usage: tools/build_deb.sh [BUILD_DIR] [CMAKE_ARGS...]   (default build-deb; e.g.
#        -DBP_HOMEPAGE=https://... -DBP_SCREENSHOTS_URL=https://... -DBP_MAINTAINER="Name <mail>")
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"
bp_install_missing dpkg-dev
build="${1:-$BP_ROOT/build-deb}"
shift || true
# Fortify, the stack protector, full RELRO with immediate binding and PIE, as Debian builds.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
cmake -S "$BP_ROOT" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBP_BUILD_TESTS=OFF -DBP_BUILD_BENCH=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr -DBP_DEBIAN_LAYOUT=ON -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DBP_WERROR=OFF "$@" >/dev/null  # GCC 12 -O3 gives false -Wrestrict warnings inside <string>
cmake --build "$build" -j "${BP_JOBS:-$(nproc)}" --target bubblepaws bubblepaws_docs
rm -f "$build"/bubblepaws_*.deb "$build"/bubblepaws-dbgsym_*.ddeb
(cd "$build" && cpack -G DEB >/dev/null)

# CPack's debug package needs three repairs to be a proper Debian one: its md5sums name the
# staging folder instead of the package's paths, the .debug file is not to be executable (as
# dh_strip leaves it), and its documentation is the game's (a doc folder link, allowed as it
# depends on the game).
ddeb="$(ls "$build"/bubblepaws-dbgsym_*.ddeb)"
fix="$(mktemp -d)"
dpkg-deb -R "$ddeb" "$fix/root"
find "$fix/root/usr/lib/debug" -type f -name '*.debug' -exec chmod 0644 {} +
mkdir -p "$fix/root/usr/share/doc"
ln -s bubblepaws "$fix/root/usr/share/doc/bubblepaws-dbgsym"
(cd "$fix/root" && find usr -type f -print0 | sort -z | xargs -0 md5sum > DEBIAN/md5sums)
dpkg-deb --root-owner-group -Zxz --build "$fix/root" "$ddeb" >/dev/null
rm -rf "$fix"
ls "$build"/bubblepaws_*.deb
