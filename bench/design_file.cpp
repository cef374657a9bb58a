// Saving and opening design files of 1000 to 100000 shapes (groups of rectangles), beside a plain read
// of the same file's bytes. Reports shapes/s and bytes/s; the cost should grow linearly. The heap is
// counted at the C library's allocator (so Mesa's allocations count too): the open reports its peak
// growth, and the design held with its drawing in display lists reports what it keeps, each beside
// the file's size.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/display_list_queue.h"
#include "document/velnor_doc.h"
#include "platform/heap_settings.h"
#include "platform/offscreen_gl.h"
#include "shapes/my_rect.h"

// ---- Heap counting: the allocator's entry points, counted and handed on to the C library's own ----

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {

// Counting is on only while a figure is taken, so the timed loops pay nothing for it. The count
// is relative to where it was switched on: blocks made before and freed while it runs count
// negative, as they should in a growth.
std::atomic<bool> g_counting{false};
std::atomic<int64_t> g_heapLive{0};
std::atomic<int64_t> g_heapPeak{0};

void CountAlloc(void* p) {
  if (p == nullptr || !g_counting.load(std::memory_order_relaxed)) return;
  const auto size = static_cast<int64_t>(malloc_usable_size(p));
  const int64_t live = g_heapLive.fetch_add(size, std::memory_order_relaxed) + size;
  int64_t peak = g_heapPeak.load(std::memory_order_relaxed);
  while (live > peak && !g_heapPeak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
  }
}

void CountFree(void* p) {
  if (p == nullptr || !g_counting.load(std::memory_order_relaxed)) return;
  g_heapLive.fetch_sub(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
}

// Counts the heap's growth from its construction on: now, and the most it reached.
class HeapCount {
 public:
  HeapCount() {
    g_heapLive.store(0);
    g_heapPeak.store(0);
    g_counting.store(true);
  }
  ~HeapCount() { g_counting.store(false); }
  HeapCount(const HeapCount&) = delete;
  HeapCount& operator=(const HeapCount&) = delete;
  int64_t Growth() const { return g_heapLive.load(); }
  int64_t PeakGrowth() const { return g_heapPeak.load(); }
};

}  // namespace

// operator new and delete of the C++ library end here too.
extern "C" {
void* malloc(size_t n) {
  void* p = __libc_malloc(n);
  CountAlloc(p);
  return p;
}
void* calloc(size_t n, size_t size) {
  void* p = __libc_calloc(n, size);
  CountAlloc(p);
  return p;
}
void* realloc(void* old, size_t n) {
  const bool counting = g_counting.load(std::memory_order_relaxed);
  const int64_t before = counting && old != nullptr ? static_cast<int64_t>(malloc_usable_size(old)) : 0;
  void* p = __libc_realloc(old, n);
  if (counting && (p != nullptr || n == 0)) g_heapLive.fetch_sub(before, std::memory_order_relaxed);
  CountAlloc(p);
  return p;
}
void* memalign(size_t alignment, size_t n) {
  void* p = __libc_memalign(alignment, n);
  CountAlloc(p);
  return p;
}
void* aligned_alloc(size_t alignment, size_t n) { return memalign(alignment, n); }
int posix_memalign(void** out, size_t alignment, size_t n) {
  void* p = memalign(alignment, n);
  if (p == nullptr) return ENOMEM;
  *out = p;
  return 0;
}
void free(void* p) {
  CountFree(p);
  __libc_free(p);
}
}

namespace {

// A design of `shapes` shapes: groups of nine rectangles each.
void FillDesign(CVelnorDoc& doc, int shapes) {
  doc.OnNewDocument();
  int made = 0;
  while (made < shapes) {
    auto* outer = new CShapeList;
    outer->SetName("Group " + std::to_string(made));
    outer->SetRectXYXY(100, 100, 900, 500);
    doc.m_rootList->AddTail(outer, 0);
    ++made;
    for (int i = 0; i < 9 && made < shapes; ++i, ++made) {
      auto* member = new CmyRect;
      member->SetName("Member " + std::to_string(i));
      member->SetRectXYXY(100 + i, 100, 200 + i, 300);
      outer->AddTail(member, 0);
    }
  }
}

std::filesystem::path BenchFile(int shapes) {
  return std::filesystem::temp_directory_path() /
         ("velnor-bench-" + std::to_string(::getpid()) + "-" + std::to_string(shapes) + ".vnx");
}

// Writes the design of `shapes` shapes once and returns its file.
std::filesystem::path PreparedFile(int shapes) {
  const std::filesystem::path path = BenchFile(shapes);
  if (!std::filesystem::exists(path)) {
    CVelnorDoc doc;
    FillDesign(doc, shapes);
    doc.OnSaveDocument(path);
  }
  return path;
}

void Report(benchmark::State& state, int shapes, size_t bytes) {
  state.SetItemsProcessed(state.iterations() * shapes);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
  state.counters["shapes"] = shapes;
  state.counters["file_bytes"] = static_cast<double>(bytes);
}

void BM_SaveToBytes(benchmark::State& state) {
  const int shapes = static_cast<int>(state.range(0));
  CVelnorDoc doc;
  FillDesign(doc, shapes);
  size_t bytes = 0;
  for (auto _ : state) {
    std::vector<uint8_t> file = doc.SaveToBytes();
    bytes = file.size();
    benchmark::DoNotOptimize(file.data());
  }
  Report(state, shapes, bytes);
}

void BM_SaveDocument(benchmark::State& state) {
  const int shapes = static_cast<int>(state.range(0));
  CVelnorDoc doc;
  FillDesign(doc, shapes);
  const std::filesystem::path path = BenchFile(shapes).replace_extension(".saved.vnx");
  for (auto _ : state) {
    if (!doc.OnSaveDocument(path)) state.SkipWithError("save failed");
  }
  Report(state, shapes, std::filesystem::file_size(path));
  std::filesystem::remove(path);
}

// Each open replaces the design the last one read, as opening a file over an open design does. The
// heap's peak growth is taken over one more open after the timed ones (the old design stays until
// the new one is read whole).
void BM_OpenDocument(benchmark::State& state) {
  const int shapes = static_cast<int>(state.range(0));
  const std::filesystem::path path = PreparedFile(shapes);
  CVelnorDoc doc;
  doc.OnNewDocument();
  for (auto _ : state) {
    if (!doc.OnOpenDocument(path)) state.SkipWithError("open failed");
  }
  int64_t peakGrowth = 0;
  {
    HeapCount heap;
    doc.OnOpenDocument(path);
    peakGrowth = heap.PeakGrowth();
  }
  const size_t bytes = std::filesystem::file_size(path);
  Report(state, shapes, bytes);
  state.counters["heap_peak_growth"] = static_cast<double>(peakGrowth);
  state.counters["peak_per_file_byte"] = static_cast<double>(peakGrowth) / static_cast<double>(bytes);
}

// The open alone, over a new design (as after File > New, or at start-up with a file named):
// the same reading without the old design's release.
void BM_OpenDocumentOverNew(benchmark::State& state) {
  const int shapes = static_cast<int>(state.range(0));
  const std::filesystem::path path = PreparedFile(shapes);
  CVelnorDoc doc;
  for (auto _ : state) {
    state.PauseTiming();
    doc.OnNewDocument();
    state.ResumeTiming();
    if (!doc.OnOpenDocument(path)) state.SkipWithError("open failed");
  }
  Report(state, shapes, std::filesystem::file_size(path));
}

// One frame of the design in the current context, as the view's frame draws the shapes: the lists
// the last frame left are let go first.
void DrawFrame(CVelnorDoc& doc) {
  glClear(GL_COLOR_BUFFER_BIT);
  for (int32_t id : TakeQueuedDisplayLists()) glDeleteLists(static_cast<GLuint>(id), 1);
  CShape::ResetPickNames();
  glInitNames();
  glPushName(0);
  const int flags = doc.m_display.IsToolPathShown() ? 0 : DRAW_NO_TOOL_MARKS;
  doc.m_rootList->Draw(nullptr, 1.0, flags, &doc.m_tools);
  doc.m_rootList->DrawSelection(nullptr, 1.0, 0);
  glFinish();
}

// What the running program holds for a design: from an empty design to the design opened and drawn
// once (its outlines, tool paths and display lists made) in an off-screen context, as the view's
// frame draws the shapes. Counted at the C library's allocator, so Mesa's lists count too.
void BM_DesignHeap(benchmark::State& state) {
  const int shapes = static_cast<int>(state.range(0));
  const std::filesystem::path path = PreparedFile(shapes);
  OffscreenGLContext ctx(1000, 700);
  OffscreenGLScope scope(ctx);
  CVelnorDoc doc;
  auto frame = [&doc] { DrawFrame(doc); };
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 1000, 0, 600, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  // Mesa makes its code for each drawing state once per process: a small design of the same
  // shapes is drawn first, so that the figure is what this design holds.
  doc.OnOpenDocument(PreparedFile(1000));
  frame();
  int64_t growth = 0, openGrowth = 0, keptGrowth = 0;
  for (auto _ : state) {
    doc.OnNewDocument();
    frame();
    frame();  // the empty design's lists let go
    HeapCount heap;
    if (!doc.OnOpenDocument(path)) state.SkipWithError("open failed");
    openGrowth = heap.Growth();
    frame();
    growth = heap.Growth();
    // llvmpipe keeps the last frame's binned primitives until a frame bins less: beside the
    // growth, what the design holds once two empty frames have let that go.
    for (int i = 0; i < 2; ++i) {
      glClear(GL_COLOR_BUFFER_BIT);
      glFinish();
    }
    keptGrowth = heap.Growth();
  }
  doc.OnNewDocument();
  frame();
  const size_t bytes = std::filesystem::file_size(path);
  Report(state, shapes, bytes);
  state.counters["heap_growth"] = static_cast<double>(growth);
  state.counters["open_growth"] = static_cast<double>(openGrowth);
  state.counters["kept_growth"] = static_cast<double>(keptGrowth);
  state.counters["growth_per_file_byte"] = static_cast<double>(growth) / static_cast<double>(bytes);
}

void SetFrameProjection() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 1000, 0, 600, -1, 1);
  glMatrixMode(GL_MODELVIEW);
}

