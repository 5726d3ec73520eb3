#!/usr/bin/env bash
# Adds sample queues made from our demo PPDs to the local cupsd (as root):
# three of the maker's devices, one of them with every feature the pages
# show, and one of another maker, which the application leaves out of its list.
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then
  exec sudo -E bash "$0" "$@"
fi
src=$(cd "$(dirname "$0")/.." && pwd)
add() {
  if ! lpstat -p "$1" >/dev/null 2>&1; then
    lpadmin -p "$1" -E -v "ipp://127.0.0.1:9/$1" -P "$src/demo/ppd/$2" 2>/dev/null
    echo "added demo queue $1"
  fi
}
add QB4020_Office velmora-qb4020.ppd
add QB300M_Mono qbrenx-qb300m.ppd
add QB8060ci_Studio velmora-qb8060ci.ppd
add Jet9_Other ostrel-jet9.ppd
