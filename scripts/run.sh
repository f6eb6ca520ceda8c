#!/usr/bin/env bash
# Set-up, a release build, and the terminal started from the build folder beside the local
# stand-in servers. The stand-ins stay until the last terminal of this build has ended: a
# terminal that restarts itself ("切换账号", a re-login) goes on as a process of its own.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=${NORVA_BUILD_DIR:-build/release}
# The set-up checks again only when what they install changed since they last passed.
SETUP_STAMP="$BUILD/.setup-passed"
setup_key() { cat scripts/setup.sh tests/peers/package-lock.json 2>/dev/null | sha256sum; }
if [ ! -d tests/peers/node_modules ] || [ "$(cat "$SETUP_STAMP" 2>/dev/null)" != "$(setup_key)" ]; then
  bash scripts/setup.sh
  mkdir -p "$BUILD"
  setup_key > "$SETUP_STAMP"
fi

# A configured tree reconfigures itself when a CMakeLists.txt changed.
if [ ! -f "$BUILD/build.ninja" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNORVA_BUILD_TESTS=OFF -DNORVA_BUILD_BENCH=ON
fi
# NORVA_JOBS=N builds with N compilers at once (all processors by default).
cmake --build "$BUILD" -j "${NORVA_JOBS:-$(nproc)}"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: starting without one (QT_QPA_PLATFORM=offscreen)." >&2
  export QT_QPA_PLATFORM=offscreen
fi

PROGRAM=$(readlink -f "$BUILD/bin/NorvaPylon")
# True while a terminal started from this build's executable runs.
terminal_running() {
  local proc name
  for proc in /proc/[0-9]*; do
    { read -r name < "$proc/comm"; } 2>/dev/null || continue
    [ "$name" = NorvaPylon ] && [ "$(readlink "$proc/exe" 2>/dev/null)" = "$PROGRAM" ] && return 0
  done
  return 1
}

# The local stand-ins on the ports of the configuration beside the terminal, unless
# NORVA_STANDINS=0 (a sys_config.xml that points at real servers), or a terminal of this build
# already runs beside them (this start hands over to it). What they received (their reports)
# goes to $BUILD/stand-in-reports.txt, anew at each start of the stand-ins.
STANDINS_PID=
if [ "${NORVA_STANDINS:-1}" != "0" ] && ! terminal_running; then
  REPORTS="$BUILD/stand-in-reports.txt"
  : > "$REPORTS"
  node tests/peers/serve_all.js --config "$BUILD/bin/config/sys_config.xml" --reports "$REPORTS" &
  STANDINS_PID=$!
  trap '[ -n "$STANDINS_PID" ] && kill "$STANDINS_PID" 2>/dev/null; wait "$STANDINS_PID" 2>/dev/null || true' EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
fi
status=0
"$PROGRAM" "$@" || status=$?
if [ -n "$STANDINS_PID" ]; then
  while terminal_running && kill -0 "$STANDINS_PID" 2>/dev/null; do
    sleep 0.5
  done
fi
exit "$status"
