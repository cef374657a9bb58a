// Reads arbitrary bytes as a clipboard block, as any program on the display may offer one: no
// crash, no leak, no runaway recursion; a block that reads writes bytes that read back to the
// same objects and write the same bytes again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/shape.h"
#include "document/clipboard_block.h"
#include "shapes/shape_kinds.h"

namespace {

std::vector<uint8_t> Rewrite(const std::vector<std::unique_ptr<CShape>>& objects) {
  std::vector<CShape*> order;
  for (const auto& o : objects) order.push_back(o.get());
  return WriteClipboardBlock(order);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RegisterAllShapeKinds();
  const std::vector<std::unique_ptr<CShape>> objects = ReadClipboardBlock(std::span<const uint8_t>(data, size));
  if (objects.empty()) return 0;
  const std::vector<uint8_t> written = Rewrite(objects);
  const std::vector<std::unique_ptr<CShape>> again = ReadClipboardBlock(written);
  if (again.size() != objects.size() || Rewrite(again) != written) __builtin_trap();
  return 0;
}
