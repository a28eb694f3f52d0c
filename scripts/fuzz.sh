#!/bin/sh
# Builds the libFuzzer targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer in
# build-fuzz and runs each for a bounded time: the feed loader on a corpus seeded from
# tests/feed/data, the format expansion and the settings reader on corpora seeded with the
# string literals of their tests. Inputs that once failed (fuzz/regressions/NAME) are seeds too.
#   FUZZ_SECONDS  how long to fuzz each target (default 60)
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
cmake --build "$BUILD_DIR" --target feed_load_fuzzer format_expansion_fuzzer settings_fuzzer \
  -- -j"$(nproc)"

seeds="$BUILD_DIR/fuzz/seeds"
python3 fuzz/test_literals.py "$seeds/format_expansion_fuzzer" tests/clock/*_test.cpp \
  tests/tools/format_tool_test.cpp
python3 fuzz/test_literals.py "$seeds/settings_fuzzer" tests/app/*_test.cpp
mkdir -p "$seeds/feed_load_fuzzer"

# fuzz NAME [OPTION...]: new inputs go to the first folder; the seed folders are never changed.
fuzz() {
  name="$1"
  shift
  corpus="$BUILD_DIR/fuzz/corpus/$name"
  mkdir -p "$corpus"
  [ -d "fuzz/regressions/$name" ] && set -- "fuzz/regressions/$name" "$@"
  echo "== $name"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$BUILD_DIR/fuzz/$name" "$corpus" "$seeds/$name" "$@" \
    -max_total_time="$FUZZ_SECONDS" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$BUILD_DIR/fuzz/$name-"
}

fuzz feed_load_fuzzer tests/feed/data -dict=fuzz/feed.dict -max_len=65536
fuzz format_expansion_fuzzer -dict=fuzz/format.dict -max_len=4096
fuzz settings_fuzzer -dict=fuzz/settings.dict -max_len=16384
