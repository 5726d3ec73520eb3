#!/bin/bash
# Runs part of a Qt test program's functions, so that one long suite can be
# several ctest entries that run side by side:
#   test-part.sh --only "f1 f2" PROGRAM [ARGS...]    those functions
#   test-part.sh --except "f1 f2" PROGRAM [ARGS...]  every other one, those
#                                                    added later included
# A name the program does not have fails the part: a renamed function would
# otherwise drop out of every part unnoticed.
set -u
mode=${1:-}
names=${2:-}
if [[ $mode != --only && $mode != --except ]] || (($# < 3)); then
  echo "usage: test-part.sh --only|--except \"FUNCTION...\" PROGRAM [ARGS...]" >&2
  exit 2
fi
shift 2
program=$1
shift

listing=$(QT_QPA_PLATFORM=offscreen "$program" -functions) || {
  echo "test-part: $program -functions failed" >&2
  exit 1
}
declare -A known=()
all=()
while read -r line; do
  [[ $line =~ ^([A-Za-z_][A-Za-z0-9_]*)\(\)$ ]] || continue
  known[${BASH_REMATCH[1]}]=1
  all+=("${BASH_REMATCH[1]}")
done <<<"$listing"

declare -A named=()
for name in $names; do
  if [[ -z ${known[$name]:-} ]]; then
    echo "test-part: $program has no test function $name" >&2
    exit 1
  fi
  named[$name]=1
done

chosen=()
for name in "${all[@]}"; do
  if [[ $mode == --only && -n ${named[$name]:-} ]] || [[ $mode == --except && -z ${named[$name]:-} ]]; then
    chosen+=("$name")
  fi
done
if ((${#chosen[@]} == 0)); then
  echo "test-part: no function of $program left to run" >&2
  exit 1
fi
exec "$program" "$@" "${chosen[@]}"
