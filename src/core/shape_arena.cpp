#include "core/shape_arena.h"

#include <algorithm>
#include <functional>
#include <string>

#include "core/shape_list.h"

namespace {

// Blocks grow from a size that suits a small design to one that keeps them in the ordinary heap
// (below the allocator's threshold for mapping blocks of their own).
constexpr size_t kFirstBlockBytes = 4 * 1024;
constexpr size_t kLargestBlockBytes = 64 * 1024;

bool StoredInPlace(const std::string& s) {
  const auto* self = reinterpret_cast<const char*>(&s);
  const std::less<const char*> before;
  return !before(s.data(), self) && before(s.data(), self + sizeof s);
}

}  // namespace

CShapeArena::~CShapeArena() { Clear(); }

const CShapeList* CShapeArena::CopyTree(const CShapeList& list) {
  Clear();
  try {
    m_root = static_cast<CShapeList*>(list.CloneIn(*this));
  } catch (...) {
    Clear();
    throw;
  }
  return m_root;
}

void CShapeArena::Clear() {
  m_root = nullptr;
  // Cut every chain first: then no destructor reaches another shape, and the order is free.
  for (CShapeList* list : m_lists) {
    if (list != nullptr) list->ForgetMembers();
  }
  for (std::unique_ptr<CShape>& shape : m_heapShapes) {
    CShapeList::ForgetLinks(shape.get());
    shape.reset();
  }
  for (CShape* shape : m_shapes) {
    if (shape == nullptr) continue;
    CShapeList::ForgetOwner(shape);
    shape->~CShape();
  }
  m_lists.clear();
  m_heapShapes.clear();
  m_shapes.clear();
  m_block = 0;
  m_used = 0;
}

bool CShapeArena::FreesNothing(const CShape& shape) {
  return shape.GetDisplayList() == 0 && !shape.HoldsColdBlock() && shape.GetCachedOutline().capacity() == 0 &&
         shape.GetCachedToolPath().capacity() == 0 && shape.GetCachedMilledArea().capacity() == 0 &&
         StoredInPlace(shape.m_name) && StoredInPlace(shape.m_description);
}

CShape* CShapeArena::Adopt(std::unique_ptr<CShape> shape) {
  m_heapShapes.push_back(std::move(shape));
  return m_heapShapes.back().get();
}

bool CShapeArena::InBlocks(const CShape* shape) const {
  const auto* p = reinterpret_cast<const std::byte*>(shape);
  const std::less<const std::byte*> before;
  for (const Block& block : m_blocks) {
    if (!before(p, block.data.get()) && before(p, block.data.get() + block.size)) return true;
  }
  return false;
}

void* CShapeArena::Allocate(size_t size, size_t align) {
  while (m_block < m_blocks.size()) {
    Block& block = m_blocks[m_block];
    const size_t start = (m_used + align - 1) / align * align;
    if (start + size <= block.size) {
      m_used = start + size;
      return block.data.get() + start;
    }
    ++m_block;
    m_used = 0;
  }
  const size_t grown = m_blocks.empty() ? kFirstBlockBytes : std::min(m_blocks.back().size * 2, kLargestBlockBytes);
  const size_t bytes = std::max(grown, size);
  // Default-initialised: the bytes are written by the constructors, not zeroed first.
  m_blocks.push_back(Block{std::unique_ptr<std::byte[]>(new std::byte[bytes]), bytes});
  m_block = m_blocks.size() - 1;
  m_used = size;
  return m_blocks.back().data.get();
}
