// The undo history of a design: deep copies of the root list, newest first.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/shape_arena.h"
#include "core/shape_list.h"
#include "platform/compat.h"

class CUndoStack {
 public:
  // Most snapshots kept.
  static constexpr int32_t kDefaultLimit = 20;

  CUndoStack() = default;
  CUndoStack(const CUndoStack&) = delete;
  CUndoStack& operator=(const CUndoStack&) = delete;
  ~CUndoStack() { Clear(); }

  // Takes a snapshot of the design before a change. States that could have been redone (and the
  // one shown now) are dropped first; the oldest is dropped beyond the limit.
  void Push(std::unique_ptr<CShapeList> snapshot);
  // Push of a deep copy of design, made after the dropped snapshots are freed and placed in the
  // memory of one of them.
  void PushCopyOf(const CShapeList& design);
  // TRUE when an older snapshot than the one at the cursor exists.
  BOOL CanUndo() const;
  // TRUE when a newer snapshot than the one at the cursor exists.
  BOOL CanRedo() const;
  // Moves one snapshot back and gives it in out (owned by the stack); FALSE and nothing changed
  // when there is none.
  BOOL StepBack(const CShapeList*& out);
  // Moves one snapshot forward and gives it in out; FALSE and nothing changed when there is none.
  BOOL StepForward(const CShapeList*& out);
  // Drops every snapshot.
  void Clear();
  // TRUE after a push: the design has changed since the newest snapshot.
  BOOL IsDirty() const { return m_dirty; }

  // Number of snapshots held.
  int GetSize() const { return static_cast<int>(m_snapshots.size()); }
  // Index of the snapshot the design shows after undo or redo.
  int GetCursor() const { return m_cursor; }

 private:
  // A pushed list, or a copy in an arena of its own.
  struct Snapshot {
    std::unique_ptr<CShapeList> list;
    std::unique_ptr<CShapeArena> arena;
    const CShapeList* Root() const { return arena ? arena->Root() : list.get(); }
  };

  // Frees what a push replaces: the redo states, the one shown, and the oldest at the limit.
  void DropReplaced();
  // Frees the snapshots [first, last), keeping one arena's blocks for the next copy.
  void Drop(size_t first, size_t last);

  std::vector<Snapshot> m_snapshots;     // index 0 the newest
  std::unique_ptr<CShapeArena> m_spare;  // emptied, its blocks kept
  int32_t m_limit = kDefaultLimit;
  int32_t m_cursor = 0;
  int32_t m_dirty = 0;
};
