#!/usr/bin/env bash
# The edit loop, measured: after one file is touched, how long rebuilding the program takes in the
# developer's tree (preset `dev`: the ci preset's compile, one file per compile instead of one unity
# batch per target, so an edit recompiles that file, or every file that includes that header, and
# relinks).
#
#   bash tools/edit_loop.sh                 the largest source of src/ui/kit, src/domain/gamedata and
#                                           src/features (their slowest single compile), a colour
#                                           change (the palette's values), the palette's header and
#                                           the kit's style header
#   bash tools/edit_loop.sh FILE ...        those files (sources or headers)
#
# The first run builds the whole tree once (a developer's first build); only the rebuilds are timed.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS="${JOBS:-$(nproc)}"

largest() { find "$1" -name '*.cpp' ! -name '*_sample*' -exec wc -l {} + | grep -v ' total$' | sort -n | tail -1 |
  awk '{print $2}'; }
if [ $# -gt 0 ]; then
  files=("$@")
else
  files=("$(largest src/ui/kit)" "$(largest src/domain/gamedata)" "$(largest src/features)"
         src/ui/kit/theme_palette.cpp src/ui/kit/theme_palette.h src/ui/kit/theme_metrics.h)
fi

cmake --preset dev >/dev/null
echo "Building the developer's tree once (build/dev, $JOBS jobs)..."
cmake --build --preset dev -j "$JOBS" --target ollaro >/dev/null

worst=0
for f in "${files[@]}"; do
  [ -f "$f" ] || { echo "No such file: $f" >&2; exit 2; }
  touch "$f"
  start=$EPOCHREALTIME
  cmake --build --preset dev -j "$JOBS" --target ollaro >/dev/null
  took=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }')
  printf '%-60s %6.1f s\n' "$f" "$took"
  worst=$(awk -v a="$took" -v b="$worst" 'BEGIN { print (a > b) ? a : b }')
done
printf 'Slowest rebuild of the program after touching one file: %.1f s (%s jobs, load %s)\n' "$worst" "$JOBS" \
  "$(cut -d' ' -f1 /proc/loadavg)"
