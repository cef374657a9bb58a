// Saving and opening design files of 1000 to 100000 shapes (groups of rectangles), beside a plain read
// of the same file's bytes. Reports shapes/s and bytes/s; the cost should grow linearly.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "document/velnor_doc.h"
#include "shapes/my_rect.h"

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

void BM_OpenDocument(benchmark::State& state) {
  const int shapes = static_cast<int>(state.range(0));
  const std::filesystem::path path = PreparedFile(shapes);
  CVelnorDoc doc;
  doc.OnNewDocument();
  for (auto _ : state) {
    if (!doc.OnOpenDocument(path)) state.SkipWithError("open failed");
  }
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
BENCHMARK(BM_PlainRead)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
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
