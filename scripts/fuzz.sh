#!/usr/bin/env bash
# A longer libFuzzer run of one target: scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]
# Builds the clang fuzz tree (build/fuzz, or NORVA_FUZZ_BUILD_DIR) and runs TARGET from its
# committed corpus; new inputs go to the build tree, a finding to build/fuzz/artifacts/TARGET/.
# A finding is fixed at its cause and its input copied into tests/fuzz/corpus/TARGET.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 2 ]; then
  echo "usage: $0 TARGET SECONDS [libFuzzer options...]" >&2
  ls tests/fuzz/corpus >&2
  exit 2
fi
TARGET=$1
SECONDS_TO_RUN=$2
shift 2

BUILD=${NORVA_FUZZ_BUILD_DIR:-build/fuzz}
JOBS=${NORVA_FUZZ_JOBS:-4}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DNORVA_FUZZ=ON -DNORVA_BUILD_TESTS=OFF -DNORVA_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target "$TARGET"

WORK="$BUILD/tests/fuzz/corpus/$TARGET"
ARTIFACTS="$BUILD/tests/fuzz/artifacts/$TARGET"
mkdir -p "$WORK" "$ARTIFACTS"
# The dictionary the target's ctest run uses.
DICT=()
dict=$(ctest --test-dir "$BUILD" -R "^$TARGET\$" --show-only=json-v1 | /usr/bin/python3 -c '
import json, sys
for test in json.load(sys.stdin)["tests"]:
    print("".join(a for a in test["command"] if a.startswith("-dict=")))')
[ -n "$dict" ] && DICT=("$dict")

# Leaks count as findings; a small quarantine keeps ASan inside the 256 MiB limit.
export ASAN_OPTIONS="detect_leaks=1:quarantine_size_mb=32${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen

# The run goes in sessions of at most NORVA_FUZZ_SESSION_SECONDS (120), each from the corpus the
# earlier ones grew. A target that makes its client per input starts threads per input, and the
# sanitizer runtime keeps a little memory for every thread a process ever started: over one long
# session that alone would reach the RSS limit. The first failing session ends the run.
SESSION=${NORVA_FUZZ_SESSION_SECONDS:-120}
left=$SECONDS_TO_RUN
while [ "$left" -gt 0 ]; do
  now=$(( left < SESSION ? left : SESSION ))
  "$BUILD/tests/fuzz/$TARGET" -max_total_time="$now" -timeout=1 -rss_limit_mb=256 \
      -print_final_stats=1 -artifact_prefix="$ARTIFACTS/" "${DICT[@]}" "$@" \
      "$WORK" "tests/fuzz/corpus/$TARGET"
  left=$(( left - now ))
done
