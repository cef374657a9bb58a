// Copy and paste of n selected objects through the clipboard (in memory here, so only the
// program's own work is timed), each beside its floor in the same run:
// - a copy should take at most 1.5 times BM_SerializeFloor, the same objects' records written
//   into memory;
// - a paste into an empty design at most 2 times BM_ReadAndSnapshotFloor, the same block read
//   back into objects plus the one undo snapshot a paste takes.
// n counts the top-level objects: rectangles, each fifth of them a group of four.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_main.h"
#include "core/shape_list.h"
#include "document/clipboard_block.h"
#include "document/velnor_doc.h"
#include "fixtures/document_host_stub.h"
#include "platform/archive.h"
#include "shapes/my_rect.h"

namespace {

struct Design {
  Design() : doc(std::make_unique<CVelnorDoc>(&host)) { doc->OnNewDocument(); }
  fixtures::RecordingDocumentHost host;
  std::unique_ptr<CVelnorDoc> doc;
};

CmyRect* Rect(int i) {
  auto* r = new CmyRect;
  const double x = (i % 100) * 150.0, y = (i / 100) * 100.0;
  r->SetRectXYXY(x, y, x + 100, y + 60);
  r->SetName("Rectangle " + std::to_string(i));
  r->SetDescription("Cut-out");
  return r;
}

// n selected top-level objects.
std::unique_ptr<Design> MakeDesign(int n) {
  auto d = std::make_unique<Design>();
  CShapeList& root = *d->doc->m_rootList;
  for (int i = 0; i < n; ++i) {
    if (i % 5 == 4) {
      auto* group = new CShapeList;
      group->SetRectXYXY(0, 0, 600, 60);
      root.AddTail(group, 0);
      for (int k = 0; k < 4; ++k) group->AddTail(Rect(i + k), 0);
    } else {
      root.AddTail(Rect(i), 0);
    }
  }
  root.Select(TRUE);
  return d;
}

void BM_Copy(benchmark::State& state) {
  auto d = MakeDesign(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (!d->doc->CopyToClipboard()) state.SkipWithError("copy refused");
  }
  state.counters["block_bytes"] = static_cast<double>(d->host.ownClipboard.block->size());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SerializeFloor(benchmark::State& state) {
  auto d = MakeDesign(static_cast<int>(state.range(0)));
  CShapeList& root = *d->doc->m_rootList;
  for (auto _ : state) {
    CArchive ar;
    for (CShape* c = root.GetHead(); c != nullptr; c = c->NextSibling()) c->Serialize(ar);
    benchmark::DoNotOptimize(ar.Bytes().data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The block of n objects, as a copy leaves it on the clipboard.
std::vector<uint8_t> BlockOf(int n) {
  auto d = MakeDesign(n);
  d->doc->CopyToClipboard();
  return *d->host.ownClipboard.block;
}

void BM_PasteIntoEmptyDesign(benchmark::State& state) {
  const std::vector<uint8_t> block = BlockOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto d = std::make_unique<Design>();
    d->host.ownClipboard.block = block;
    state.ResumeTiming();
    if (!d->doc->PasteFromClipboard(FALSE)) state.SkipWithError("nothing pasted");
    state.PauseTiming();
    d.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ReadAndSnapshotFloor(benchmark::State& state) {
  const std::vector<uint8_t> block = BlockOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto d = std::make_unique<Design>();
    std::vector<std::unique_ptr<CShape>> objects;
    state.ResumeTiming();
    d->doc->SaveUndoSnapshot();
    objects = ReadClipboardBlock(block);
    benchmark::DoNotOptimize(objects.data());
    state.PauseTiming();
    objects.clear();
    d.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Sizes(benchmark::internal::Benchmark* b) { b->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond); }

}  // namespace

BENCHMARK(BM_Copy)->Apply(Sizes);
BENCHMARK(BM_SerializeFloor)->Apply(Sizes);
BENCHMARK(BM_PasteIntoEmptyDesign)->Apply(Sizes);
BENCHMARK(BM_ReadAndSnapshotFloor)->Apply(Sizes);

VELNOR_BENCHMARK_MAIN();
