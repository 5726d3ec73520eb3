#!/usr/bin/env bash
# Prepares this machine for building, testing and running Quillboard:
# packages, the shared per-user parent directory, stub CUPS filters for the
# sample PPDs, an ordinary test user, and a running cupsd. Safe to run again.
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
  exec sudo -E bash "$0" "$@"
fi

# clang and libclang-rt-14-dev (libFuzzer) build the fuzz targets;
# qttranslations5-l10n holds Qt's own texts (context menus, boxes) in the
# five other languages, which the application loads at run time; locales
# lets the tests make locales of their own with localedef, and libxfixes-dev
# lets them read the cursor the X server shows.
packages=(build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  qtbase5-dev qttools5-dev qttools5-dev-tools libqt5svg5 qttranslations5-l10n
  libcups2-dev cups-daemon cups-client cups-bsd libssl-dev
  xvfb xauth x11-apps xdotool openbox wmctrl imagemagick fonts-dejavu-core sudo openssl python3 python3-cryptography
  locales libxfixes-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends -o DPkg::Lock::Timeout=600 "${missing[@]}"
fi

# What an installer does: the parent of every user's settings directory.
install -d -m 1777 /usr/share/velmora
# The maker's PPDs, read by the profile summaries: root's alone. Anything else
# standing at that name in the open parent is not kept.
ppd_dir=/usr/share/velmora/ppd6
if [ -L "$ppd_dir" ] || { [ -e "$ppd_dir" ] && [ ! -d "$ppd_dir" ]; }; then
  rm -f -- "$ppd_dir"
fi
install -d -m 0755 -o root -g root "$ppd_dir"

# What the maker's driver package does: its PPDs, named after their model,
# which saved profiles are read against.
src=$(cd "$(dirname "$0")/.." && pwd)
install -d -m 0755 -o root -g root /usr/share/velmora/ppd6
for ppd in "$src"/demo/ppd/*.ppd; do
  model=$(sed -n 's/^\*ModelName: "\(.*\)"$/\1/p' "$ppd" | head -n 1)
  install -m 0644 -o root -g root "$ppd" "/usr/share/velmora/ppd6/${model// /_}.ppd"
done

# Our sample PPDs name these filters; without them CUPS flags the queues.
install -d -m 0755 /usr/lib/cups/filter
for f in velfilter_F velfilter_ras_F velfilter_pdf_F otherfilter_demo; do
  if [ ! -x "/usr/lib/cups/filter/$f" ]; then
    printf '#!/bin/sh\nexec cat "${6:--}"\n' > "/usr/lib/cups/filter/$f"
    chmod 0755 "/usr/lib/cups/filter/$f"
  fi
done

# The application refuses root, so tests and the demo run as this user.
QB_USER=${QB_TEST_USER:-qbtest}
if ! id "$QB_USER" >/dev/null 2>&1; then
  useradd --create-home --shell /bin/bash "$QB_USER"
fi
usermod -a -G lpadmin "$QB_USER"
# A second ordinary user, for tests of what one user can do to another.
QB_OTHER_USER=${QB_OTHER_USER:-qbother}
if ! id "$QB_OTHER_USER" >/dev/null 2>&1; then
  useradd --create-home --shell /usr/sbin/nologin "$QB_OTHER_USER"
fi

# Tests drive the real sudo with a real password: the test user gets one, kept
# in a file only that user can read, and may run exactly the privileged helper
# tool as root (scripts/test.sh installs it). The password holds blanks,
# quotes, $, backquotes and backslashes, and commands that would leave files
# behind were it ever handed to a shell.
QB_TOOL=/usr/local/bin/velPPDWrite_F
QB_SECRETS=/var/lib/quillboard-test
install -d -m 0755 "$QB_SECRETS"
pwfile="$QB_SECRETS/$QB_USER.password"
if [ ! -s "$pwfile" ]; then
  tmp=$(mktemp)
  printf '%s' "q b\"'\$HOME\`touch qbpw-canary\`\$(touch qbpw-canary)\\;$(openssl rand -hex 8)" > "$tmp"
  install -m 0600 -o "$QB_USER" -g "$QB_USER" "$tmp" "$pwfile"
  rm -f "$tmp"
fi
{ printf '%s:' "$QB_USER"; cat "$pwfile"; printf '\n'; } | chpasswd
sudoers=$(mktemp)
printf 'Defaults:%s lecture=never\n%s ALL=(root) %s\n' "$QB_USER" "$QB_USER" "$QB_TOOL" > "$sudoers"
visudo -cqf "$sudoers"
install -m 0440 -o root -g root "$sudoers" /etc/sudoers.d/quillboard-test
rm -f "$sudoers"

# Network printers found by browsing would join every destination list.
if grep -q '^Browsing Yes' /etc/cups/cupsd.conf; then
  sed -i 's/^Browsing Yes/Browsing No/' /etc/cups/cupsd.conf
fi
# A busy scheduler may answer slowly: a second one beside it would take over the
# local socket and leave the two with different queues.
pgrep -x cupsd >/dev/null || cupsd
for _ in $(seq 1 300); do
  [ "$(lpstat -r 2>/dev/null)" = "scheduler is running" ] && break
  sleep 0.1
done
[ "$(lpstat -r 2>/dev/null)" = "scheduler is running" ] || { echo "cupsd did not start" >&2; exit 1; }
echo "setup done (test user: $QB_USER)"
