#!/bin/sh
# Installs what is missing, builds and starts the clock.
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh -DLUMIVANE_BUILD_TESTS=OFF -DLUMIVANE_BUILD_BENCH=OFF
exec build/src/kestrova_lumivane
