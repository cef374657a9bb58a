// HPGL import of plots of many pen-down runs of 100 points each, and its floor: reading the same
// bytes and splitting them into numbers, nothing else. The goal is the import within 5 times the
// floor at each size, and both growing linearly with the number of runs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench_main.h"
#include "core/shape_list.h"
#include "document/hpgl_reader.h"
#include "document/velnor_doc.h"
#include "fixtures/document_host_stub.h"

namespace {

constexpr int kPointsPerRun = 100;

fixtures::RecordingDocumentHost host;

// runs pen-down runs, each a pen-up move to its start and 99 pen-down moves, in the style of a
// plotting program's output.
std::vector<uint8_t> MakePlot(int runs) {
  std::string s = "IN;SP1;PA;";
  for (int r = 0; r < runs; ++r) {
    const int x0 = (r % 100) * 1000, y0 = (r / 100) * 1000;
    s += "PU" + std::to_string(x0) + "," + std::to_string(y0) + ";PD";
    for (int i = 1; i < kPointsPerRun; ++i) {
      if (i > 1) s += ",";
      s += std::to_string(x0 + (i * 37) % 900) + "," + std::to_string(y0 + (i * 53) % 900);
    }
    s += ";";
  }
  s += "PU0,0;SP0;";
  return std::vector<uint8_t>(s.begin(), s.end());
}

// What the user gets once the file is read: the runs in a design as one new group, with the undo
// step taken before. Making the empty design and freeing the imported one are no part of the
// import and stay outside the timing.
void BM_HpglImport(benchmark::State& state) {
  const int runs = static_cast<int>(state.range(0));
  const std::vector<uint8_t> plot = MakePlot(runs);
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<CVelnorDoc>(&host);
    doc->OnNewDocument();
    state.ResumeTiming();
    if (!ImportHpglIntoDesign(*doc, plot)) state.SkipWithError("nothing imported");
    benchmark::DoNotOptimize(doc->m_rootList->GetChildCount());
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * runs);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(plot.size()));
}

// The floor: every byte read once, digit runs turned into numbers at their separators.
void BM_HpglSplitNumbersFloor(benchmark::State& state) {
  const int runs = static_cast<int>(state.range(0));
  const std::vector<uint8_t> plot = MakePlot(runs);
  for (auto _ : state) {
    int64_t sum = 0, value = 0;
    bool negative = false, inNumber = false;
    for (const uint8_t c : plot) {
      if (c >= '0' && c <= '9') {
        value = value * 10 + (c - '0');
        inNumber = true;
      } else if (c == '-') {
        negative = true;
      } else {
        if (inNumber) sum += negative ? -value : value;
        value = 0;
        negative = inNumber = false;
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * runs);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(plot.size()));
}

}  // namespace

BENCHMARK(BM_HpglImport)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HpglSplitNumbersFloor)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

VELNOR_BENCHMARK_MAIN();
