#!/usr/bin/env bash
# Inside Xvfb: starts the application, answers the first-start question,
# chooses the first printer and takes a screenshot.
set -euo pipefail
app=$1
shot=$2
"$app" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
for _ in $(seq 1 50); do
  win=$(xdotool search --name "^Data Collection$" 2>/dev/null | head -n 1 || true)
  [ -n "$win" ] && { xdotool windowfocus --sync "$win" key Escape || true; break; }
  xdotool search --name "^Velmora Quillboard" >/dev/null 2>&1 && break
  sleep 0.2
done
for _ in $(seq 1 50); do
  main=$(xdotool search --name "^Velmora Quillboard" 2>/dev/null | head -n 1 || true)
  [ -n "$main" ] && break
  sleep 0.2
done
sleep 1
# The first row of the printer table sits below its header, right of the tabs.
xdotool mousemove --window "$main" 260 52 click 1
sleep 2
import -window root "$shot"
