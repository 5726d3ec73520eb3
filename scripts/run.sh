#!/usr/bin/env bash
# Sets the machine up and builds the application.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=${QB_BUILD_DIR:-/var/tmp/quillboard-build}
bash "$src/scripts/setup.sh"
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQB_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -- -j"$(nproc)"
echo "Built in $build. The main dialog is not part of the build yet."
