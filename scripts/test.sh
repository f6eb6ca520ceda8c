#!/usr/bin/env bash
# Set-up, a build with AddressSanitizer and UndefinedBehaviorSanitizer, and every test; then the
# clang fuzz tree beside it (fuzz targets and what they link only), each target run for 60 s.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

BUILD=${NORVA_TEST_BUILD_DIR:-build/asan}
# NORVA_JOBS=N: N compilers and N tests at once (all processors by default).
JOBS=${NORVA_JOBS:-$(nproc)}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNORVA_SANITIZE=ON \
      -DNORVA_BUILD_TESTS=ON -DNORVA_BUILD_BENCH=OFF
cmake --build "$BUILD" -j "$JOBS"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD" --output-on-failure -j "$JOBS" --timeout 300

FUZZ_BUILD=${NORVA_FUZZ_BUILD_DIR:-$(dirname "$BUILD")/fuzz}
cmake -S . -B "$FUZZ_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DNORVA_FUZZ=ON -DNORVA_BUILD_TESTS=OFF -DNORVA_BUILD_BENCH=OFF
cmake --build "$FUZZ_BUILD" -j "$JOBS" --target norva_fuzz_targets
ctest --test-dir "$FUZZ_BUILD" --output-on-failure -j "$JOBS" --timeout 300
