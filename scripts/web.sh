# The web build's toolchain and libraries, shared by ./play --web and ./run-tests.
# Everything comes from Debian: emscripten, chromium, and each library's Debian source package
# built with emscripten into build-web/deps (a second build finds them there and takes seconds).
# Sourced after scripts/common.sh.

BP_WEB_PACKAGES=(emscripten chromium python3-websocket autoconf automake dpkg-dev)
BP_WEB_DIR="$BP_ROOT/build-web"
BP_WEB_DEPS="$BP_WEB_DIR/deps"
# Emscripten's JavaScript tools find their node modules only here when the node first on PATH is
# not Debian's own.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

bp_sudo() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null; then sudo "$@"
  else echo "error: '$*' needs root and sudo is missing" >&2; return 1; fi
}

bp_apt() { bp_sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"; }

bp_web_install_missing() {
  local missing=()
  for pkg in "${BP_WEB_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing the web toolchain: ${missing[*]}"
    mkdir -p "$BP_WEB_DIR"
    local log="$BP_WEB_DIR/install.log"
    bp_apt update -qq >"$log" 2>&1 ||
      { tail -20 "$log" >&2; echo "error: apt-get update failed; the web toolchain cannot be installed" >&2; return 1; }
    bp_apt install -y -qq --no-install-recommends "${missing[@]}" >>"$log" 2>&1 ||
      { tail -20 "$log" >&2; echo "error: could not install ${missing[*]} (needed for the web build)" >&2; return 1; }
  fi
  if ! command -v emcmake >/dev/null || ! command -v em++ >/dev/null; then
    echo "error: emscripten is installed but emcmake/em++ are not on PATH" >&2
    return 1
  fi
}

# Source packages need a deb-src line. It is copied from the system's own deb entries (same
# mirror, suites and keys), so nothing here names a host.
bp_web_enable_sources() {
  local target=/etc/apt/sources.list.d/bubblepaws-src.sources
  if apt-get source --print-uris -qq libsdl2 >/dev/null 2>&1 || [ -f "$target" ]; then return 0; fi
  local tmp
  tmp="$(mktemp)"
  if compgen -G "/etc/apt/sources.list.d/*.sources" >/dev/null; then
    for f in /etc/apt/sources.list.d/*.sources; do
      grep -qE '^Types:.*\bdeb\b' "$f" || continue
      sed -E 's/^Types:.*/Types: deb-src/' "$f" >>"$tmp"
      echo >>"$tmp"
    done
  fi
  if [ -f /etc/apt/sources.list ]; then
    # One-line format: the same entries with deb-src.
    grep -E '^deb ' /etc/apt/sources.list | sed -E 's/^deb /deb-src /' >"$tmp.list" || true
  fi
  if [ ! -s "$tmp" ] && [ ! -s "$tmp.list" ]; then
    rm -f "$tmp" "$tmp.list"
    echo "error: no Debian package sources found in /etc/apt to copy a deb-src entry from" >&2
    return 1
  fi
  [ -s "$tmp" ] && bp_sudo install -m 644 "$tmp" "$target"
  [ -s "$tmp.list" ] && bp_sudo install -m 644 "$tmp.list" /etc/apt/sources.list.d/bubblepaws-src.list
  rm -f "$tmp" "$tmp.list"
  echo "Added deb-src entries (copied from the system's apt sources); updating the package lists"
  bp_apt update -qq >/dev/null 2>&1 || { echo "error: apt-get update failed after adding deb-src entries" >&2; return 1; }
}

# Threads run the song synthesis off the main thread (as on the desktop): every object in the
# game's wasm, the libraries included, is compiled for shared memory.
BP_WEB_CFLAGS="-pthread -O2"

# bp_web_dep <source package> <cmake|nettle> [cmake flags...]: unpacks the package's Debian source
# (with Debian's patches) and installs it into the prefix, once; a stamp records what was built.
bp_web_dep() {
  local pkg="$1" kind="$2"
  shift 2
  local stamp="$BP_WEB_DEPS/stamps/$pkg" want="$kind $* $BP_WEB_CFLAGS"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ]; then return 0; fi
  local src="$BP_WEB_DEPS/src" log="$BP_WEB_DEPS/logs/$pkg.log"
  mkdir -p "$src" "$BP_WEB_DEPS/stamps" "$BP_WEB_DEPS/logs" "$BP_WEB_DEPS/prefix"
  echo "Building $pkg for the web (log: $log)"
  local dir
  dir="$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$pkg-*" | head -1)"
  if [ -z "$dir" ]; then
    (cd "$src" && apt-get source -qq "$pkg") >"$log" 2>&1 ||
      { echo "error: 'apt-get source $pkg' failed (see $log)" >&2; return 1; }
    dir="$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$pkg-*" | head -1)"
    [ -n "$dir" ] || { echo "error: no unpacked source of $pkg in $src" >&2; return 1; }
  fi
  local jobs="${BP_JOBS:-$(nproc 2>/dev/null || echo 2)}" prefix="$BP_WEB_DEPS/prefix"
  if [ "$kind" = cmake ]; then
    rm -rf "$dir/bp-build"
    {
      emcmake cmake -S "$dir" -B "$dir/bp-build" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DCMAKE_C_FLAGS="$BP_WEB_CFLAGS" -DCMAKE_CXX_FLAGS="$BP_WEB_CFLAGS" "$@" &&
        cmake --build "$dir/bp-build" -j "$jobs" && cmake --install "$dir/bp-build"
    } >>"$log" 2>&1 || { echo "error: building $pkg for the web failed (see $log)" >&2; tail -20 "$log" >&2; return 1; }
  else
    # nettle builds with autotools; only the symmetric ciphers and base64 are needed.
    {
      cd "$dir" && { [ -f Makefile ] && emmake make distclean || true; } &&
        CFLAGS="$BP_WEB_CFLAGS" emconfigure ./configure --host=wasm32 --prefix="$prefix" --disable-shared \
          --disable-assembler --disable-documentation --disable-openssl --disable-public-key "$@" &&
        emmake make -j "$jobs" && emmake make install
    } >>"$log" 2>&1 || { echo "error: building $pkg for the web failed (see $log)" >&2; tail -20 "$log" >&2; return 1; }
  fi
  echo "$want" >"$stamp"
}