// Opening over the design on screen: the old design was drawn once (outlines, tool paths and
// display lists made), so its release lets go of those too, and its lists reach the queue that the
// next frame empties. The drawing is not timed.
void BM_OpenDocumentOverDrawn(benchmark::State& state) {
  const int shapes = static_cast<int>(state.range(0));
  const std::filesystem::path path = PreparedFile(shapes);
  OffscreenGLContext ctx(1000, 700);
  OffscreenGLScope scope(ctx);
  SetFrameProjection();
  CVelnorDoc doc;
  if (!doc.OnOpenDocument(path)) state.SkipWithError("open failed");
  for (auto _ : state) {
    state.PauseTiming();
    DrawFrame(doc);
    state.ResumeTiming();
    if (!doc.OnOpenDocument(path)) state.SkipWithError("open failed");
  }
  doc.OnNewDocument();
  DrawFrame(doc);
  Report(state, shapes, std::filesystem::file_size(path));
}

// The floor under opening: reading the same file's bytes and nothing else.
void BM_PlainRead(benchmark::State& state) {
  const int shapes = static_cast<int>(state.range(0));
  const std::filesystem::path path = PreparedFile(shapes);
  const size_t size = std::filesystem::file_size(path);
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes(size);
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    benchmark::DoNotOptimize(bytes.data());
  }
  Report(state, shapes, std::filesystem::file_size(path));
}

BENCHMARK(BM_SaveToBytes)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveDocument)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDocument)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDocumentOverNew)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDocumentOverDrawn)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DesignHeap)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  ConfigureProgramHeap();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (int shapes : {1000, 10000, 100000}) {
    std::error_code ec;
    std::filesystem::remove(BenchFile(shapes), ec);
  }
  return 0;
}
