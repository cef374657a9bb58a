// CShapeArena: storage for one read-only copy of a shape tree, made as the copy constructor makes it.
// The shapes lie one after another in a few large blocks instead of one heap block each, and are
// destroyed together (those that hold no memory of their own not at all); clearing keeps the
// blocks, so the next copy reuses memory that is already mapped. Nothing may delete or unlink a
// shape of the tree on its own.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/shape.h"
#include "core/shape_list.h"

class CShapeArena {
 public:
  CShapeArena() = default;
  CShapeArena(const CShapeArena&) = delete;
  CShapeArena& operator=(const CShapeArena&) = delete;
  ~CShapeArena();

  // Replaces the tree by a deep copy of list (as its copy constructor makes it) and returns it;
  // the arena owns it. An exception leaves the arena empty.
  const CShapeList* CopyTree(const CShapeList& list);
  // The tree of the last CopyTree, NULL when empty.
  const CShapeList* Root() const { return m_root; }
  // Destroys the tree and keeps the blocks for the next copy.
  void Clear();

  // A copy of shape placed here, for the CloneIn of a kind T (`return arena.Place(*this);`). A kind
  // that adds members to CShape's must say in its own OwnMembersFreeNothing whether destroying them
  // releases memory; the build refuses it otherwise. A derived kind without a placement of its
  // own would be sliced, so it is copied on the heap with Clone and owned here instead.
  template <class T>
  CShape* Place(const T& shape) {
    static_assert(!std::is_base_of_v<CShapeList, T>, "a list is placed by PlaceEmptyList");
    static_assert(sizeof(T) == sizeof(CShape) || StatesOwnMembers<T>(),
                  "a kind with members of its own declares OwnMembersFreeNothing");
    if (typeid(shape) != typeid(T)) return Adopt(std::unique_ptr<CShape>(shape.Clone()));
    // The slot is taken first, so a failed copy leaves nothing the arena does not know.
    m_shapes.push_back(nullptr);
    T* copy = ::new (Allocate(sizeof(T), alignof(T))) T(shape);
    // A copy whose destructor would free nothing is left to its block undestroyed: clearing then
    // never reads its memory, long out of the cache by the time the snapshot is dropped.
    if (FreesNothing(*copy) && copy->OwnMembersFreeNothing()) {
      m_shapes.pop_back();
    } else {
      m_shapes.back() = copy;
    }
    return copy;
  }
  // A list of kind L with list's attributes and no members placed here, for the CloneIn of a list
  // kind (CShapeList::CloneMembersIn then adds the members). L gives the arena a constructor
  // L(const L&, CShapeList::NoMembers); a list kind with members of its own declares
  // OwnMembersFreeNothing like any kind (lists are always destroyed, so it only states them).
  template <class L>
  L* PlaceEmptyList(const L& list) {
    static_assert(std::is_base_of_v<CShapeList, L>);
    static_assert(sizeof(L) == sizeof(CShapeList) || StatesOwnMembers<L>(),
                  "a list kind with members of its own declares OwnMembersFreeNothing");
    m_shapes.push_back(nullptr);
    m_lists.push_back(nullptr);
    L* copy = ::new (Allocate(sizeof(L), alignof(L))) L(list, CShapeList::NoMembers{});
    m_shapes.back() = copy;
    m_lists.back() = copy;
    return copy;
  }
  // Takes a heap shape (a Clone) into the tree's ownership; returns it.
  CShape* Adopt(std::unique_ptr<CShape> shape);
  // True when shape lies in the arena's blocks: placed, not adopted from the heap.
  bool InBlocks(const CShape* shape) const;
  // Appends member (which list then owns) as a copy's member: its values stay group-relative.
  static void AppendMember(CShapeList& list, CShape* member) { list.LinkMember(member); }

 private:
  // True when T itself declares OwnMembersFreeNothing (an inherited one has its base's type).
  template <class T>
  static constexpr bool StatesOwnMembers() {
    return std::is_same_v<decltype(&T::OwnMembersFreeNothing), bool (T::*)() const>;
  }
  // True when destroying shape would release nothing: no display list, no cache memory, both
  // strings held inside the object.
  static bool FreesNothing(const CShape& shape);
  // Room for one object in the blocks, taking the next block (kept or new) when full.
  void* Allocate(size_t size, size_t align);

  struct Block {
    std::unique_ptr<std::byte[]> data;
    size_t size;
  };

  std::vector<Block> m_blocks;
  size_t m_block = 0;                                 // index of the block being filled
  size_t m_used = 0;                                  // bytes used in it
  std::vector<CShape*> m_shapes;                      // to destroy: constructed in the blocks, lists included
  std::vector<CShapeList*> m_lists;                   // the lists among them
  std::vector<std::unique_ptr<CShape>> m_heapShapes;  // members copied on the heap (their own members too)
  CShapeList* m_root = nullptr;
};
