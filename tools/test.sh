#!/usr/bin/env bash
# Installs what is missing, builds Release with tests and benchmarks, and runs every test. Prints
# how long the build and the tests took, so growth stays visible.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install_deps.sh
export QT_QPA_PLATFORM=offscreen
JOBS="$(nproc)"

start=$(date +%s)
cmake --preset ci >/dev/null
if ! cmake --build --preset ci -j "$JOBS"; then
  echo "Build failed after $(($(date +%s) - start)) s."
  exit 1
fi
built=$(date +%s)
status=0
ctest --preset ci -j "$JOBS" || status=$?
done_at=$(date +%s)
echo "Build took $((built - start)) s, tests took $((done_at - built)) s."

# The search engine's threads and the stand-in service's under ThreadSanitizer: a small plain build
# of the coordinator tests, in batches of twelve files (as one batch per library, its few libraries
# kept few cores busy), and of the stand-in with the tests of its concurrent clients (burst, slow and
# silent clients, racing saves and uploads), which run the service program built with the sanitizer
# and fail when it does not end cleanly. The extra-skill search's agreement with plain searches on
# the oracle jobs runs each worker inline on the test's thread: it has no thread to check, and under
# the sanitizer it took 40 s.
if [ "${OLLARO_SKIP_TSAN:-0}" != "1" ]; then
  cmake --preset tsan >/dev/null
  cmake --build --preset tsan -j "$JOBS" --target domain_search_tests tools_tests
  ctest --preset tsan -j "$JOBS" \
    -R 'SearchCoordinator|WorkerProtocol|ExtraSkillSearch|ParallelWalk|ParallelCompleteSearch|StandInLoad|StandInRace|StandInHeadGate' \
    -E 'ExtraSkillSearch.EveryCheckAgreesWithAPlainSearchOnTheOracleJobs' || status=$?
  echo "ThreadSanitizer run took $(($(date +%s) - done_at)) s."
fi
# The parsers of outside input under AddressSanitizer and UndefinedBehaviorSanitizer: a small plain
# build of their libraries and tests, and the fuzz targets replaying the seeds of the Release tree
# above and the inputs that once failed.
if [ "${OLLARO_SKIP_ASAN:-0}" != "1" ]; then
  asan_start=$(date +%s)
  cmake --preset asan >/dev/null
  cmake --build --preset asan -j "$JOBS" --target base_tests fuzz_targets
  ctest --preset asan -j "$JOBS" -L 'parsers|fuzz' || status=$?
  echo "Sanitizer run took $(($(date +%s) - asan_start)) s."
fi
exit $status
