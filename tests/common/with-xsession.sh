#!/bin/bash
# Runs a test program on a private X server with a window manager, so that it
# gets real window-system input and closes: with-xsession.sh PROGRAM [ARGS...]
# Without the X tools the program still runs, told why in QB_NO_XSESSION, and
# skips what needs them.
set -u

missing=()
for tool in Xvfb openbox xdotool wmctrl; do
  command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if ((${#missing[@]})); then
  export QB_NO_XSESSION="not installed: ${missing[*]}"
  exec "$@"
fi

work=$(mktemp -d)
cleanup() {
  [[ -n ${wm_pid:-} ]] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  [[ -n ${x_pid:-} ]] && kill "$x_pid" 2>/dev/null && wait "$x_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display itself and tells which on the pipe: no race
# with other sessions started at the same time.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -ac -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
x_pid=$!
display=
read -r -t 20 display <"$work/display"
if [[ -z $display ]]; then
  echo "with-xsession: Xvfb did not start" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$display"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
  wmctrl -m >/dev/null 2>&1 && break
  sleep 0.1
done
if ! wmctrl -m >/dev/null 2>&1; then
  echo "with-xsession: openbox did not take the screen" >&2
  cat "$work/openbox.log" >&2
  exit 1
fi

export QT_QPA_PLATFORM=xcb
unset QB_NO_XSESSION
"$@"
status=$?
exit $status
