// Commands on the selection over a design of n rectangles: duplicating everything, an array of
// n copies of one object, grouping and ungrouping everything, and z-order changes with every
// other object selected. Each must stay near linear in n.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench_main.h"
#include "core/shape_list.h"
#include "shapes/my_rect.h"
#include "shapes/shape_kinds.h"

namespace {

std::unique_ptr<CShapeList> MakeDesign(int n) {
  RegisterAllShapeKinds();
  auto root = std::make_unique<CShapeList>();
  root->SetRectXYXY(0, 0, 100000, 100000);
  for (int i = 0; i < n; ++i) {
    auto* r = new CmyRect;
    const double x = (i % 100) * 150.0, y = (i / 100) * 100.0;
    r->SetRectXYXY(x, y, x + 100, y + 60);
    root->AddTail(r, 0);
  }
  return root;
}

void SelectEveryOther(CShapeList& root) {
  int i = 0;
  for (CShape* c = root.GetHead(); c != nullptr; c = c->NextSibling())
    if (i++ % 2 == 0) c->Select(TRUE);
}

void BM_DuplicateAll(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto root = MakeDesign(static_cast<int>(state.range(0)));
    root->Select(TRUE);
    state.ResumeTiming();
    root->DuplicateOffset();
    state.PauseTiming();
    root.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// n copies of one object on a square grid.
void BM_ArrayPlacement(benchmark::State& state) {
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(state.range(0)))));
  for (auto _ : state) {
    state.PauseTiming();
    auto root = MakeDesign(1);
    root->GetHead()->Select(TRUE);
    state.ResumeTiming();
    benchmark::DoNotOptimize(root->ArrayPlacement(side, 200, side, 200));
    state.PauseTiming();
    root.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * side * side);
}

void BM_GroupAndUngroupAll(benchmark::State& state) {
  auto root = MakeDesign(static_cast<int>(state.range(0)));
  root->Select(TRUE);
  for (auto _ : state) {
    root->GroupSelected();
    root->UngroupSelected();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Group applied `depth` times, each time to the last group and one new rectangle beside it, so
// that the first rectangle ends up `depth` groups deep. Each Group reads the bounds of every
// member below it: linear in depth per member keeps the whole build quadratic, not quartic.
// Adds a rectangle and groups everything, times times: the first rectangle ends up that deep.
void GroupWithANewRectangle(CShapeList& root, int times) {
  for (int i = 0; i < times; ++i) {
    auto* r = new CmyRect;
    r->SetRectXYXY(i * 10.0, 0, i * 10.0 + 100, 60);
    root.AddTail(r, 0);
    root.Select(TRUE);
    root.GroupSelected();
  }
}

void BM_GroupRepeatedly(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto root = MakeDesign(1);
    state.ResumeTiming();
    GroupWithANewRectangle(*root, static_cast<int>(state.range(0)));
    state.PauseTiming();
    root.reset();
    state.ResumeTiming();
  }
}

// One Group and its Ungroup of a group whose first rectangle lies `depth` groups deep, beside a
// rectangle: what the command itself costs once the objects are selected, at every depth the same.
void BM_GroupAtDepth(benchmark::State& state) {
  auto root = MakeDesign(1);
  GroupWithANewRectangle(*root, static_cast<int>(state.range(0)));
  auto* r = new CmyRect;
  r->SetRectXYXY(-200, 0, -100, 60);
  root->AddTail(r, 0);
  root->Select(TRUE);
  for (auto _ : state) {
    root->GroupSelected();
    if (root->GetChildCount() != 1) state.SkipWithError("nothing grouped");
    root->UngroupSelected();
    if (root->GetChildCount() != 2 || !root->CanGroupSelected()) state.SkipWithError("not ungrouped as selected");
  }
}

void BM_ZOrderEveryOtherSelected(benchmark::State& state) {
  auto root = MakeDesign(static_cast<int>(state.range(0)));
  SelectEveryOther(*root);
  for (auto _ : state) {
    root->BringSelectedForward();
    root->SendSelectedBackward();
    root->BringSelectedToFront();
    root->SendSelectedToBack();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Sizes(benchmark::internal::Benchmark* b) { b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond); }

}  // namespace

BENCHMARK(BM_DuplicateAll)->Apply(Sizes);
BENCHMARK(BM_ArrayPlacement)->Apply(Sizes);
BENCHMARK(BM_GroupAndUngroupAll)->Apply(Sizes);
BENCHMARK(BM_ZOrderEveryOtherSelected)->Apply(Sizes);
BENCHMARK(BM_GroupRepeatedly)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupAtDepth)->Arg(1)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

VELNOR_BENCHMARK_MAIN();
