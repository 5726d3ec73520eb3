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
# The tests run the privileged helper tool through the real sudo and su; sudo
# finds it on its secure path, where setup's sudoers rule names it.
as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
as_root cmake --install "$build" --component privtool --prefix /usr/local >/dev/null

# The su road needs root's password. For the length of this run only, root
# gets a random one that only the test user can read; root's entry is put
# back afterwards (also after an interrupted run, from the saved copy).
secrets=/var/lib/quillboard-test
restore_root() {
  if [ -s "$secrets/root.shadow" ]; then
    usermod -p "$(cat "$secrets/root.shadow")" root
    rm -f "$secrets/root.shadow"
  fi
  rm -f "$secrets/root.password"
}
if [ "$(id -u)" -eq 0 ] && [ "${QB_TEST_SU:-1}" = 1 ]; then
  restore_root
  ( umask 077; getent shadow root | cut -d: -f2 > "$secrets/root.shadow" )
  trap restore_root EXIT
  rootpw="r o\"'\$(touch qbrootpw-canary)\\$(openssl rand -hex 8)"
  printf 'root:%s\n' "$rootpw" | chpasswd
  tmp=$(mktemp)
  printf '%s' "$rootpw" > "$tmp"
  install -m 0600 -o "$QB_USER" -g "$QB_USER" "$tmp" "$secrets/root.password"
  rm -f "$tmp"
  unset rootpw
fi

cd "$build"
if [ "$(id -u)" -eq 0 ]; then
  # A few tests check what happens when the application is started as root.
  ctest --output-on-failure -L root
  chown -R "$QB_USER" "$build"
fi
run_as ctest --output-on-failure -j"$(nproc)" -LE root

# The fuzz targets, built with clang in a build of their own, replay their
# seed corpora: a reader that fails on a known input fails the run.
fuzz_build=${QB_FUZZ_BUILD_DIR:-/var/tmp/quillboard-fuzz-build}
if [ -f "$fuzz_build/CMakeCache.txt" ] && ! grep -qx "CMAKE_HOME_DIRECTORY:INTERNAL=$src" "$fuzz_build/CMakeCache.txt"; then
  rm -rf "$fuzz_build"
fi
cmake -S "$src" -B "$fuzz_build" -G Ninja -DQB_FUZZ=ON -DQB_BUILD_TESTS=OFF -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$fuzz_build" --target qb_fuzzers -- -j"$(nproc)"
(cd "$fuzz_build" && ctest --output-on-failure)
