#!/usr/bin/env bash
# Counts the instructions of one search of the easy condition set over the installed default set
# (bench_search's BM_SearchOnce, only its search) under callgrind, and compares the count with
# the committed baseline. A Release build of bench_search must exist.
#   tools/callgrind_search.sh [build-dir]            compare
#   tools/callgrind_search.sh [build-dir] --update   write the count as the new baseline
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD="${1:-build/ci}"
BASELINE=bench/buildsim/coordinator/search_callgrind_baseline.txt
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT

valgrind --tool=callgrind --callgrind-out-file="$OUT/callgrind.out" \
  --toggle-collect='*searchToTheEnd*' \
  "$BUILD/bench/buildsim/coordinator/bench_search" --benchmark_filter='BM_SearchOnce' >"$OUT/log" 2>&1 || {
  cat "$OUT/log"
  exit 1
}
count="$(sed -n 's/^summary: *//p' "$OUT/callgrind.out" | head -n 1)"
if [ -z "$count" ]; then
  count="$(sed -n 's/^totals: *//p' "$OUT/callgrind.out" | head -n 1)"
fi
echo "instructions: $count"

if [ "${2:-}" = "--update" ]; then
  echo "$count" >"$BASELINE"
  echo "baseline written to $BASELINE"
elif [ -f "$BASELINE" ]; then
  base="$(cat "$BASELINE")"
  awk -v c="$count" -v b="$base" 'BEGIN { printf "baseline: %d, change: %+.2f %%\n", b, (c - b) * 100.0 / b }'
fi
