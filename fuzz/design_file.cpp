// Opens arbitrary bytes as a design file. An open that fails must leave the design as it was;
// one that succeeds must save, reopen what it saved and save again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/velnor_doc.h"

namespace {

CVelnorDoc& Doc() {
  static CVelnorDoc* doc = [] {
    auto* d = new CVelnorDoc;
    d->OnNewDocument();
    return d;
  }();
  return *doc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CVelnorDoc& doc = Doc();
  const std::vector<uint8_t> before = doc.SaveToBytes();
  if (!doc.OpenFromBytes(std::vector<uint8_t>(data, data + size), "fuzz.vnx")) {
    if (doc.SaveToBytes() != before) __builtin_trap();
    return 0;
  }
  const std::vector<uint8_t> saved = doc.SaveToBytes();
  CVelnorDoc again;
  if (!again.OpenFromBytes(saved, "saved.vnx")) __builtin_trap();
  if (again.SaveToBytes() != saved) __builtin_trap();
  return 0;
}
