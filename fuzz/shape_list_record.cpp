// Reads arbitrary bytes as a group record (its tag already taken): no crash, no leak, no
// runaway recursion, and a record that reads writes bytes that read back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/core_registry.h"
#include "core/shape_list.h"
#include "platform/archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RegisterCoreShapes();
  CShapeList list;
  CArchive in(std::span<const uint8_t>(data, size), "fuzz");
  try {
    list.Serialize(in);
  } catch (const CArchiveException&) {
    return 0;
  }
  CArchive out;
  list.Serialize(out);
  CArchive back(out.Bytes());
  if (back.ReadInt32() != SHAPE_GROUP) __builtin_trap();
  CShapeList again;
  again.Serialize(back);
  CArchive out2;
  again.Serialize(out2);
  if (out2.Bytes() != out.Bytes() || back.Remaining() != 0) __builtin_trap();
  return 0;
}
