#!/usr/bin/env bash
# Sets everything up on a fresh machine and starts the program on its bundled data set. Without
# a display the program runs offscreen and says so.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install_deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
cmake --install build/release --prefix build/release/install >/dev/null

exec build/release/install/bin/ollaro "$@"
