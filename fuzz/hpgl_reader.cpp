// Reads arbitrary bytes as an HPGL plot. The reader must end, and every polyline it makes must
// hold at least one segment with finite vertices, in its own list and in a given one alike.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/shape_list.h"
#include "document/hpgl_reader.h"
#include "shapes/my_polyline.h"

namespace {

void Check(const CShapeList& list) {
  for (const CShape* s = list.GetHead(); s != nullptr; s = s->NextSibling()) {
    const auto* p = dynamic_cast<const CmyPolyline*>(s);
    if (p == nullptr || p->GetPointCount() < 2) __builtin_trap();
    for (int i = 0; i < p->GetPointCount(); ++i) {
      CDPoint q;
      if (p->GetWorldPoint(i, q, 1) != 1 || !std::isfinite(q.x) || !std::isfinite(q.y)) __builtin_trap();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  int skipped = 0;
  CHpglReader reader(bytes);
  const auto own = reader.ImportHpgl(skipped);
  Check(*own);
  CShapeList given;
  int skippedAgain = 0;
  CHpglReader again(bytes);
  again.ImportHpgl(skippedAgain, given);
  Check(given);
  if (given.GetChildCount() != own->GetChildCount() || skipped != skippedAgain) __builtin_trap();
  return 0;
}
