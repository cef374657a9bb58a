// The undo history of a design, newest first. Each snapshot is a tree of frozen copies: a copy of
// each shape as it was, and for each list the order of its members. The copies never change and
// are counted by the snapshots that hold them, so a snapshot reuses the copy of every shape that
// still equals it, and a list whose own attributes and members are all unchanged is held once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/shape_list.h"
#include "platform/compat.h"

class CUndoStack {
 public:
  // Most snapshots kept.
  static constexpr int32_t kDefaultLimit = 20;
  // Most memory the snapshots may take together (by their shapes and text, what they share
  // counted once): beyond it the oldest are dropped, though the newest two are always kept. A
  // design whose huge text changes with every edit would otherwise hold twenty copies of it.
  static constexpr size_t kDefaultMemoryLimit = size_t{512} << 20;

  CUndoStack() = default;
  CUndoStack(const CUndoStack&) = delete;
  CUndoStack& operator=(const CUndoStack&) = delete;
  ~CUndoStack() { Clear(); }

  // Takes a snapshot of the design before a change. States that could have been redone (and the
  // one shown now) are dropped; the oldest is dropped beyond the limit.
  void Push(std::unique_ptr<CShapeList> snapshot);
  // The same for the design as it stands: its copies are shared with the snapshots before
  // wherever a shape has not changed.
  void PushCopyOf(const CShapeList& design);
  // TRUE when an older snapshot than the one at the cursor exists.
  BOOL CanUndo() const;
  // TRUE when a newer snapshot than the one at the cursor exists.
  BOOL CanRedo() const;
  // Moves one snapshot back and gives its root list's own attributes in out (owned by the
  // stack, without members: CopyShown makes the whole tree); FALSE and nothing changed when
  // there is none.
  BOOL StepBack(const CShapeList*& out);
  // Moves one snapshot forward, the same way; FALSE and nothing changed when there is none.
  BOOL StepForward(const CShapeList*& out);
  // A new design equal to the snapshot at the cursor (NULL when the stack is empty). Its shapes
  // are matched with the copies they came from, so the next snapshot shares them.
  std::unique_ptr<CShapeList> CopyShown();
  // Drops every snapshot.
  void Clear();
  // TRUE after a push: the design has changed since the newest snapshot.
  BOOL IsDirty() const { return m_dirty; }

  // Sets the memory limit in bytes (tests use a small one).
  void SetMemoryLimit(size_t bytes) { m_memoryLimit = bytes; }
  // The bytes the snapshots are counted as taking together, each shared copy once.
  size_t GetMemoryUse() const { return m_bytes; }

  // Number of snapshots held.
  int GetSize() const { return static_cast<int>(m_snapshots.size()); }
  // Index of the snapshot the design shows after undo or redo.
  int GetCursor() const { return m_cursor; }

 private:
  struct Frozen;
  // Where a shape of the design was last matched with its copy (CShape::m_undoSlot - 1).
  using SameFn = bool (*)(const CShape&, const CShape&);
  struct Kind;
  // The copy of its own attributes (a list's attributes node's) and its kind are kept beside
  // the node, so a walk over unchanged shapes never reads the nodes or the copies' types.
  struct Slot {
    // Made in place in the slot vector (clang 14 has no parenthesised aggregate init).
    Slot(const CShape* s, Frozen* f, const CShape* c, const Kind* k) : shape(s), frozen(f), copy(c), kind(k) {}
    const CShape* shape;
    Frozen* frozen;
    const CShape* copy;
    const Kind* kind;
  };

  // The kind of shape when its copies are reused, else NULL.
  static const Kind* KindOf(const CShape& shape);

  // The frozen tree of shape, its nodes filled into m_nextSlots. owned is set when the node
  // returned is new and comes with a reference for the caller; else it is a node of the last
  // tree, kept alive by m_slotsRoot, and the caller takes a reference only if it keeps it.
  Frozen* Freeze(const CShape& shape, bool& owned);
  // Fetches the memory of the shape and copy the walk will likely compare a few steps on.
  void PrefetchAhead() const;
  // The copy of shape's own attributes (a list's without members), counted.
  Frozen* NewCopy(const CShape& shape);
  // A list node over attrs and the members in m_scratch from first on, taking a reference to
  // each one the freeze does not hold already and sharing the runs of them that last (the
  // list's last node, or NULL) has alike; counted.
  Frozen* NewList(Frozen* attrs, bool attrsOwned, size_t first, const Frozen* last);
  // The slot the shape was last matched in, when that still holds; else NULL.
  const Slot* LastMatch(const CShape& shape) const;
  // A live copy of the frozen tree, its shapes given slots.
  CShape* Thaw(const Frozen& frozen);
  // Notes that shape of the design now stands for frozen, whose own copy is kept's when given.
  void Match(const CShape& shape, Frozen* frozen, const Slot* kept);
  static Frozen* Ref(Frozen* frozen);
  // Drops one reference, freeing the node and counting its bytes off when it was the last.
  void Release(Frozen* frozen);
  // Points the slots at the tree of root (a new reference) once built.
  void SetSlotsRoot(Frozen* root);

  // Pushes root (a new reference): drops what it replaces and what lies beyond the limits.
  void PushFrozen(Frozen* root);
  // Drops the oldest snapshots beyond the memory limit, keeping the newest two.
  void DropBeyondMemoryLimit();
  // Frees the snapshots [first, last).
  void Drop(size_t first, size_t last);

  std::vector<Frozen*> m_snapshots;  // their roots, index 0 the newest
  std::vector<Slot> m_slots;         // the design's shapes, matched when it was frozen or installed
  std::vector<Slot> m_nextSlots;     // filled while freezing
  std::vector<Frozen*> m_scratch;    // the members of the lists being frozen, innermost last
  Frozen* m_slotsRoot = nullptr;     // the tree m_slots points into (a reference keeps it)
  int32_t m_limit = kDefaultLimit;
  size_t m_memoryLimit = kDefaultMemoryLimit;
  size_t m_bytes = 0;  // the frozen copies' bytes, each once
  int32_t m_cursor = 0;
  int32_t m_dirty = 0;
};
