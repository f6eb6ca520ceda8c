#!/usr/bin/env bash
# Installs everything the build, the tests and the running terminal need (Debian 12).
# Safe to run again: apt and npm skip what is already there.
set -euo pipefail
cd "$(dirname "$0")/.."

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git
  qtbase5-dev qttools5-dev qttools5-dev-tools libqt5websockets5-dev libqt5webchannel5-dev
  qtwebengine5-dev libqt5svg5-dev
  libprotobuf-dev protobuf-compiler python3-protobuf python3-websockets
  libevent-dev libssl-dev openssl
  libsqlite3-dev sqlite3 xxd
  nlohmann-json3-dev libpugixml-dev libabsl-dev
  libmupdf-dev zlib1g-dev libjpeg-dev libjbig2dec0-dev libopenjp2-7-dev libfreetype-dev
  libharfbuzz-dev libgumbo-dev libmujs-dev liblcms2-dev
  libqrencode-dev libconcurrentqueue-dev qrencode zbar-tools
  libwebsocketpp-dev libasio-dev rapidjson-dev
  qtkeychain-qt5-dev libx11-dev libxss-dev x11-utils xprintidle
  libgtest-dev libgmock-dev libbenchmark-dev libspdlog-dev clang libclang-rt-14-dev
  fonts-wqy-microhei faketime libxml2-utils xvfb xauth imagemagick xdotool xclip
  dbus-daemon gnome-keyring libsecret-tools
  libopencc-dev opencc
  desktop-file-utils
  chromium mupdf-tools dos2unix
)

# One query for all: a query per package costs seconds.
declare -A installed=()
while read -r name want flag state; do
  if [ "$want $flag $state" = "install ok installed" ]; then installed[$name]=1; fi
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${PACKAGES[@]}" 2>/dev/null || true)
missing=()
for p in "${PACKAGES[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends nodejs npm
fi

if [ -f tests/peers/package-lock.json ]; then
  stamp=tests/peers/node_modules/.installed-lock
  if ! cmp -s tests/peers/package-lock.json "$stamp" 2>/dev/null; then
    (cd tests/peers && npm ci --no-audit --no-fund --loglevel=error)
    cp tests/peers/package-lock.json "$stamp"
  fi
fi
