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
  stop_session
  rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display itself and tells which on the pipe. Servers
# started at the same moment can still end up unreachable for their window
# manager (seen about once in 40 starts on a busy machine): starts are taken
# one at a time across the machine, and a session whose window manager could
# not reach its server is started anew.
start_session() {
  rm -f "$work/display"
  mkfifo "$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -ac -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  x_pid=$!
  display=
  read -r -t 60 display <"$work/display"
  if [[ -z $display ]]; then
    echo "with-xsession: Xvfb did not start" >&2
    cat "$work/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=":$display"
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 300); do
    wmctrl -m >/dev/null 2>&1 && return 0
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.1
  done
  wmctrl -m >/dev/null 2>&1 && return 0
  echo "with-xsession: openbox did not take the screen $DISPLAY" >&2
  cat "$work/openbox.log" >&2
  return 1
}
stop_session() {
  [[ -n ${wm_pid:-} ]] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  [[ -n ${x_pid:-} ]] && kill "$x_pid" 2>/dev/null && wait "$x_pid" 2>/dev/null
  wm_pid=
  x_pid=
}

lock=/tmp/quillboard-xsession.lock
: >>"$lock" 2>/dev/null || true
exec 9<"$lock"
flock 9
started=0
for attempt in 1 2 3; do
  if start_session; then
    started=1
    break
  fi
  stop_session
  ((attempt < 3)) && echo "with-xsession: starting again" >&2
done
flock -u 9
exec 9<&-
((started)) || exit 1

export QT_QPA_PLATFORM=xcb
unset QB_NO_XSESSION
"$@"
status=$?
exit $status
