// The undo history of a design of n objects: the cost of a snapshot after a one-object edit
// (pushed on a full stack), of one undo and one redo (the root list replaced by a copy of a
// snapshot), and the memory that twenty one-object edits leave in the history beside the live
// design's own; beside them the cost of writing the same design file into memory, which a
// snapshot should undercut four times.
//
// Sizes 1 000 and 10 000 run by default. 100 000 runs only with VELNOR_BENCH_UNDO_100K=1 set.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench_main.h"
#include "core/shape_list.h"
#include "document/velnor_doc.h"
#include "shapes/my_rect.h"
#include "shapes/shape_kinds.h"

namespace {

// n objects: rectangles in a grid, each fifth of them inside a group of five, with names and
// descriptions as a user leaves them.
void FillDesign(CVelnorDoc& doc, int n) {
  CShapeList& root = *doc.m_rootList;
  CShapeList* group = nullptr;
  for (int i = 0; i < n; ++i) {
    auto* r = new CmyRect;
    const double x = (i % 100) * 150.0, y = (i / 100) * 100.0;
    r->SetRectXYXY(x, y, x + 100, y + 60);
    r->SetName("Rectangle " + std::to_string(i));
    r->SetDescription("Cut-out");
    if (i % 25 >= 20) {
      if (group == nullptr) {
        group = new CShapeList;
        group->SetRectXYXY(x, y, x + 800, y + 60);
        root.AddTail(group, 0);
      }
      group->AddTail(r, 0);
      if (i % 25 == 24) group = nullptr;
    } else {
      root.AddTail(r, 0);
    }
  }
}

std::unique_ptr<CVelnorDoc> MakeEmptyDesign() {
  RegisterAllShapeKinds();
  auto doc = std::make_unique<CVelnorDoc>();
  doc->OnNewDocument();
  return doc;
}

std::unique_ptr<CVelnorDoc> MakeDesign(int n) {
  auto doc = MakeEmptyDesign();
  FillDesign(*doc, n);
  return doc;
}

// The heap in use: the ordinary heap and the blocks mapped on their own (large text, large
// arrays), so nothing the history holds escapes the count.
size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// Every rectangle of the design, members of groups among them, in a spread order: the shapes
// the edits change one at a time.
std::vector<CShape*> EditOrder(CShapeList& root) {
  std::vector<CShape*> shapes;
  for (CShape* s = root.GetHead(); s != nullptr; s = s->NextSibling()) {
    if (!s->IsGroup()) {
      shapes.push_back(s);
      continue;
    }
    for (CShape* m = static_cast<CShapeList*>(s)->GetHead(); m != nullptr; m = m->NextSibling()) shapes.push_back(m);
  }
  std::vector<CShape*> spread;
  for (size_t i = 0; i < shapes.size(); ++i) spread.push_back(shapes[(i * 7919) % shapes.size()]);
  return spread;
}

// One edit of one object: it moves a little, as a drag or an arrow key moves it.
void EditOne(const std::vector<CShape*>& shapes, size_t k) { shapes[k % shapes.size()]->MoveBy(10, 0); }

// One edit and its push on a full stack: the snapshot plus dropping the oldest, as every edit
// pays it.
void BM_Snapshot(benchmark::State& state) {
  auto doc = MakeDesign(static_cast<int>(state.range(0)));
  const std::vector<CShape*> shapes = EditOrder(*doc->m_rootList);
  size_t edits = 0;
  for (int i = 0; i < 20; ++i) {
    EditOne(shapes, edits++);
    doc->SaveUndoSnapshot();
  }
  for (auto _ : state) {
    EditOne(shapes, edits++);
    doc->SaveUndoSnapshot();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// One undo step between two snapshots (the redo that takes it back is not timed).
void BM_Undo(benchmark::State& state) {
  auto doc = MakeDesign(static_cast<int>(state.range(0)));
  doc->SaveUndoSnapshot();
  doc->UndoStep();  // pushes the pending state: two snapshots, the design showing the older
  doc->RedoStep();
  for (auto _ : state) {
    doc->UndoStep();
    state.PauseTiming();
    doc->RedoStep();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Redo(benchmark::State& state) {
  auto doc = MakeDesign(static_cast<int>(state.range(0)));
  doc->SaveUndoSnapshot();
  doc->UndoStep();
  for (auto _ : state) {
    doc->RedoStep();
    state.PauseTiming();
    doc->UndoStep();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The design file of the same design written into memory: what a serialised snapshot would
// cost at the least.
void BM_SerializeDesign(benchmark::State& state) {
  auto doc = MakeDesign(static_cast<int>(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) {
    std::vector<uint8_t> file = doc->SaveToBytes();
    bytes = file.size();
    benchmark::DoNotOptimize(file.data());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Heap held by a full history of twenty one-object edits, against the heap the live design
// itself takes (history_vs_live: the goal is 1.5 at most) and its file size.
void BM_TwentySnapshotsMemory(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = MakeEmptyDesign();
    const size_t empty = HeapInUse();
    FillDesign(*doc, static_cast<int>(state.range(0)));
    const std::vector<CShape*> shapes = EditOrder(*doc->m_rootList);
    const size_t before = HeapInUse();
    state.ResumeTiming();
    for (size_t i = 0; i < 20; ++i) {
      EditOne(shapes, i);
      doc->SaveUndoSnapshot();
    }
    state.PauseTiming();
    const double held = static_cast<double>(HeapInUse() - before);
    const double live = static_cast<double>(before - empty);
    state.counters["heap_bytes"] = held;
    state.counters["live_bytes"] = live;
    state.counters["history_vs_live"] = held / live;
    state.counters["counted_bytes"] = static_cast<double>(doc->m_undo.GetMemoryUse());
    state.counters["bytes_per_object"] = held / 20 / static_cast<double>(state.range(0));
    state.counters["file_bytes"] = static_cast<double>(doc->SaveToBytes().size());
    doc.reset();
    state.ResumeTiming();
  }
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1000)->Arg(10000);
  const char* big = std::getenv("VELNOR_BENCH_UNDO_100K");
  if (big != nullptr && std::string(big) == "1") b->Arg(100000);
  b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_Snapshot)->Apply(Sizes);
BENCHMARK(BM_Undo)->Apply(Sizes);
BENCHMARK(BM_Redo)->Apply(Sizes);
BENCHMARK(BM_SerializeDesign)->Apply(Sizes);
BENCHMARK(BM_TwentySnapshotsMemory)->Apply(Sizes);

VELNOR_BENCHMARK_MAIN();
