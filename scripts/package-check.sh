#!/bin/sh
# Tries the Debian package as a new user would, on a fresh Debian 12 or 13
# (scripts/package-check.sh [12|13], by default this machine's release):
#  1. builds the package (in BUILD_DIR, default build) on this machine, which
#     must then run that release; or takes DEB=FILE, a package built on that
#     release (scripts/commands-check.sh leaves one);
#  2. bootstraps a minimal root of the release (debootstrap --variant=minbase,
#     see scripts/fresh-root.sh) and installs the package into it with
#     apt-get;
#  3. starts the installed program as an ordinary user, by its menu entry's
#     Exec line, on a private Xvfb server; checks that five clock windows
#     show and that the settings land in $XDG_CONFIG_HOME when it ends;
#  4. removes the package (apt-get purge --autoremove) and checks that
#     nothing of it is left: no file it installed and nothing named after
#     it; what its dependencies leave is reported.
# Needs root and the network to the Debian mirror; takes a few minutes.
# KEEP_ROOT=1 keeps the bootstrapped root for a look afterwards.
set -eu
cd "$(dirname "$0")/.."
SOURCE="$(pwd)"
. "$SOURCE/scripts/fresh-root.sh"
BUILD_DIR="${BUILD_DIR:-build}"
PACKAGE=kestrova-lumivane
ENTRY=usr/share/applications/org.kestrova.Lumivane.desktop

[ "$(id -u)" -eq 0 ] || fail "needs root (debootstrap, chroot)"
HERE="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
CODENAME="$(release_codename "${1:-$HERE}")"
if [ -n "${DEB:-}" ]; then
  DEB="$(readlink -f "$DEB")"
  [ -f "$DEB" ] || fail "no package $DEB"
else
  [ "$CODENAME" = "$HERE" ] ||
    fail "a package for $CODENAME is built on $CODENAME: give it as DEB=FILE (scripts/commands-check.sh builds one)"
  scripts/install-deps.sh
  say "building the package"
  scripts/build.sh >/dev/null
  (cd "$BUILD_DIR" && cpack -G DEB >/dev/null)
  DEB="$(ls "$SOURCE/$BUILD_DIR"/${PACKAGE}_*.deb | tail -n 1)"
fi
say "package: $DEB"

WORK="$(mktemp -d /var/tmp/lumivane-package-check.XXXXXX)"
ROOT="$WORK/root"
XVFB_PID=""
PROGRAM_PID=""
cleanup() {
  [ -n "$PROGRAM_PID" ] && kill "$PROGRAM_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  end_root_processes "$ROOT"
  unmount_root "$ROOT"
  if [ "${KEEP_ROOT:-0}" = 1 ]; then
    echo "root kept in $ROOT"
  else
    rm -rf "$WORK"
  fi
}
trap cleanup EXIT INT TERM

bootstrap_root "$CODENAME" "$ROOT" "$WORK/debootstrap.log"
mount -t proc proc "$ROOT/proc"
in_root "$ROOT" apt-get update -q >/dev/null
in_root "$ROOT" useradd --create-home tester

# What the root holds before the install, to compare with after the removal.
# Caches, logs and the package manager's own records change by design.
snapshot() {
  (cd "$ROOT" && find . -xdev \( -path ./proc -o -path ./tmp -o -path ./var/cache \
    -o -path ./var/log -o -path ./var/lib/apt -o -path ./var/lib/dpkg \
    -o -path ./home/tester \) -prune -o -print | sort)
}
installed() { in_root "$ROOT" dpkg-query -W -f '${Package}\n' | sort; }
snapshot >"$WORK/before.txt"
installed >"$WORK/packages-before.txt"

say "apt-get install ./$(basename "$DEB")"
cp "$DEB" "$ROOT/tmp/"
in_root "$ROOT" apt-get install -y -q "/tmp/$(basename "$DEB")" >"$WORK/install.log" 2>&1 ||
  { tail -n 30 "$WORK/install.log"; fail "apt-get install"; }
grep -E '^(Need to get|After this operation)' "$WORK/install.log" || true
rm "$ROOT/tmp/$(basename "$DEB")"
in_root "$ROOT" dpkg -L "$PACKAGE" >"$WORK/files.txt"

