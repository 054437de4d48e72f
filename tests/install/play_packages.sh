#!/bin/sh
# ./play installs only what building and playing need; ./run-tests adds the test tools. Both
# run against stand-ins for dpkg-query (nothing is installed), apt-get and sudo (which write down
# what they were asked for) and cmake (which stops the script before it builds anything).
set -eu
root="$1"
fake="$(mktemp -d)"
trap 'rm -rf "$fake"' EXIT
for tool in dpkg-query cmake; do printf '#!/bin/sh\nexit 3\n' > "$fake/$tool"; done
printf '#!/bin/sh\necho "$*" >> "%s/apt.log"\n' "$fake" > "$fake/apt-get"
printf '#!/bin/sh\nexec "$@"\n' > "$fake/sudo"
chmod +x "$fake"/*

asked() {  # the packages one command asked apt-get to install
  rm -f "$fake/apt.log"
  PATH="$fake:$PATH" "$@" >/dev/null 2>&1 || true
  grep '^install ' "$fake/apt.log" | tr ' ' '\n' | grep -v '^-' | grep -v '^install$' | sort
}
play="$(asked "$root/play" --version)"
tests="$(asked "$root/run-tests" --quick)"
for needed in g++ cmake libsdl2-dev libsdl2-mixer-dev librsvg2-dev libcli11-dev fonts-dejavu-core; do
  echo "$play" | grep -qx -- "$needed" || { echo "./play does not install $needed" >&2; exit 1; }
  echo "$tests" | grep -qx -- "$needed" || { echo "./run-tests does not install $needed" >&2; exit 1; }
done
for tool in libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth appstream desktop-file-utils lintian dpkg-dev; do
  if echo "$play" | grep -qx -- "$tool"; then echo "./play installs the test tool $tool" >&2; exit 1; fi
  echo "$tests" | grep -qx -- "$tool" || { echo "./run-tests does not install $tool" >&2; exit 1; }
done
echo "./play asks for $(echo "$play" | wc -l) packages, ./run-tests for $(echo "$tests" | wc -l)"
