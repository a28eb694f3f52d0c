#!/bin/sh
# Installs what building and running the clock need, builds and starts it.
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh build run
scripts/build.sh -DLUMIVANE_BUILD_TESTS=OFF -DLUMIVANE_BUILD_BENCH=OFF
exec build/src/kestrova_lumivane
