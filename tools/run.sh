#!/usr/bin/env bash
# Sets everything up on a fresh machine and starts the program on its bundled data set.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install_deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
cmake --install build/release --prefix build/release/install >/dev/null

APP=build/release/install/bin/ollaro
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: running offscreen."
  export QT_QPA_PLATFORM=offscreen
fi
exec "$APP" "$@"
