#!/usr/bin/env bash
# Builds the project and renders the Basic page, filled with a sample printer's
# options, into a PNG without a display: bash scripts/grab-basic-page.sh [OUT.png]
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=${QB_BUILD_DIR:-/var/tmp/quillboard-grab-build}
out=$(realpath -m "${1:-basic-page.png}")
bash "$src/scripts/setup.sh" >/dev/null
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target qb_grab_basic_page -- -j"$(nproc)"
QT_QPA_PLATFORM=offscreen "$build/tests/pages/qb_grab_basic_page" "$out"
echo "Basic page saved to $out"
