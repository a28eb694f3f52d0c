#!/bin/sh
# Installs every Debian 12 package needed to build, run, test and benchmark
# the clock. Safe to run repeatedly; does nothing when all are present.
set -e

PACKAGES="
  build-essential ccache cmake ninja-build pkg-config clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libqt6dbus6
  qt6-qpa-plugins libgl-dev libqt6svg6
  libxml2-dev libxml2-utils libcurl4-openssl-dev zlib1g-dev ca-certificates openssl
  libhowardhinnant-date-dev
  libxcb1-dev libxcb-keysyms1-dev libxcb-shape0-dev x11proto-dev
  libwayland-dev libxkbcommon-dev wayland-protocols qt6-wayland sway grim xwayland
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fontconfig
  xvfb xauth xdotool x11-utils x11-apps x11-xserver-utils openbox xcompmgr imagemagick dbus dbus-x11 conky-std
  xfwm4 kwin-x11 python3-dbus python3-gi
  tesseract-ocr tesseract-ocr-eng
  trayer at-spi2-core python3-pyatspi
  python3 libglib2.0-bin
  dpkg-dev desktop-file-utils appstream man-db lintian librsvg2-bin
  mpv mpv-mpris
  locales-all tzdata
"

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
