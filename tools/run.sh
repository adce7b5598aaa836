#!/usr/bin/env bash
# Sets everything up on a fresh machine and starts the program on its bundled data set. Without
# a display the program runs offscreen and says so.
#
# The local stand-in of the online service runs beside the program on the loopback ports of
# config/settings.json, with its database in the per-user data folder, and stops when the
# program exits. It serves a newer data set than the installed one: the program downloads it in
# the background and takes it into use at its next start.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install_deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
cmake --install build/release --prefix build/release/install >/dev/null

BIN=build/release/install/bin
port_of() { sed -n "s/.*\"$1\": *\"http:\/\/127\.0\.0\.1:\([0-9]*\)\".*/\1/p" config/settings.json; }
ACCOUNT_PORT=$(port_of accountHost)
APP_PORT=$(port_of appHostProduction)
STANDIN_DIR="${XDG_DATA_HOME:-$HOME/.local/share}/ollaro-standin"
mkdir -p "$STANDIN_DIR"

STANDIN_PID=""
if [ -n "$ACCOUNT_PORT" ] && [ -n "$APP_PORT" ]; then
  "$BIN/ollaro-standin" --account-port "$ACCOUNT_PORT" --app-port "$APP_PORT" \
    --db "$STANDIN_DIR/standin.sqlite" --uploads "$STANDIN_DIR/uploads" \
    --data build/release/standin-data/download >/dev/null &
  STANDIN_PID=$!
  trap '[ -n "$STANDIN_PID" ] && kill "$STANDIN_PID" 2>/dev/null; wait 2>/dev/null || true' EXIT
  sleep 0.3
  if ! kill -0 "$STANDIN_PID" 2>/dev/null; then
    echo "The local stand-in service did not start (ports $ACCOUNT_PORT/$APP_PORT in use?); running without it."
    STANDIN_PID=""
  fi
fi

"$BIN/ollaro" "$@"
