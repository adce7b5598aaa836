#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program use. Idempotent: when every
# package is present it only checks and exits, without touching apt.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git clang-format
  libgtest-dev libgmock-dev libbenchmark-dev valgrind
  qt6-base-dev qt6-svg-dev libqt6svg6 libgl-dev
  nlohmann-json3-dev libfmt-dev libssl-dev zlib1g-dev libzip-dev libsqlite3-dev qtkeychain-qt6-dev
  libcpp-httplib-dev libtsl-ordered-map-dev libopencc-dev unicode-data bzip2 libjpeg62-turbo-dev xdg-utils
  libqrencode-dev libzxing-dev libxcb1-dev libxcb-xtest0-dev
  xvfb xauth
  fonts-noto-cjk
)
# The sanitizer trees' compiler, with its sanitizer and libFuzzer runtimes and the symbolizer their
# reports use (tools/test.sh, tools/fuzz.sh): clang builds those trees in about a third of the time
# GCC takes. Starting the program (tools/run.sh) does without them.
if [ "${WITH_SANITIZERS:-ON}" != "OFF" ]; then
  PACKAGES+=(clang-16 libclang-rt-16-dev llvm-16)
fi
# The embedded web view of the event-quest page (Qt WebEngine, with its helper program and
# resources); a build configured with -DWITH_WEBENGINE=OFF does without it.
if [ "${WITH_WEBENGINE:-ON}" != "OFF" ]; then
  PACKAGES+=(qt6-webengine-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
