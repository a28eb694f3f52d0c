#!/bin/sh
# Installs what is missing, builds everything and runs every test. The tests
# and benchmarks are switched on here, whatever an earlier scripts/run.sh
# left in the build folder's cache, and no test found is a failure.
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh build run test
scripts/shared-memory.sh
scripts/build.sh -DLUMIVANE_BUILD_TESTS=ON -DLUMIVANE_BUILD_BENCH=ON
cd build
ctest --output-on-failure --no-tests=error --timeout 300 -j"$(nproc)"
