#!/usr/bin/env bash
# Sets the machine up, builds with AddressSanitizer and UBSan, and runs every
# test as an ordinary user against the real cupsd.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=${QB_TEST_BUILD_DIR:-/var/tmp/quillboard-test-build}
QB_USER=${QB_TEST_USER:-qbtest}

bash "$src/scripts/setup.sh"

if [ "$(id -u)" -eq 0 ]; then
  run_as() { runuser -u "$QB_USER" -- env HOME="$(getent passwd "$QB_USER" | cut -d: -f6)" USER="$QB_USER" "$@"; }
else
  run_as() { "$@"; }
fi

# A build directory configured from another checkout cannot be reused.
if [ -f "$build/CMakeCache.txt" ] && ! grep -qx "CMAKE_HOME_DIRECTORY:INTERNAL=$src" "$build/CMakeCache.txt"; then
  rm -rf "$build"
fi
mkdir -p "$build"
cmake -S "$src" -B "$build" -G Ninja -DQB_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -- -j"$(nproc)"
cd "$build"
if [ "$(id -u)" -eq 0 ]; then
  # A few tests check what happens when the application is started as root.
  ctest --output-on-failure -L root
  chown -R "$QB_USER" "$build"
fi
run_as ctest --output-on-failure -j"$(nproc)" -LE root
