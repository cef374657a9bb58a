#include "document/undo_stack.h"

void CUndoStack::Push(std::unique_ptr<CShapeList> snapshot) {
  if (m_cursor > 0) {
    // Indices 0..cursor: the states that could have been redone and the one shown now, whose
    // fresh copy is the snapshot being pushed.
    m_snapshots.erase(m_snapshots.begin(), m_snapshots.begin() + (m_cursor + 1));
    m_cursor = 0;
  }
  m_snapshots.insert(m_snapshots.begin(), std::move(snapshot));
  m_dirty = 1;
  if (static_cast<int32_t>(m_snapshots.size()) > m_limit) m_snapshots.pop_back();
}

BOOL CUndoStack::CanUndo() const { return m_cursor < GetSize() - 1; }

BOOL CUndoStack::CanRedo() const { return 0 < m_cursor && m_cursor < GetSize(); }

BOOL CUndoStack::StepBack(const CShapeList*& out) {
  if (!CanUndo()) return FALSE;
  m_dirty = 0;
  ++m_cursor;
  out = m_snapshots[static_cast<size_t>(m_cursor)].get();
  return TRUE;
}

BOOL CUndoStack::StepForward(const CShapeList*& out) {
  if (!CanRedo()) return FALSE;
  --m_cursor;
  out = m_snapshots[static_cast<size_t>(m_cursor)].get();
  return TRUE;
}

void CUndoStack::Clear() {
  m_snapshots.clear();
  m_cursor = 0;
  m_dirty = 0;
}
