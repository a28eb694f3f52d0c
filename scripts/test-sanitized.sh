#!/bin/sh
# Builds the unit tests with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs them once more.
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD_DIR=build-asan scripts/build.sh -DLUMIVANE_SANITIZE=ON -DLUMIVANE_BUILD_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=Debug
cd build-asan
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure --no-tests=error --timeout 600 -j"$(nproc)" -L unit
