// Tool paths and machining estimates of a design of rectangles of mixed machining types: the
// cost per shape of building every path from scratch and summing the time and infill. Then the
// tool paths alone of rectangles, lines and splines of one machining type at a time, as the time
// per tool-path point: the rectangles' figure of each type is the floor for the open paths'.
// Last, per machining type, the time per tool-path point of arcs against that of rectangles of
// the same type, built in turn in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench_main.h"
#include "core/shape_list.h"
#include "core/tool.h"
#include "document/default_tools.h"
#include "shapes/my_arc.h"
#include "shapes/my_line.h"
#include "shapes/my_rect.h"
#include "shapes/my_spline.h"
#include "shapes/shape_kinds.h"

namespace {

// n rectangles in a grid: through cuts, inside and outside cuts, cavities, engravings and
// centre-line cuts with sharp, small and large corners and a few slants.
void FillDesign(CShapeList& root, int n) {
  const int modes[] = {MT_THRU_HOLE, MT_CAVITY, MT_ENGRAVING, MT_INSIDE, MT_OUTSIDE, MT_CENTER};
  const int tools[] = {5, 3, 6, 1, 4};
  const double radii[] = {0, 50, 150, 400};
  for (int i = 0; i < n; ++i) {
    auto* r = new CmyRect;
    const double x = (i % 100) * 3000.0, y = (i / 100) * 2000.0;
    const double w = 1000 + (i % 7) * 300, h = 800 + (i % 5) * 200;
    r->SetRectXYXY(x, y, x + w, y + h);
    r->m_mode = modes[i % 6] | MODE_DIR_LEFT | MODE_FROM_TOOL_TABLE;
    r->m_toolIndex = tools[(i / 5) % 5];
    r->m_paramA = radii[i % 4];
    r->m_paramB = radii[(i / 4) % 4];
    if (i % 11 == 0) r->EditCold().m_userDoubles[1] = 10;
    r->m_fillColor = (i % 3 == 0) ? g_fillColors[3].color : g_fillColors[0].color;
    root.AddTail(r, 0);
  }
}

void BM_RectToolPathsAndEstimates(benchmark::State& state) {
  RegisterAllShapeKinds();
  CArray<CTool> tools;
  BuildDefaultTools(tools);  // a new design's tools
  g_toolTable = &tools;
  CShapeList root;
  const int n = static_cast<int>(state.range(0));
  FillDesign(root, n);
  for (auto _ : state) {
    for (CShape* s = root.GetFirst(); s != nullptr; s = s->NextSibling()) s->InvalidateCache();
    double minutes = root.GetMachiningTime(&tools, 2.0, 0);
    double infill = root.GetInfillAmount(&tools);
    benchmark::DoNotOptimize(minutes);
    benchmark::DoNotOptimize(infill);
  }
  state.SetItemsProcessed(state.iterations() * n);
  // Seconds per shape, shown beside the rate so that sizes compare at a glance.
  state.counters["per_shape"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  g_toolTable = nullptr;
}

enum PathKind { KIND_RECT, KIND_LINE, KIND_SPLINE };
constexpr int kTypes[] = {MT_CENTER, MT_OUTSIDE, MT_INSIDE, MT_CAVITY, MT_ENGRAVING, MT_THRU_HOLE};

// n shapes of one kind and machining type in a grid, sizes and tools varied alike: rectangles
// with mixed corners, lines straight and bulged, splines arched both ways.
void FillOneType(CShapeList& root, int kind, int type, int n) {
  const int tools[] = {5, 3, 6, 1, 4};
  const double radii[] = {0, 50, 150, 400};
  for (int i = 0; i < n; ++i) {
    const double x = (i % 100) * 3000.0, y = (i / 100) * 2000.0;
    const double w = 1000 + (i % 7) * 300, h = 800 + (i % 5) * 200;
    CShape* s = nullptr;
    if (kind == KIND_RECT) {
      auto* r = new CmyRect;
      r->SetRectXYXY(x, y, x + w, y + h);
      r->m_paramA = radii[i % 4];
      r->m_paramB = radii[(i / 4) % 4];
      s = r;
    } else if (kind == KIND_LINE) {
      auto* l = new CmyLine;
      l->SetRectPts(CDPoint(x, y), CDPoint(x + w, y + h));
      l->m_height = (i % 3 - 1) * 0.2 * w;
      s = l;
    } else {
      auto* sp = new CmySpline;
      sp->SetRectPts(CDPoint(x, y), CDPoint(x + w, y));
      sp->SetControlPoint(1, CDPoint(x, y + (i % 2 == 0 ? h : -h)));
      sp->SetControlPoint(2, CDPoint(x + w, y + h));
      s = sp;
    }
    s->m_mode = type | MODE_DIR_LEFT | MODE_FROM_TOOL_TABLE;
    s->m_toolIndex = tools[(i / 5) % 5];
    s->SetLineWidth(3.0);
    root.AddTail(s, 0);
  }
}

// Arguments: the kind, the index of the machining type, the count.
void BM_ToolPathsByType(benchmark::State& state) {
  RegisterAllShapeKinds();
  CArray<CTool> tools;
  BuildDefaultTools(tools);
  g_toolTable = &tools;
  CShapeList root;
  const int n = static_cast<int>(state.range(2));
  FillOneType(root, static_cast<int>(state.range(0)), kTypes[state.range(1)], n);
  double points = 0;
  for (CShape* s = root.GetFirst(); s != nullptr; s = s->NextSibling()) {
    s->BuildPaths();
    points += static_cast<double>(s->GetCachedToolPath().size());
  }
  for (auto _ : state) {
    for (CShape* s = root.GetFirst(); s != nullptr; s = s->NextSibling()) {
      s->InvalidateCache();
      s->BuildPaths();
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
  // Seconds per tool-path point: what a kind's paths cost for the points they give.
  state.counters["per_point"] =
      benchmark::Counter(points, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  g_toolTable = nullptr;
}

// ---- Arcs against rectangles, per machining type ---------------------------------------------

constexpr int kPathTypes[] = {MT_CENTER, MT_OUTSIDE, MT_INSIDE, MT_CAVITY, MT_ENGRAVING, MT_THRU_HOLE};

// n arcs of one machining type in a grid: radii of 5 to 20 mm, sweeps from 30 degrees to a full
// turn both ways, a 3 mm line cut with the 2 mm end mill (the engraving with its tool's width).
void FillArcs(CShapeList& root, int n, int type) {
  for (int i = 0; i < n; ++i) {
    auto* a = new CmyArc;
    const double x = (i % 100) * 5000.0, y = (i / 100) * 5000.0, r = 500 + (i % 4) * 500;
    a->SetCircle(CDPoint(x, y), r);
    a->SetStartAngle((i % 12) * 30);
    a->SetSweep((i % 2 == 0 ? 1 : -1) * (30 + (i % 12) * 30));
    a->m_mode = type | MODE_DIR_LEFT | MODE_FROM_TOOL_TABLE | (type == MT_ENGRAVING ? MODE_USE_TOOL_DIAMETER : 0);
    a->m_toolIndex = type == MT_ENGRAVING ? 7 : 3;
    a->SetLineWidth(3);
    root.AddTail(a, 0);
  }
}

// n rectangles of one machining type, as in FillDesign.
void FillRects(CShapeList& root, int n, int type) {
  FillDesign(root, n);
  for (CShape* s = root.GetFirst(); s != nullptr; s = s->NextSibling()) s->m_mode = WithMachiningType(s->m_mode, type);
}

// Seconds to build every outline and tool path of the list from scratch; points counts them.
double BuildAllPaths(CShapeList& root, size_t& points) {
  for (CShape* s = root.GetFirst(); s != nullptr; s = s->NextSibling()) s->InvalidateCache();
  const auto t0 = std::chrono::steady_clock::now();
  for (CShape* s = root.GetFirst(); s != nullptr; s = s->NextSibling()) s->BuildPaths();
  const auto t1 = std::chrono::steady_clock::now();
  points = 0;
  for (CShape* s = root.GetFirst(); s != nullptr; s = s->NextSibling()) points += s->GetCachedToolPath().size();
  return std::chrono::duration<double>(t1 - t0).count();
}

// Per point, arcs against the floor of rectangles of the same type, built in turn in every
// iteration; ratio is the arcs' time per point over the rectangles'.
void BM_ArcPathsPerPointAgainstRects(benchmark::State& state) {
  RegisterAllShapeKinds();
  CArray<CTool> tools;
  BuildDefaultTools(tools);
  g_toolTable = &tools;
  const int type = kPathTypes[state.range(0)];
  const int n = static_cast<int>(state.range(1));
  CShapeList arcs, rects;
  FillArcs(arcs, n, type);
  FillRects(rects, n, type);
  double arcTime = 0, rectTime = 0;
  size_t arcPoints = 0, rectPoints = 0;
  for (auto _ : state) {
    size_t p = 0;
    arcTime += BuildAllPaths(arcs, p);
    arcPoints += p;
    rectTime += BuildAllPaths(rects, p);
    rectPoints += p;
  }
  const double arcPerPoint = arcPoints != 0 ? arcTime / static_cast<double>(arcPoints) : 0;
  const double rectPerPoint = rectPoints != 0 ? rectTime / static_cast<double>(rectPoints) : 0;
  state.counters["type"] = type;
  state.counters["arc_ns_per_point"] = arcPerPoint * 1e9;
  state.counters["rect_ns_per_point"] = rectPerPoint * 1e9;
  state.counters["ratio"] = rectPerPoint > 0 ? arcPerPoint / rectPerPoint : 0;
  arcs.DeleteChildren();
  rects.DeleteChildren();
  g_toolTable = nullptr;
}

}  // namespace

BENCHMARK(BM_RectToolPathsAndEstimates)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToolPathsByType)
    ->ArgsProduct({{KIND_RECT, KIND_LINE, KIND_SPLINE}, {0, 1, 2, 3, 4, 5}, {1000, 10000, 100000}})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ArcPathsPerPointAgainstRects)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {1000, 10000, 100000}})
    ->Unit(benchmark::kMillisecond);

VELNOR_BENCHMARK_MAIN();
