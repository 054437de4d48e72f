# Shared by ./play and ./run-tests: installs missing Debian packages, configures and builds.
set -euo pipefail

BP_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# What building and playing need (./play); the tests add their own tools (./run-tests).
BP_PACKAGES=(cmake g++ make pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  librsvg2-dev libcairo2-dev libpugixml-dev nettle-dev libbox2d-dev libfmt-dev libcli11-dev
  nlohmann-json3-dev fonts-dejavu-core gettext fonts-droid-fallback fonttools)
# The test programs and benchmarks, a virtual display, the validators of the menu entry and the
# AppStream data, and what builds and lints the Debian package.
BP_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth desktop-file-utils appstream
  dpkg-dev lintian)
# The libFuzzer targets that the full ./run-tests builds and runs briefly.
BP_FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)

# bp_install_missing [extra packages...]: installs whatever of BP_PACKAGES and the extras is missing.
bp_install_missing() {
  local missing=()
  for pkg in "${BP_PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null; then sudo="sudo"; else
      echo "error: these packages are missing and I am not root: ${missing[*]}" >&2
      exit 1
    fi
  fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

# bp_build <build-dir> <target|all> [extra cmake args...]
bp_build() {
  local dir="$1" target="$2"
  shift 2
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$BP_ROOT" -B "$dir" "$@" >/dev/null
  fi
  local jobs
  # BP_JOBS caps the parallel compiles (several checkouts building on one machine).
  jobs="${BP_JOBS:-$(nproc 2>/dev/null || echo 2)}"
  if [ "$target" = all ]; then
    cmake --build "$dir" -j "$jobs"
  else
    cmake --build "$dir" -j "$jobs" --target "$target"
  fi
}
