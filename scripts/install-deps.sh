#!/bin/sh
# Installs the Debian packages that scripts/packages.list gives for the
# purposes named (build, run, test; all three when none is named), by this
# release's names. Safe to run repeatedly; does nothing when all are present.
#   scripts/install-deps.sh build run     what building and running the clock need
set -e
LIST="$(dirname "$0")/packages.list"
PURPOSES="${*:-build run test}"

RELEASE="$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}")"
if [ -z "$RELEASE" ]; then
  echo "install-deps: no VERSION_CODENAME in /etc/os-release; this script is made for Debian 12 and 13" >&2
  exit 1
fi
for purpose in $PURPOSES; do
  case "$purpose" in
    build | run | test) ;;
    *) echo "install-deps: unknown purpose \"$purpose\" (build, run or test)" >&2; exit 2 ;;
  esac
done

# The name of each package of the purposes asked for, on this release.
PACKAGES="$(awk -v purposes=" $PURPOSES " -v release="$RELEASE" '
  /^[ \t]*(#|$)/ { next }
  index(purposes, " " $1 " ") {
    name = $2
    for (i = 3; i <= NF; i++)
      if (index($i, release "=") == 1) name = substr($i, length(release) + 2)
    print name
  }' "$LIST")"

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
    missing="$missing $p"
done
[ -z "$missing" ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends $missing
