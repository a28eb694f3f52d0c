#!/bin/sh
# Configures and builds into BUILD_DIR (default: build). Extra arguments go to CMake.
set -e
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja "$@" >/dev/null
cmake --build "$BUILD_DIR" -- -j"$(nproc)"
