// The benchmarks' main: the program's own heap settings first, so every figure is taken on the
// heap the user's program has, then Google Benchmark's run.
#pragma once

#include <benchmark/benchmark.h>

#include "platform/heap_settings.h"

#define VELNOR_BENCHMARK_MAIN()                                         \
  int main(int argc, char** argv) {                                     \
    ConfigureProgramHeap();                                             \
    ::benchmark::Initialize(&argc, argv);                               \
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1; \
    ::benchmark::RunSpecifiedBenchmarks();                              \
    ::benchmark::Shutdown();                                            \
    return 0;                                                           \
  }                                                                     \
  int main(int argc, char** argv)
