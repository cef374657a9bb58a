#include "document/undo_stack.h"

#include <algorithm>

size_t CUndoStack::FootprintOf(const CShapeList& design) {
  size_t bytes = 0;
  std::vector<const CShape*> pending{&design};
  while (!pending.empty()) {
    const CShape* s = pending.back();
    pending.pop_back();
    bytes += sizeof(CShapeList) + s->GetName().size() + s->GetDescriptionRef().size();
    if (s->IsGroup())
      for (const CShape* c = static_cast<const CShapeList*>(s)->GetHead(); c != nullptr; c = c->NextSibling())
        pending.push_back(c);
  }
  return bytes;
}

void CUndoStack::DropBeyondMemoryLimit() {
  // The newest two stay whatever they take, so the last edit can always be undone; the cursor
  // is 0 after a push.
  size_t keep = std::min<size_t>(2, m_snapshots.size());
  size_t bytes = 0;
  for (size_t i = 0; i < keep; ++i) bytes += m_snapshots[i].bytes;
  while (keep < m_snapshots.size() && bytes + m_snapshots[keep].bytes <= m_memoryLimit)
    bytes += m_snapshots[keep++].bytes;
  if (keep < m_snapshots.size()) Drop(keep, m_snapshots.size());
}

void CUndoStack::Drop(size_t first, size_t last) {
  for (size_t i = first; i < last; ++i) {
    m_bytes -= m_snapshots[i].bytes;
    std::unique_ptr<CShapeArena>& arena = m_snapshots[i].arena;
    if (arena && !m_spare) {
      arena->Clear();
      m_spare = std::move(arena);
    }
  }
  m_snapshots.erase(m_snapshots.begin() + static_cast<std::ptrdiff_t>(first),
                    m_snapshots.begin() + static_cast<std::ptrdiff_t>(last));
}

void CUndoStack::DropReplaced() {
  if (m_cursor > 0) {
    // Indices 0..cursor: the states that could have been redone and the one shown now, whose
    // fresh copy is the snapshot being pushed.
    Drop(0, static_cast<size_t>(m_cursor) + 1);
    m_cursor = 0;
  }
  if (GetSize() >= m_limit) Drop(static_cast<size_t>(m_limit) - 1, m_snapshots.size());
}

void CUndoStack::Push(std::unique_ptr<CShapeList> snapshot) {
  DropReplaced();
  const size_t bytes = FootprintOf(*snapshot);
  m_snapshots.insert(m_snapshots.begin(), Snapshot{std::move(snapshot), nullptr, bytes});
  m_bytes += bytes;
  DropBeyondMemoryLimit();
  m_dirty = 1;
}

void CUndoStack::PushCopyOf(const CShapeList& design) {
  // Dropping first lets the copy reuse the blocks of a dropped snapshot: no heap block per shape
  // and no fresh pages.
  DropReplaced();
  std::unique_ptr<CShapeArena> arena = m_spare ? std::move(m_spare) : std::make_unique<CShapeArena>();
  arena->CopyTree(design);
  const size_t bytes = FootprintOf(design);
  m_snapshots.insert(m_snapshots.begin(), Snapshot{nullptr, std::move(arena), bytes});
  m_bytes += bytes;
  DropBeyondMemoryLimit();
  m_dirty = 1;
}

BOOL CUndoStack::CanUndo() const { return m_cursor < GetSize() - 1; }

BOOL CUndoStack::CanRedo() const { return 0 < m_cursor && m_cursor < GetSize(); }

BOOL CUndoStack::StepBack(const CShapeList*& out) {
  if (!CanUndo()) return FALSE;
  m_dirty = 0;
  ++m_cursor;
  out = m_snapshots[static_cast<size_t>(m_cursor)].Root();
  return TRUE;
}

BOOL CUndoStack::StepForward(const CShapeList*& out) {
  if (!CanRedo()) return FALSE;
  --m_cursor;
  out = m_snapshots[static_cast<size_t>(m_cursor)].Root();
  return TRUE;
}

void CUndoStack::Clear() {
  m_snapshots.clear();
  m_bytes = 0;
  m_spare.reset();
  m_cursor = 0;
  m_dirty = 0;
}
