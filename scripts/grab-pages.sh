#!/usr/bin/env bash
# Builds the project and renders every page and dialog, filled from a sample
# PPD, into PNGs without a display:
#   bash scripts/grab-pages.sh [-a | -l LANG...] [-p PPD] [-f] [OUTDIR] [NAME...]
# LANG is en (the default), fr, de, it, pt or es; -a takes all six. Pictures
# are OUTDIR/NAME-LANG.png; the PPDs speak LANG too where they are translated.
# -f also takes each dialog as a window manager frames it, title bar
# included (OUTDIR/NAME-LANG-framed.png); a dialog the window manager did not
# frame whole on the screen is told and gets no such picture.
# The Printer page lists two queues of a cupsd the script runs for itself.
# Without -p each picture is filled from the sample PPD its page registered.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=${QB_BUILD_DIR:-/var/tmp/quillboard-grab-build}
ppd=auto
langs=()
framed=0
while getopts "al:p:f" opt; do
  case $opt in
    a) langs=(en fr de it pt es) ;;
    l) langs+=("$OPTARG") ;;
    p) ppd=$(realpath "$OPTARG") ;;
    f) framed=1 ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ ${#langs[@]} -gt 0 ] || langs=(en)
out=$(realpath -m "${1:-page-pictures}")
[ $# -gt 0 ] && shift
bash "$src/scripts/setup.sh" >/dev/null
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target qb_grab_pages -- -j"$(nproc)" >/dev/null
# The Printer page lists the queues of the CUPS it asks: a cupsd of the
# script's own on a free port, holding queues of its own, so the pictures do
# not show whatever the system's cupsd holds at the time.
cups=$(mktemp -d /tmp/qb-grab-cups.XXXXXX)
cups_pid=
stop_cups() {
  if [ -n "$cups_pid" ]; then
    kill "$cups_pid" 2>/dev/null && wait "$cups_pid" 2>/dev/null
  fi
  rm -rf "$cups"
}
trap stop_cups EXIT
chmod 0755 "$cups"
mkdir -p "$cups"/{ppd,spool,cache,state,tmp,log}
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
cat >"$cups/cups-files.conf" <<EOF
ServerRoot $cups
RequestRoot $cups/spool
CacheDir $cups/cache
StateDir $cups/state
TempDir $cups/tmp
AccessLog $cups/log/access_log
ErrorLog $cups/log/error_log
PageLog $cups/log/page_log
Printcap $cups/printcap
ServerKeychain $cups/ssl
ServerBin $cups/bin
EOF
# CUPS's own programs, and a stand-in for the command filter it names for
# every queue, which the machine may lack (the queues would show an alert).
mkdir -p "$cups/bin/filter"
for part in backend cgi-bin daemon monitor notifier; do
  [ -e "/usr/lib/cups/$part" ] && ln -s "/usr/lib/cups/$part" "$cups/bin/$part"
done
for filter in /usr/lib/cups/filter/*; do
  [ -e "$filter" ] && ln -s "$filter" "$cups/bin/filter/"
done
[ -e "$cups/bin/filter/commandtops" ] || printf '#!/bin/sh\nexit 0\n' >"$cups/bin/filter/commandtops"
chmod 0755 "$cups/bin" "$cups/bin/filter" "$cups/bin/filter/commandtops" 2>/dev/null || true
cat >"$cups/cupsd.conf" <<EOF
Listen 127.0.0.1:$port
Browsing Off
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
cupsd -f -c "$cups/cupsd.conf" -s "$cups/cups-files.conf" >"$cups/log/cupsd.out" 2>&1 &
cups_pid=$!
export CUPS_SERVER=127.0.0.1:$port
for _ in $(seq 100); do
  [ "$(lpstat -r 2>/dev/null)" = "scheduler is running" ] && break
  kill -0 "$cups_pid" 2>/dev/null || break
  sleep 0.1
done
if [ "$(lpstat -r 2>/dev/null)" != "scheduler is running" ]; then
  echo "grab-pages: the script's own cupsd did not start:" >&2
  cat "$cups/log/cupsd.out" "$cups/log/error_log" >&2 2>/dev/null
  exit 1
fi
# queue, device, sample PPD
while read -r queue device sample; do
  lpadmin -p "$queue" -E -v "$device" -P "$src/$sample" 2>/dev/null
done <<EOF
QB8060ci_Floor2 ipp://qb8060ci-floor2.example.net/ipp/print demo/ppd/velmora-qb8060ci.ppd
QB4020_Reception ipp://qb4020-reception.example.net/ipp/print demo/ppd/velmora-qb4020.ppd
EOF
# Under Xvfb: the offscreen platform cannot take the windows' size hints.
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 0700 "$XDG_RUNTIME_DIR"
# A picture that could not be taken is told, and the other languages still run.
status=0
for lang in "${langs[@]}"; do
  if [ $framed = 1 ]; then
    LC_ALL=$lang LANG=$lang QT_QPA_PLATFORM=xcb QB_GRAB_FRAMED=1 bash "$src/tests/common/with-xsession.sh" \
      "$build/tests/grab/qb_grab_pages" "$ppd" "$lang" "$out" "$@" || status=1
  else
    LC_ALL=$lang LANG=$lang QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
      "$build/tests/grab/qb_grab_pages" "$ppd" "$lang" "$out" "$@" || status=1
  fi
done
echo "Pictures written to $out"
exit $status
