// Building, copying, writing and reading large shape lists, and world geometry of deep members.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_main.h"
#include "core/core_registry.h"
#include "core/shape_list.h"
#include "platform/archive.h"

namespace {

// A root list of n groups, each holding one empty group (the core library reads lists only).
std::unique_ptr<CShapeList> MakeDesign(int n) {
  auto root = std::make_unique<CShapeList>();
  root->SetRectXYXY(0, 0, 100000, 100000);
  for (int i = 0; i < n; ++i) {
    auto* group = new CShapeList;
    group->SetRectXYXY(i, i, i + 100, i + 50);
    root->AddTail(group, 0);
    auto* inner = new CShapeList;
    inner->SetRectXYXY(i + 10, i + 10, i + 20, i + 20);
    group->AddTail(inner, 0);
  }
  return root;
}

// Building the list; its release is timed on its own (BM_Release).
void BM_AddTail(benchmark::State& state) {
  for (auto _ : state) {
    auto root = MakeDesign(static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(root.get());
    state.PauseTiming();
    root.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AddTail)->Arg(1000)->Arg(10000)->Arg(100000);

// The copy alone; releasing a list is timed on its own (BM_Release).
void BM_Clone(benchmark::State& state) {
  auto root = MakeDesign(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::unique_ptr<CShape> copy(root->Clone());
    benchmark::DoNotOptimize(copy.get());
    state.PauseTiming();
    copy.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
// 2 000 and 4 000 as well: between them the copy and its source outgrow this machine's
// per-core cache, and the time per shape steps up once; it stays flat on either side.
BENCHMARK(BM_Clone)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(10000)->Arg(100000);

// Releasing a list built as in BM_AddTail.
void BM_Release(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto root = MakeDesign(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    root.reset();
  }
}
BENCHMARK(BM_Release)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_WriteAndRead(benchmark::State& state) {
  RegisterCoreShapes();
  auto root = MakeDesign(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    CArchive out;
    root->Serialize(out);
    CArchive in(out.TakeBytes());
    in.ReadInt32();
    auto read = std::make_unique<CShapeList>();
    read->Serialize(in);
    benchmark::DoNotOptimize(read->GetHead());
    // The list read is released outside the timing, as in the other benchmarks here.
    state.PauseTiming();
    read.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WriteAndRead)->Arg(1000)->Arg(10000)->Arg(100000);

// World bounds of the innermost member of groups nested `depth` deep, each turned a little.
void BM_DeepMemberBounds(benchmark::State& state) {
  CShapeList root;
  CShapeList* parent = &root;
  for (int i = 0; i < state.range(0); ++i) {
    auto* group = new CShapeList;
    group->SetRectXYXY(0, 0, 1000, 1000);
    parent->AddTail(group, 0);
    group->SetAngle(5);
    parent = group;
  }
  auto* box = new CShape;
  box->SetRectXYXY(400, 400, 600, 600);
  parent->AddTail(box, 0);
  for (auto _ : state) benchmark::DoNotOptimize(box->GetBoundRect(0));
}
// Depth 1 is the floor: depth 256 should cost about 256 times as much, not 256 * 256.
BENCHMARK(BM_DeepMemberBounds)->Arg(1)->Arg(16)->Arg(64)->Arg(256);

}  // namespace

VELNOR_BENCHMARK_MAIN();
