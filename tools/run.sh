#!/usr/bin/env bash
# Sets everything up on a fresh machine and starts the program on its bundled data set. Without
# a display the program runs offscreen and says so. A start with nothing to build prints nothing
# else unless something fails.
#
# The local stand-in of the online service runs beside the program on the loopback ports of
# config/settings.json, with its database in the per-user data folder, and stops when the
# program exits. It serves a newer data set than the installed one: the program downloads it in
# the background and takes it into use at its next start.
#
# For CI, two settings from the environment:
#   OLLARO_RUN_PRESET  the build to start (default release); CI starts the tree its tests built.
#   OLLARO_START_CHECK=1  a headless start check: offscreen, as a new user (empty per-user
#     folders), the program waits until the home view is shown on the installed data set and
#     quits the way a user does; the script fails unless the program and the stand-in both ended
#     cleanly.
set -euo pipefail
cd "$(dirname "$0")/.."

PRESET="${OLLARO_RUN_PRESET:-release}"
CHECK="${OLLARO_START_CHECK:-0}"
BUILD="build/$PRESET"

WITH_SANITIZERS=OFF bash tools/install_deps.sh
# Without a login session (a container, CI) the interface library would warn that the per-user
# runtime folder is missing; it gets the private one the library would pick itself.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="${TMPDIR:-/tmp}/runtime-$(id -un)"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
fi
# The build itself reruns CMake when a CMakeLists changes; a new configure only for a new tree or
# changed presets.
if [ ! -f "$BUILD/build.ninja" ] || [ CMakePresets.json -nt "$BUILD/CMakeCache.txt" ]; then
  cmake --preset "$PRESET" >/dev/null
fi
# The build runs every time: a dry run cannot tell whether anything is out of date, since the tree
# re-checks its globbed source folders first and a dry run stops there. With nothing to build, the
# build says only that it re-checked and that there was no work: those two lines are left out, and
# a build that does work shows its progress and its errors as ever.
cmake --build --preset "$PRESET" -j "$(nproc)" |
  { grep --line-buffered -v -x -E '\[[0-9]+/[0-9]+\] Re-checking globbed directories\.\.\.|ninja: no work to do\.' || true; }
# The check installs afresh, as a new machine would: no file of an earlier install stands in for
# a missing one.
[ "$CHECK" = "1" ] && rm -rf "$BUILD/install"
cmake --install "$BUILD" --prefix "$BUILD/install" >/dev/null

if [ "$CHECK" = "1" ]; then
  export QT_QPA_PLATFORM=offscreen OLLARO_START_CHECK=1
  USER_DIRS=$(mktemp -d)
  export XDG_DATA_HOME="$USER_DIRS/data" XDG_CACHE_HOME="$USER_DIRS/cache" XDG_CONFIG_HOME="$USER_DIRS/config"
fi

BIN="$BUILD/install/bin"
port_of() { sed -n "s/.*\"$1\": *\"http:\/\/127\.0\.0\.1:\([0-9]*\)\".*/\1/p" config/settings.json; }
ACCOUNT_PORT=$(port_of accountHost)
APP_PORT=$(port_of appHostProduction)
STANDIN_DIR="${XDG_DATA_HOME:-$HOME/.local/share}/ollaro-standin"
mkdir -p "$STANDIN_DIR"

STANDIN_PID=""
# Stops the stand-in and waits up to 5 s for it to end; fails when it is still running.
stop_standin() {
  [ -n "$STANDIN_PID" ] || return 0
  kill "$STANDIN_PID" 2>/dev/null || true
  for _ in $(seq 50); do
    kill -0 "$STANDIN_PID" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$STANDIN_PID" 2>/dev/null; then
    echo "The local stand-in service (process $STANDIN_PID) did not stop." >&2
    return 1
  fi
  wait "$STANDIN_PID" 2>/dev/null || true
  STANDIN_PID=""
}
cleanup() {
  stop_standin || true
  [ -n "${USER_DIRS:-}" ] && rm -rf "$USER_DIRS"
  return 0
}
trap cleanup EXIT

if [ -n "$ACCOUNT_PORT" ] && [ -n "$APP_PORT" ]; then
  "$BIN/ollaro-standin" --account-port "$ACCOUNT_PORT" --app-port "$APP_PORT" \
    --db "$STANDIN_DIR/standin.sqlite" --uploads "$STANDIN_DIR/uploads" \
    --data "$BUILD/standin-data/download" >/dev/null &
  STANDIN_PID=$!
  sleep 0.3
  if ! kill -0 "$STANDIN_PID" 2>/dev/null; then
    echo "The local stand-in service did not start (ports $ACCOUNT_PORT/$APP_PORT in use?); running without it."
    STANDIN_PID=""
    [ "$CHECK" = "1" ] && exit 1
  fi
fi

if [ "$CHECK" != "1" ]; then
  "$BIN/ollaro" "$@"
  exit
fi

status=0
timeout 300 "$BIN/ollaro" "$@" || status=$?
if [ "$status" -ne 0 ]; then
  echo "Start check: the program ended with status $status." >&2
  exit 1
fi
if [ -n "$STANDIN_PID" ] && ! kill -0 "$STANDIN_PID" 2>/dev/null; then
  echo "Start check: the local stand-in service ended before the program did." >&2
  exit 1
fi
stop_standin
echo "Start check passed: the program and the local stand-in service both ended cleanly."
