#!/usr/bin/env bash
# Builds the project and renders every page and dialog, filled from a sample
# PPD, into PNGs without a display:
#   bash scripts/grab-pages.sh [-a | -l LANG...] [-p PPD] [-f] [OUTDIR] [NAME...]
# LANG is en (the default), fr, de, it, pt or es; -a takes all six. Pictures
# are OUTDIR/NAME-LANG.png; the PPDs speak LANG too where they are translated.
# -f also takes each dialog as a window manager frames it, title bar
# included (OUTDIR/NAME-LANG-framed.png).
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
# Under Xvfb: the offscreen platform cannot take the windows' size hints.
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 0700 "$XDG_RUNTIME_DIR"
for lang in "${langs[@]}"; do
  if [ $framed = 1 ]; then
    LC_ALL=$lang LANG=$lang QT_QPA_PLATFORM=xcb QB_GRAB_FRAMED=1 bash "$src/tests/common/with-xsession.sh" \
      "$build/tests/grab/qb_grab_pages" "$ppd" "$lang" "$out" "$@"
  else
    LC_ALL=$lang LANG=$lang QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
      "$build/tests/grab/qb_grab_pages" "$ppd" "$lang" "$out" "$@"
  fi
done
echo "Pictures written to $out"
