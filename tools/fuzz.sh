#!/usr/bin/env bash
# Runs every fuzz target (fuzz/) under libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer
# for a bounded time, starting from its seed corpus and the inputs that once failed, and prints
# the executions per second of each. A finding (crash, sanitizer report, an input slower than 10 s
# or over 2 GB) is copied to fuzz/failed/<target>/: commit it with its fix, and CTest replays it
# from then on. Exits non-zero when anything was found.
#
# Usage: tools/fuzz.sh [seconds per target, default 60] [target ...]
# OLLARO_FUZZ_JOBS sets the build's parallelism (default 3).
# Needs clang-16 and its runtime (Debian: clang-16, libclang-rt-16-dev), which
# tools/install_deps.sh installs when missing;
# CI does not fuzz, it replays (ctest -R Fuzz).
# The targets carry the project's leak suppressions (tools/lsan.supp, built in), as the test
# command's replays do: a leak inside a system library is no finding.
set -euo pipefail
cd "$(dirname "$0")/.."

DURATION="${1:-60}"
shift || true
TARGETS=("$@")
if [ ${#TARGETS[@]} -eq 0 ]; then
  TARGETS=(container gzip td_table localisation printf_format version_file app_address service_reply worker_text
    share_code standin_request qr_picture stored_settings sprite_atlas news_html save_reply route)
fi

bash tools/install_deps.sh

JOBS="${OLLARO_FUZZ_JOBS:-3}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$JOBS" --target fuzz_targets

build=build/fuzz
seeds="$build/testdata/small/fuzz-seeds"
found=0
report=()
for target in "${TARGETS[@]}"; do
  corpus="$build/fuzz-work/corpus/$target"
  findings="$build/fuzz-work/findings/$target"
  rm -rf "$findings"
  mkdir -p "$corpus" "$findings"
  # Seeds are generated with the data set, or kept in fuzz/seeds/<target>.
  inputs=("$corpus")
  [ -d "$seeds/$target" ] && inputs+=("$seeds/$target")
  [ -d "fuzz/seeds/$target" ] && inputs+=("fuzz/seeds/$target")
  [ -d "fuzz/failed/$target" ] && inputs+=("fuzz/failed/$target")
  if [ ! -x "$build/fuzz/fuzz_$target" ]; then
    echo "no fuzz target $target (fuzz/fuzz_$target.cpp and its ollaro_fuzz line)" >&2
    exit 2
  fi
  log="$build/fuzz-work/$target.log"
  # The new inputs go to the first folder; the seeds and the failed inputs are only read.
  "$build/fuzz/fuzz_$target" -max_total_time="$DURATION" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$findings/" -print_final_stats=1 "${inputs[@]}" >"$log" 2>&1 || true
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  seconds=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  new=$(find "$findings" -type f | wc -l)
  if [ "$new" -gt 0 ]; then
    found=1
    mkdir -p "fuzz/failed/$target"
    cp "$findings"/* "fuzz/failed/$target/"
  fi
  report+=("$(printf '%-14s %12s runs %8s exec/s %3s findings' "$target" "${runs:-?}" "${seconds:-?}" "$new")")
done
printf '%s\n' "${report[@]}"
if [ "$found" -ne 0 ]; then
  echo "Findings were copied to fuzz/failed/<target>/; the logs are in $build/fuzz-work/."
fi
exit "$found"
