#include "document/clipboard_block.h"

#include <utility>

#include "core/shape_list.h"
#include "platform/archive.h"
#include "platform/type_registry.h"
#include "resources/strings.h"

namespace {

// The smallest object record: tag, version and a shape record with two empty strings. A count
// that the rest of the block cannot hold is refused before anything is allocated for it.
constexpr size_t kMinObjectRecordBytes = 4 + 4 + 380 + 2;

std::vector<std::unique_ptr<CShape>> ReadObjects(CArchive& ar) {
  std::vector<std::unique_ptr<CShape>> objects;
  try {
    const int32_t count = ar.ReadInt32();
    if (count < 1) return {};
    ar.CheckCount(count, kMinObjectRecordBytes);
    const TypeRegistry<CShape>& registry = TypeRegistry<CShape>::Instance();
    objects.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
      std::unique_ptr<CShape> object = registry.Create(ar.ReadInt32());
      // Records carry no length, so one of an unknown kind cannot be skipped.
      if (!object) return {};
      object->Serialize(ar);
      objects.push_back(std::move(object));
    }
  } catch (const CArchiveException&) {
    return {};
  }
  return objects;
}

}  // namespace

std::vector<CShape*> SelectedChildren(CShapeList& list) {
  std::vector<CShape*> selected;
  for (CShape* c = list.GetHead(); c != nullptr; c = c->NextSibling())
    if (c->GetSelectionState() != 0) selected.push_back(c);
  return selected;
}

std::vector<uint8_t> WriteClipboardBlock(std::span<CShape* const> objects) {
  if (objects.empty()) return {};
  CArchive ar;
  ar << static_cast<int32_t>(objects.size());
  // Each record writes its own tag and version first, as a child of a list record does.
  for (CShape* s : objects) s->Serialize(ar);
  return ar.TakeBytes();
}

std::vector<std::unique_ptr<CShape>> ReadClipboardBlock(std::span<const uint8_t> block) {
  CArchive ar(block, kClipboardFormatName);
  return ReadObjects(ar);
}

std::vector<std::unique_ptr<CShape>> ReadClipboardBlock(std::vector<uint8_t>&& block) {
  CArchive ar(std::move(block), kClipboardFormatName);
  return ReadObjects(ar);
}
