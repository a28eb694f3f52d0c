#!/bin/sh
# Tries the README's two commands as a new user would, on a fresh minimal
# Debian 12 or 13 (scripts/commands-check.sh 12|13):
#  1. bootstraps a minimal root of the release (debootstrap --variant=minbase;
#     ROOT_CACHE=DIR keeps a pristine copy for the next run, see
#     scripts/fresh-root.sh) and copies this source tree into it;
#  2. runs ./scripts/run.sh there as root on a private Xvfb server, waits for
#     the five clock windows and ends the clock with SIGTERM;
#  3. builds the Debian package of what the run command built and leaves it in
#     the work folder, for scripts/package-check.sh RELEASE with DEB=FILE;
#  4. runs ./scripts/test.sh there, which must build and pass every test;
# and reports how long each command took and how many packages it installed.
# Needs root and the network to the Debian mirror; the test command alone
# takes a quarter of an hour or more. KEEP_ROOT=1 keeps the root afterwards.
# SHARED_CCACHE=DIR lends this machine's compiler cache to the root, so that
# a build for the same release reuses what was compiled here before; what the
# commands install and run stays the same.
set -eu
cd "$(dirname "$0")/.."
SOURCE="$(pwd)"
. "$SOURCE/scripts/fresh-root.sh"
[ "$(id -u)" -eq 0 ] || fail "needs root (debootstrap, chroot)"
[ $# -eq 1 ] || fail "usage: $0 12|13"
CODENAME="$(release_codename "$1")"
command -v Xvfb >/dev/null && command -v xdotool >/dev/null ||
  fail "needs Xvfb and xdotool on this machine (scripts/install-deps.sh test)"

WORK="$(mktemp -d /var/tmp/lumivane-commands-check.XXXXXX)"
ROOT="$WORK/root"
XVFB_PID=""
cleanup() {
  end_root_processes "$ROOT"
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  unmount_root "$ROOT"
  if [ "${KEEP_ROOT:-0}" = 1 ]; then
    echo "root kept in $ROOT"
  else
    rm -rf "$ROOT"
  fi
  echo "logs in $WORK"
}
trap cleanup EXIT INT TERM

bootstrap_root "$CODENAME" "$ROOT" "$WORK/debootstrap.log"
mount_root "$ROOT"
# The source tree as the repository holds it, with changes not yet committed
# but without build folders.
TREE=/root/kestrova-lumivane
mkdir -p "$ROOT$TREE"
git ls-files -z --cached --others --exclude-standard |
  (cd "$SOURCE" && tar --null -T - -cf -) | tar -xf - -C "$ROOT$TREE"
BUILD_ENV=""
if [ -n "${SHARED_CCACHE:-}" ]; then
  mkdir -p "$ROOT/var/cache/shared-ccache"
  mount --bind "$SHARED_CCACHE" "$ROOT/var/cache/shared-ccache"
  BUILD_ENV="CCACHE_DIR=/var/cache/shared-ccache CCACHE_BASEDIR=/root CCACHE_NOHASHDIR=1"
fi
at_start="$(package_count "$ROOT")"
say "$CODENAME root with $at_start packages"

start_xvfb "$WORK/xvfb.log"
say "./scripts/run.sh (DISPLAY=$DISPLAY)"
began="$(date +%s)"
chroot "$ROOT" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root DISPLAY="$DISPLAY" $BUILD_ENV \
  sh -c "cd $TREE && exec ./scripts/run.sh" >"$WORK/run.log" 2>&1 &
RUN_PID=$!
windows=0
while :; do
  windows="$(clock_windows "$RUN_PID")"
  [ "$windows" -ge 5 ] && break
  kill -0 "$RUN_PID" 2>/dev/null || break
  sleep 1
done
run_seconds=$(($(date +%s) - began))
[ "$windows" -eq 5 ] || { tail -n 40 "$WORK/run.log"; fail "$windows clock windows shown, not 5"; }
after_run="$(package_count "$ROOT")"
say "five clock windows after ${run_seconds}s; the run command installed $((after_run - at_start)) packages"
[ -n "${SCREENSHOT:-}" ] && import -window root "$SCREENSHOT" && say "screenshot: $SCREENSHOT"
# run.sh ends in the clock itself (exec), so its PID is the clock's.
kill -TERM "$RUN_PID"
wait "$RUN_PID" || fail "the clock ended with status $?"
[ -f "$ROOT$TREE/build/src/config.ini" ] || fail "the clock wrote no build/src/config.ini"
kill "$XVFB_PID"
XVFB_PID=""

say "the Debian package, built on $CODENAME"
in_root "$ROOT" sh -c "cd $TREE/build && cpack -G DEB" >"$WORK/cpack.log" 2>&1 ||
  { tail -n 20 "$WORK/cpack.log"; fail "cpack"; }
cp "$ROOT$TREE"/build/kestrova-lumivane_*.deb "$WORK/"
say "package: $(ls "$WORK"/kestrova-lumivane_*.deb) (for scripts/package-check.sh $1 with DEB=)"

say "./scripts/test.sh"
began="$(date +%s)"
status=0
in_root "$ROOT" $BUILD_ENV sh -c "cd $TREE && exec ./scripts/test.sh" >"$WORK/test.log" 2>&1 ||
  status=$?
test_seconds=$(($(date +%s) - began))
after_test="$(package_count "$ROOT")"
grep -E 'tests passed|tests failed|^ +[0-9]+ - |No tests were found' "$WORK/test.log" || true
say "the test command took ${test_seconds}s, installed $((after_test - after_run)) packages more" \
  "and ended with status $status"
end_root_processes "$ROOT"
[ "$status" -eq 0 ] || fail "./scripts/test.sh ended with status $status (log: $WORK/test.log)"
grep -q '100% tests passed' "$WORK/test.log" || fail "not every test ran and passed"

say "PASSED: run command ${run_seconds}s, $((after_run - at_start)) packages;" \
  "test command ${test_seconds}s, $((after_test - after_run)) packages more"
