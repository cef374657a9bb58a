// Text layout: 1 000 texts of 20 characters laid out in a 5 mm DejaVu Sans through the program's
// glyph source, with its glyph cache emptied before each batch (cold) and kept (warm). The floor
// is FreeType's own decomposition of every glyph occurrence of the batch without a cache, with
// callbacks that keep nothing. The ratios to the floor are printed after the run; the goals are
// at most 1.5 cold and 0.5 warm.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/freetype_glyph_source.h"
#include "platform/glyph_source.h"
#include "platform/heap_settings.h"
#include "shapes/my_text.h"

namespace {

constexpr int kTexts = 1000;
constexpr int kLength = 20;

LOGFONT Font() {
  LOGFONT lf;
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "DejaVu Sans");
  lf.lfWeight = 400;
  lf.lfHeight = 500;
  return lf;
}

// Labels as a panel carries them: letters of both cases, digits, blanks and signs.
std::vector<std::string> Labels() {
  static const std::string kChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 +-/.%";
  std::vector<std::string> out;
  uint32_t seed = 12345;
  for (int i = 0; i < kTexts; ++i) {
    std::string s;
    for (int k = 0; k < kLength; ++k) {
      seed = seed * 1103515245u + 12345u;
      s += kChars[(seed >> 16) % kChars.size()];
    }
    out.push_back(s);
  }
  return out;
}

std::vector<CmyText> Texts() {
  std::vector<CmyText> texts(kTexts);
  const std::vector<std::string> labels = Labels();
  for (int i = 0; i < kTexts; ++i) {
    CmyText& t = texts[static_cast<size_t>(i)];
    t.SetLogFont(Font());
    t.SetRectXYXY(0, 1000.0 * i + 500, 10000, 1000.0 * i);
    t.SetTextHeight(5);
    t.SetName(labels[static_cast<size_t>(i)]);
  }
  return texts;
}

void LayOutAll(std::vector<CmyText>& texts) {
  for (CmyText& t : texts) t.RebuildPoints();
  benchmark::DoNotOptimize(texts.back().GetFractions().data());
}

void BM_DecomposeFloor(benchmark::State& state) {
  CFreeTypeGlyphSource engine;
  if (!engine.SelectFont(Font())) state.SkipWithError("no font");
  const std::vector<std::string> labels = Labels();
  for (auto _ : state) {
    for (const std::string& s : labels)
      for (char ch : s) benchmark::DoNotOptimize(engine.DecomposeOnly(static_cast<uint8_t>(ch)));
  }
  state.SetItemsProcessed(state.iterations() * kTexts);
}

void BM_LayoutColdCache(benchmark::State& state) {
  std::vector<CmyText> texts = Texts();
  for (auto _ : state) {
    GetSystemGlyphCache().Clear();
    LayOutAll(texts);
  }
  state.SetItemsProcessed(state.iterations() * kTexts);
}

void BM_LayoutWarmCache(benchmark::State& state) {
  std::vector<CmyText> texts = Texts();
  LayOutAll(texts);
  for (auto _ : state) LayOutAll(texts);
  state.SetItemsProcessed(state.iterations() * kTexts);
}

BENCHMARK(BM_DecomposeFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutColdCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutWarmCache)->Unit(benchmark::kMillisecond);

// The console output, and the time per batch of each benchmark for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration) times[r.run_name.function_name] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  ConfigureProgramHeap();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const auto floor = reporter.times.find("BM_DecomposeFloor");
  if (floor != reporter.times.end() && floor->second > 0) {
    for (const auto& [name, goal] : {std::pair<const char*, double>{"BM_LayoutColdCache", 1.5},
                                     std::pair<const char*, double>{"BM_LayoutWarmCache", 0.5}}) {
      const auto it = reporter.times.find(name);
      if (it == reporter.times.end()) continue;
      std::printf("%s / floor = %.2f (goal at most %.1f)\n", name, it->second / floor->second, goal);
    }
  }
  return 0;
}
