// G-code of a design of n shapes (rectangles of every machining type, ellipses, lines and arcs)
// with their tool paths built beforehand, against a floor: the same blocks' numbers formatted
// with std::to_chars into one buffer, in the same run. ratio is the writer's time over the
// floor's. A second figure writes the same design building every outline and path on the way.
#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_main.h"
#include "core/gcode.h"
#include "core/shape_list.h"
#include "core/tool.h"
#include "document/default_tools.h"
#include "shapes/my_arc.h"
#include "shapes/my_ellipse.h"
#include "shapes/my_line.h"
#include "shapes/my_rect.h"
#include "shapes/shape_kinds.h"

namespace {

void FillDesign(CShapeList& root, int n) {
  const int modes[] = {MT_THRU_HOLE, MT_CAVITY, MT_ENGRAVING, MT_INSIDE, MT_OUTSIDE, MT_CENTER};
  const int tools[] = {5, 3, 6, 1, 4};
  for (int i = 0; i < n; ++i) {
    const double x = (i % 100) * 3000.0, y = (i / 100) * 2000.0;
    const double w = 1000 + (i % 7) * 300, h = 800 + (i % 5) * 200;
    CShape* s = nullptr;
    switch (i % 4) {
      case 0:
      case 1: {
        auto* r = (i % 4 == 0) ? new CmyRect : new CmyEllipse;
        r->SetRectXYXY(x, y, x + w, y + h);
        r->m_paramA = r->m_paramB = (i % 3) * 100.0;
        s = r;
        break;
      }
      case 2: {
        auto* l = new CmyLine;
        l->SetRectPts(CDPoint(x, y), CDPoint(x + w, y + h));
        s = l;
        break;
      }
      default: {
        auto* a = new CmyArc;
        a->SetRectXYXY(x, y, x + w, y + w);
        a->SetSweep(90 + (i % 5) * 30);
        s = a;
        break;
      }
    }
    s->m_mode = modes[i % 6] | MODE_DIR_LEFT | MODE_FROM_TOOL_TABLE;
    s->m_toolIndex = tools[(i / 4) % 5];
    s->m_depth = 0.5 + (i % 3) * 0.5;
    root.AddTail(s, 0);
  }
}

// A number of the text: its value and decimals (-1 for an integer).
struct Number {
  double value;
  int decimals;
};

// Every number of the numbered blocks, block numbers included.
std::vector<Number> NumbersOf(const std::string& text) {
  std::vector<Number> out;
  const char* p = text.c_str();
  bool inBlock = false;
  while (*p) {
    if (*p == '\n') {
      inBlock = p[1] == 'N';
      ++p;
      continue;
    }
    if (*p == '(') {  // notes hold numbers of their own
      while (*p && *p != ')') ++p;
      continue;
    }
    if (inBlock && (*p == '-' || (*p >= '0' && *p <= '9'))) {
      char* end = nullptr;
      const double v = std::strtod(p, &end);
      const char* dot = static_cast<const char*>(std::memchr(p, '.', static_cast<size_t>(end - p)));
      out.push_back({v, dot ? static_cast<int>(end - dot - 1) : -1});
      p = end;
      continue;
    }
    ++p;
  }
  return out;
}

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

void BM_GCodeAgainstToChars(benchmark::State& state) {
  RegisterAllShapeKinds();
  CArray<CTool> tools;
  BuildDefaultTools(tools);
  g_toolTable = &tools;
  CShapeList root;
  const int n = static_cast<int>(state.range(0));
  FillDesign(root, n);
  for (CShape* s = root.GetFirst(); s != nullptr; s = s->NextSibling()) s->BuildPaths();
  const int flags = GC_CACHED_PATH;

  std::string text;
  int block = 1;
  root.WriteGCode(text, &block, &tools, flags, 2.0, nullptr);
  const std::vector<Number> numbers = NumbersOf(text);
  std::vector<char> buffer(text.size() + 64 * numbers.size());

  double writer = 0, floor = 0;
  size_t bytes = 0;
  // The writer appends to one text kept between runs, as the floor writes into one buffer.
  std::string out;
  out.reserve(text.size());
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    out.clear();
    block = 1;
    int current = 0;
    root.WriteGCode(out, &block, &tools, flags, 2.0, &current);
    benchmark::DoNotOptimize(out.data());
    const auto t1 = std::chrono::steady_clock::now();
    char* q = buffer.data();
    char* const end = buffer.data() + buffer.size();
    for (const Number& x : numbers) {
      const auto r = x.decimals < 0 ? std::to_chars(q, end, static_cast<int>(x.value))
                                    : std::to_chars(q, end, x.value, std::chars_format::fixed, x.decimals);
      q = r.ptr;
    }
    benchmark::DoNotOptimize(buffer.data());
    const auto t2 = std::chrono::steady_clock::now();
    writer += Seconds(t0, t1);
    floor += Seconds(t1, t2);
    bytes = out.size();
  }
  state.counters["numbers"] = static_cast<double>(numbers.size());
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["writer_ms"] = writer * 1e3 / static_cast<double>(state.iterations());
  state.counters["floor_ms"] = floor * 1e3 / static_cast<double>(state.iterations());
  state.counters["ratio"] = floor > 0 ? writer / floor : 0;
  root.DeleteChildren();
  g_toolTable = nullptr;
}

// The same design written with its outlines and paths built on the way (no cache).
void BM_GCodeBuildingPaths(benchmark::State& state) {
  RegisterAllShapeKinds();
  CArray<CTool> tools;
  BuildDefaultTools(tools);
  g_toolTable = &tools;
  CShapeList root;
  const int n = static_cast<int>(state.range(0));
  FillDesign(root, n);
  for (auto _ : state) {
    std::string out;
    int block = 1;
    root.WriteGCode(out, &block, &tools, 0, 2.0, nullptr);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
  root.DeleteChildren();
  g_toolTable = nullptr;
}

}  // namespace

BENCHMARK(BM_GCodeAgainstToChars)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GCodeBuildingPaths)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

VELNOR_BENCHMARK_MAIN();
