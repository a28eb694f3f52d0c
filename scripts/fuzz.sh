#!/bin/sh
# Builds the feed loader's libFuzzer target with clang and AddressSanitizer in build-fuzz and
# runs it for a bounded time on a corpus seeded from tests/feed/data.
#   FUZZ_SECONDS  how long to fuzz (default 60)
set -e
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD_DIR=build-fuzz
FUZZ_SECONDS="${FUZZ_SECONDS:-60}"

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link \
  -DLUMIVANE_SANITIZE=ON -DLUMIVANE_BUILD_FUZZ=ON -DLUMIVANE_BUILD_GUI=OFF \
  -DLUMIVANE_BUILD_TESTS=OFF -DLUMIVANE_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" --target feed_load_fuzzer -- -j"$(nproc)"

# New inputs go to the first folder; the fixtures are read as seeds and never changed.
corpus="$BUILD_DIR/fuzz/corpus"
mkdir -p "$corpus"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  "$BUILD_DIR/fuzz/feed_load_fuzzer" "$corpus" tests/feed/data \
  -dict=fuzz/feed.dict -max_total_time="$FUZZ_SECONDS" -timeout=10 -rss_limit_mb=2048 \
  -max_len=65536 -print_final_stats=1 -artifact_prefix="$BUILD_DIR/fuzz/"
