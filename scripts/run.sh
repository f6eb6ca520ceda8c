#!/usr/bin/env bash
# Set-up, a release build, and the terminal started from the build folder beside the local
# stand-in servers, which end with it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

BUILD=${NORVA_BUILD_DIR:-build/release}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNORVA_BUILD_TESTS=OFF -DNORVA_BUILD_BENCH=ON
cmake --build "$BUILD" -j "$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: starting without one (QT_QPA_PLATFORM=offscreen)." >&2
  export QT_QPA_PLATFORM=offscreen
fi
# The local stand-ins on the ports of the configuration beside the terminal, unless
# NORVA_STANDINS=0 (a sys_config.xml that points at real servers).
STANDINS_PID=
if [ "${NORVA_STANDINS:-1}" != "0" ]; then
  node tests/peers/serve_all.js --config "$BUILD/bin/config/sys_config.xml" &
  STANDINS_PID=$!
  trap '[ -n "$STANDINS_PID" ] && kill "$STANDINS_PID" 2>/dev/null; wait "$STANDINS_PID" 2>/dev/null || true' EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
fi
status=0
"$BUILD/bin/NorvaPylon" "$@" || status=$?
exit "$status"
