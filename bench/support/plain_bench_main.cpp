// The entry point of the benchmarks without Qt (bench_plain).
#include <benchmark/benchmark.h>

#include "base/sdk/core/thread_stop.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Keep freed memory in the heap between rounds. Rounds build tables of tens of MB; by default
  // glibc hands that memory back to the system and the next round faults it in again, which on
  // virtual machines with slow first touch costs more than the parsing itself and measures the
  // machine, not this code.
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
#endif
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // As the program's end: the threads the benchmarks started (a stored file's writer among them)
  // stop and are joined before exit destroys what they use.
  ThreadStop::stopAll();
  return 0;
}