start_xvfb "$WORK/xvfb.log"

EXEC="$(sed -n 's/^Exec=//p' "$ROOT/$ENTRY" | head -n 1 | sed 's/ %[fFuUick]//g')"
say "starting the menu entry's Exec: $EXEC (DISPLAY=$DISPLAY)"
CONFIG_HOME=/home/tester/config-home
in_root "$ROOT" mkdir -m 700 -p /tmp/runtime-tester
in_root "$ROOT" chown tester:tester /tmp/runtime-tester
chroot --userspec=tester:tester "$ROOT" env -i PATH=/usr/bin:/bin HOME=/home/tester \
  DISPLAY="$DISPLAY" XDG_CONFIG_HOME="$CONFIG_HOME" XDG_RUNTIME_DIR=/tmp/runtime-tester \
  LANG=C.UTF-8 $EXEC >"$WORK/program.log" 2>&1 &
PROGRAM_PID=$!

windows=0
for _ in $(seq 300); do
  windows="$(clock_windows "$PROGRAM_PID")"
  [ "$windows" -ge 5 ] && break
  kill -0 "$PROGRAM_PID" 2>/dev/null || break
  sleep 0.1
done
[ "$windows" -eq 5 ] || { cat "$WORK/program.log"; fail "$windows clock windows shown, not 5"; }
say "five clock windows shown"
if [ -n "${SCREENSHOT:-}" ]; then
  sleep 2
  import -window root "$SCREENSHOT" && say "screenshot: $SCREENSHOT"
fi

kill -TERM "$PROGRAM_PID"
wait "$PROGRAM_PID" || fail "the program ended with status $?"
PROGRAM_PID=""
SETTINGS="$ROOT$CONFIG_HOME/kestrova-lumivane/config.ini"
[ -f "$SETTINGS" ] || fail "no settings in \$XDG_CONFIG_HOME ($CONFIG_HOME)"
for section in Options_formA Options_formE Position_formA Options; do
  grep -qx "\[$section\]" "$SETTINGS" || fail "[$section] missing in $SETTINGS"
done
[ "$(stat -c %u "$SETTINGS")" = "$(in_root "$ROOT" id -u tester)" ] ||
  fail "the settings do not belong to the user who ran the program"
say "settings written to \$XDG_CONFIG_HOME/kestrova-lumivane/config.ini"
[ -s "$WORK/program.log" ] && { echo "program output:"; cat "$WORK/program.log"; }

say "apt-get purge --autoremove $PACKAGE"
in_root "$ROOT" apt-get purge -y -q --autoremove "$PACKAGE" >"$WORK/remove.log" 2>&1 ||
  { tail -n 30 "$WORK/remove.log"; fail "apt-get purge"; }
in_root "$ROOT" dpkg -s "$PACKAGE" >/dev/null 2>&1 && fail "dpkg still knows $PACKAGE"
left=""
while read -r path; do
  [ -f "$ROOT$path" ] || [ -L "$ROOT$path" ] && left="$left $path"
done <"$WORK/files.txt"
[ -z "$left" ] || fail "left behind:$left"
# The user's own files stay: the settings in the home folder and the lock
# in the runtime folder (a tmpfs under /run/user on a desktop).
named="$(cd "$ROOT" && find . -xdev \( -path ./proc -o -path ./home/tester \
  -o -path ./tmp/runtime-tester \) -prune -o \( -iname '*lumivane*' -o -iname '*kestrova*' \) -print)"
[ -z "$named" ] || fail "left behind: $named"
# What the dependencies leave is reported, not failed on: apt keeps a
# dependency that an installed package recommends (apt itself recommends
# ca-certificates), and their maintainer scripts may leave files behind.
snapshot >"$WORK/after.txt"
installed >"$WORK/packages-after.txt"
kept="$(comm -13 "$WORK/packages-before.txt" "$WORK/packages-after.txt" | tr '\n' ' ')"
changed="$(diff "$WORK/before.txt" "$WORK/after.txt" | grep -c '^[<>]' || true)"
say "left by dependencies: packages apt keeps: ${kept:-none}; $changed paths differ from before"
say "removed: nothing of the package is left (the user's settings stay in their home)"
say "PASSED"
