// The undo history of a design: deep copies of the root list, newest first.
#pragma once

#include <cstddef>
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
  // Most memory the snapshots may take together (by their shapes and text): beyond it the
  // oldest are dropped, though the newest two are always kept. A design holding huge text would
  // otherwise be copied twenty times.
  static constexpr size_t kDefaultMemoryLimit = size_t{512} << 20;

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

  // Sets the memory limit in bytes (tests use a small one).
  void SetMemoryLimit(size_t bytes) { m_memoryLimit = bytes; }
  // The bytes the snapshots are counted as taking together.
  size_t GetMemoryUse() const { return m_bytes; }

  // Number of snapshots held.
  int GetSize() const { return static_cast<int>(m_snapshots.size()); }
  // Index of the snapshot the design shows after undo or redo.
  int GetCursor() const { return m_cursor; }

 private:
  // A pushed list, or a copy in an arena of its own.
  struct Snapshot {
    std::unique_ptr<CShapeList> list;
    std::unique_ptr<CShapeArena> arena;
    size_t bytes = 0;  // as counted by FootprintOf
    const CShapeList* Root() const { return arena ? arena->Root() : list.get(); }
  };

  // The memory a copy of the tree takes, about: each shape's object and its text.
  static size_t FootprintOf(const CShapeList& design);
  // Drops the oldest snapshots beyond the memory limit, keeping the newest two.
  void DropBeyondMemoryLimit();

  // Frees what a push replaces: the redo states, the one shown, and the oldest at the limit.
  void DropReplaced();
  // Frees the snapshots [first, last), keeping one arena's blocks for the next copy.
  void Drop(size_t first, size_t last);

  std::vector<Snapshot> m_snapshots;     // index 0 the newest
  std::unique_ptr<CShapeArena> m_spare;  // emptied, its blocks kept
  int32_t m_limit = kDefaultLimit;
  size_t m_memoryLimit = kDefaultMemoryLimit;
  size_t m_bytes = 0;  // the snapshots' bytes together
  int32_t m_cursor = 0;
  int32_t m_dirty = 0;
};
