#!/usr/bin/env bash
# Keeps resources/translations/<area>_<lang>.ts in step with the code: lupdate
# adds every new translatable text (unfinished, for a translator to fill in with
# Qt Linguist or an editor) and drops the texts the code no longer has.
#
#   bash scripts/update-translations.sh           update the catalogues in place
#   bash scripts/update-translations.sh --check   change nothing; fail when a
#       catalogue lacks a text of the code, keeps one the code dropped, or holds
#       an unfinished translation
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
cd "$src"
check=0
[ "${1:-}" = --check ] && check=1
lupdate=${LUPDATE:-$(command -v lupdate || echo /usr/lib/qt5/bin/lupdate)}
langs=(fr de it pt es)

# An area is a catalogue per language. Most files belong to the area of their
# folder; these files have an area of their own.
declare -A own_area=(
  [account/qtxtab.cpp]=qtx [account/qtxtab_checks.cpp]=qtx [account/zcurl.cpp]=qtx [account/loginexchange.cpp]=qtx
  [model/userfiles.cpp]=userfiles
  [pages/booklettab.cpp]=layout
  [pages/finishingtab.cpp]=finishing
  [pages/imagingtab.cpp]=imaging [pages/adjustmentdialog.cpp]=imaging [pages/monodialog.cpp]=imaging
  [pages/publishingtab.cpp]=publishing
  [pages/watermarktab.cpp]=watermark [pages/watermarkrecords.cpp]=watermark
  [shell/passwordprompt.cpp]=privileged
)
# The Job page is written in several files; they share one catalogue.
area_of() {
  local file=$1
  case $file in
    account/jobtab*.cpp) echo account; return ;;
  esac
  if [ -n "${own_area[$file]:-}" ]; then echo "${own_area[$file]}"; else echo "${file%%/*}"; fi
}

declare -A files_of=()
while IFS= read -r file; do
  area=$(area_of "$file")
  files_of[$area]+=" $file"
done < <(find model pages shell account profiles -maxdepth 1 -name '*.cpp' | sort)

work=$src/resources/translations
if [ $check = 1 ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cp "$src"/resources/translations/*.ts "$work"/
fi

status=0
log=$(mktemp)
for area in $(printf '%s\n' "${!files_of[@]}" | sort); do
  ts=()
  for lang in "${langs[@]}"; do
    ts+=("$work/${area}_${lang}.ts")
    if [ ! -f "$work/${area}_${lang}.ts" ]; then
      if [ $check = 1 ]; then
        echo "missing catalogue: resources/translations/${area}_${lang}.ts"; status=1
      fi
    fi
  done
  # shellcheck disable=SC2086
  "$lupdate" -silent -locations none -no-obsolete -no-ui-lines ${files_of[$area]} -ts "${ts[@]}" >"$log" 2>&1 || { cat "$log"; exit 1; }
done
rm -f "$log"

# Texts of Qt's own classes (standard buttons) are not in our sources; their
# catalogue (qt_<lang>.ts) is kept by hand and left alone here.
if [ $check = 1 ]; then
  for f in "$work"/*.ts; do
    name=$(basename "$f")
    if ! cmp -s "$f" "$src/resources/translations/$name"; then
      echo "resources/translations/$name is not in step with the code (run scripts/update-translations.sh and translate what it adds):"
      diff -u "$src/resources/translations/$name" "$f" | head -n 40 || true
      status=1
    fi
    if grep -q 'type="unfinished"' "$f"; then
      echo "resources/translations/$name holds unfinished translations:"
      grep -B2 'type="unfinished"' "$f" | grep '<source>' | head -n 20
      status=1
    fi
  done
  [ $status = 0 ] && echo "catalogues: every text of the code is translated in every language"
fi
exit $status
