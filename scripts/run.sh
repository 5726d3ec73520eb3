#!/usr/bin/env bash
# Sets the machine up, builds the application, adds demo queues to the local
# cupsd, and starts the application as an ordinary user: in a window when a
# display is there, otherwise under Xvfb, saving a screenshot.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=${QB_BUILD_DIR:-/var/tmp/quillboard-build}
QB_USER=${QB_TEST_USER:-qbtest}

bash "$src/scripts/setup.sh"
# A build directory configured from another checkout cannot be reused.
if [ -f "$build/CMakeCache.txt" ] && ! grep -qx "CMAKE_HOME_DIRECTORY:INTERNAL=$src" "$build/CMakeCache.txt"; then
  rm -rf "$build"
fi
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQB_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -- -j"$(nproc)"
bash "$src/scripts/demo-queues.sh"
app="$build/shell/quillboard"
chmod -R a+rX "$build"

as_user() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u "$QB_USER" -- env HOME="$(getent passwd "$QB_USER" | cut -d: -f6)" USER="$QB_USER" "$@"
  else
    "$@"
  fi
}
# The first start asks whether usage data may be collected: the demo answers
# No once, so the pages come straight up.
demo_user=$QB_USER
[ "$(id -u)" -ne 0 ] && demo_user=$(id -un)
if ! grep -qs '^Telemetry=' "/usr/share/velmora/$demo_user/Settings"; then
  as_user "$app" --telemetry False
fi

if [ "$(id -u)" -ne 0 ] && [ -n "${DISPLAY:-}" ]; then
  exec "$app" "$@"
fi

# No display, or root (the application refuses root): run it as $QB_USER on Xvfb.
shot=${QB_SCREENSHOT:-/var/tmp/quillboard-screenshot.png}
tmpshot=$(as_user mktemp /tmp/quillboard-shot.XXXXXX.png)
as_user xvfb-run -a -s "-screen 0 1024x800x24" bash "$src/scripts/demo-screenshot.sh" "$app" "$tmpshot"
cp "$tmpshot" "$shot" && rm -f "$tmpshot"
echo "Screenshot of the running application: $shot"