# Every library the game links, built for the web into build-web/deps/prefix.
bp_web_deps() {
  local started=$SECONDS
  bp_web_dep libsdl2 cmake -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF || return 1
  bp_web_dep freetype cmake -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON || return 1
  bp_web_dep libsdl2-ttf cmake -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF || return 1
  bp_web_dep libsdl2-mixer cmake -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_WAVE=ON \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF || return 1
  bp_web_dep libsdl2-image cmake -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF \
    -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF || return 1
  # NanoSVG draws the sprites in the browser: the copy SDL_image's source package carries.
  local img
  img="$(find "$BP_WEB_DEPS/src" -maxdepth 1 -type d -name 'libsdl2-image-*' | head -1)"
  mkdir -p "$BP_WEB_DEPS/prefix/include/nanosvg"
  cp "$img/nanosvg.h" "$img/nanosvgrast.h" "$BP_WEB_DEPS/prefix/include/nanosvg/" ||
    { echo "error: no nanosvg.h in the libsdl2-image source package" >&2; return 1; }
  bp_web_dep box2d cmake -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF || return 1
  bp_web_dep pugixml cmake -DPUGIXML_BUILD_TESTS=OFF || return 1
  bp_web_dep nettle nettle || return 1
  # Header-only libraries come from the machine's own Debian -dev packages.
  local inc="$BP_WEB_DEPS/prefix/include"
  for h in fmt nlohmann CLI; do
    [ -d "$inc/$h" ] || cp -r "/usr/include/$h" "$inc/" ||
      { echo "error: /usr/include/$h is missing (libfmt-dev, nlohmann-json3-dev, libcli11-dev)" >&2; return 1; }
  done
  [ $((SECONDS - started)) -gt 2 ] && echo "Web libraries ready in $((SECONDS - started)) s"
  return 0
}

# bp_web_build: the whole web build into build-web/dist (toolchain, libraries, game, page).
bp_web_build() {
  bp_web_install_missing || return 1
  bp_web_enable_sources || return 1
  bp_web_deps || return 1
  local dir="$BP_WEB_DIR/game" jobs="${BP_JOBS:-$(nproc 2>/dev/null || echo 2)}"
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    emcmake cmake -S "$BP_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DBP_WEB_PREFIX="$BP_WEB_DEPS/prefix" \
      -DBP_WEB_DIST="$BP_WEB_DIR/dist" >"$BP_WEB_DIR/configure.log" 2>&1 ||
      { cat "$BP_WEB_DIR/configure.log" >&2; echo "error: configuring the web build failed" >&2; return 1; }
  fi
  cmake --build "$dir" -j "$jobs"
}
