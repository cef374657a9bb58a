#include "document/undo_stack.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "core/shape_arena.h"
#include "shapes/d_hole.h"
#include "shapes/hole_macro.h"
#include "shapes/my_arc.h"
#include "shapes/my_ellipse.h"
#include "shapes/my_line.h"
#include "shapes/my_polyline.h"
#include "shapes/my_rect.h"
#include "shapes/my_spline.h"
#include "shapes/my_text.h"

namespace {

// A copy is reused only when the shape equals it in every value its copy would take, bit for
// bit (0.0 and -0.0 are written differently into a file). The differences are gathered without
// a branch, as nearly every shape compared equals its copy.
uint64_t Diff(double a, double b) { return std::bit_cast<uint64_t>(a) ^ std::bit_cast<uint64_t>(b); }
uint64_t Diff(float a, float b) { return std::bit_cast<uint32_t>(a) ^ std::bit_cast<uint32_t>(b); }
uint64_t Diff(int32_t a, int32_t b) { return static_cast<uint32_t>(a ^ b); }
uint64_t Diff(uint32_t a, uint32_t b) { return a ^ b; }
uint64_t Diff(uint8_t a, uint8_t b) { return static_cast<uint64_t>(a ^ b); }
uint64_t Diff(const CDPoint& a, const CDPoint& b) { return Diff(a.x, b.x) | Diff(a.y, b.y); }
// The bytes [0, N) of a and b that differ, as eight at a time (a tail shorter than a word is
// read as the last word, overlapping the one before): unrolled, without a branch.
template <size_t N>
uint64_t DiffBytes(const void* a, const void* b) {
  const auto* x = static_cast<const unsigned char*>(a);
  const auto* y = static_cast<const unsigned char*>(b);
  uint64_t d = 0;
  if constexpr (N < 8) {
    for (size_t i = 0; i < N; ++i) d |= static_cast<uint64_t>(x[i] ^ y[i]);
  } else {
    uint64_t u, v;
    for (size_t i = 0; i + 8 <= N; i += 8) {
      std::memcpy(&u, x + i, 8);
      std::memcpy(&v, y + i, 8);
      d |= u ^ v;
    }
    if constexpr (N % 8 != 0) {
      std::memcpy(&u, x + N - 8, 8);
      std::memcpy(&v, y + N - 8, 8);
      d |= u ^ v;
    }
  }
  return d;
}
template <class T, size_t N>
uint64_t Diff(const T (&a)[N], const T (&b)[N]) {
  // Values without padding, and floating point compared by its bits anyway, differ where their
  // bytes do.
  if constexpr (std::has_unique_object_representations_v<T> || std::is_floating_point_v<T>) {
    return DiffBytes<sizeof a>(a, b);
  } else {
    uint64_t d = 0;
    for (size_t i = 0; i < N; ++i) d |= Diff(a[i], b[i]);
    return d;
  }
}
// Names and descriptions are mostly short: compared in place without a call, up to 16 bytes
// as two words that overlap in the middle (together they cover every byte).
template <class Word>
Word Load(const char* p) {
  Word w;
  std::memcpy(&w, p, sizeof w);
  return w;
}
template <class Word>
bool SameEnds(const char* x, const char* y, size_t n) {
  return ((Load<Word>(x) ^ Load<Word>(y)) | (Load<Word>(x + n - sizeof(Word)) ^ Load<Word>(y + n - sizeof(Word)))) == 0;
}
bool SameText(const std::string& a, const std::string& b) {
  const size_t n = a.size();
  if (n != b.size()) return false;
  const char* x = a.data();
  const char* y = b.data();
  if (n > 16) return std::memcmp(x, y, n) == 0;
  if (n >= 8) return SameEnds<uint64_t>(x, y, n);
  if (n >= 4) return SameEnds<uint32_t>(x, y, n);
  unsigned d = 0;
  for (size_t i = 0; i < n; ++i) d |= static_cast<unsigned>(x[i] ^ y[i]);
  return d == 0;
}
bool Same(const CArray<CDPoint>& a, const CArray<CDPoint>& b) {
  if (a.size() != b.size()) return false;
  uint64_t d = 0;
  for (size_t i = 0; i < a.size(); ++i) d |= Diff(a[i], b[i]);
  return d == 0;
}

// Every value the shape's copy constructor takes, in its order. A member added to the shape
// changes its size and stops the build here: compare it below when a copy takes it, then set
// the new size.
// The pick bounds and their revision are a cache of the drawing: no copy needs them the same.
static_assert(sizeof(CShape) == 432 + 4 * sizeof(CDPoint) + sizeof(CDRect) + sizeof(uint64_t) + sizeof(CShapeColdRef),
              "CShape has a new member: compare it in SameShapeValues when a copy takes it");
bool SameShapeValues(const CShape& a, const CShape& b) {
  const uint64_t d =
      Diff(a.m_toolIndex, b.m_toolIndex) | Diff(a.m_feedXY, b.m_feedXY) | Diff(a.m_feedZ, b.m_feedZ) |
      Diff(a.m_spindleSpeed, b.m_spindleSpeed) | Diff(a.m_ncCommands, b.m_ncCommands) | Diff(a.m_mode, b.m_mode) |
      Diff(a.m_passes, b.m_passes) | Diff(a.m_depth, b.m_depth) | Diff(a.m_lineColor, b.m_lineColor) |
      Diff(a.m_fillColor, b.m_fillColor) | Diff(a.m_fillAlpha, b.m_fillAlpha) | Diff(a.m_lineAlpha, b.m_lineAlpha) |
      Diff(a.m_protection, b.m_protection) | Diff(a.m_state, b.m_state) | Diff(a.m_options, b.m_options) |
      Diff(a.m_mirror, b.m_mirror) | Diff(a.m_treeFlags, b.m_treeFlags) | Diff(a.m_width, b.m_width) |
      Diff(a.m_height, b.m_height) | Diff(a.m_angle, b.m_angle) | Diff(a.m_pinX, b.m_pinX) | Diff(a.m_pinY, b.m_pinY) |
      Diff(a.m_pinFracX, b.m_pinFracX) | Diff(a.m_pinFracY, b.m_pinFracY) | Diff(a.m_paramA, b.m_paramA) |
      Diff(a.m_paramB, b.m_paramB) | Diff(a.m_point1, b.m_point1) | Diff(a.m_point2, b.m_point2) |
      Diff(a.m_lineWidth, b.m_lineWidth) | Diff(a.m_savedWidth, b.m_savedWidth) |
      Diff(a.m_savedHeight, b.m_savedHeight) | Diff(a.m_savedAngle, b.m_savedAngle) |
      Diff(a.m_savedPinX, b.m_savedPinX) | Diff(a.m_savedPinY, b.m_savedPinY) |
      Diff(a.m_savedPinFracX, b.m_savedPinFracX) | Diff(a.m_savedPinFracY, b.m_savedPinFracY) |
      Diff(a.m_savedParamA, b.m_savedParamA) | Diff(a.m_savedParamB, b.m_savedParamB) |
      Diff(a.m_savedPoint1, b.m_savedPoint1) | Diff(a.m_savedPoint2, b.m_savedPoint2) |
      Diff(a.m_savedLineWidth, b.m_savedLineWidth);
  // The cold values: one shared block (the usual case) is equal without a look at its values.
  return d == 0 && (a.SharesColdWith(b) || a.Cold().SameBits(b.Cold())) && SameText(a.m_name, b.m_name) &&
         SameText(a.m_description, b.m_description);
}

// The kinds' own members. Each kind's size is checked against its base, so a member added to a
// kind stops the build until it is compared here too. A kind not listed is never reused: every
// snapshot copies it afresh.
static_assert(sizeof(CShapeList) == sizeof(CShape) + 5 * sizeof(void*) + sizeof(CDRect) + sizeof(uint64_t),
              "links, batches, the kept child order and the kept bounds, never copied");
static_assert(sizeof(CmyRect) == sizeof(CShape) && sizeof(CmyLine) == sizeof(CShape) &&
              sizeof(CDHole) == sizeof(CShape));
static_assert(sizeof(CmyEllipse) == sizeof(CmyRect) + 4 * sizeof(double) && sizeof(CmyArc) == sizeof(CmyEllipse));
static_assert(sizeof(CmySpline) == sizeof(CmyLine) + 4 * sizeof(CDPoint));
static_assert(sizeof(CmyPolyline) == sizeof(CShape) + sizeof(CArray<CDPoint>));
static_assert(sizeof(CmyText) == sizeof(CmyPolyline) + sizeof(CArray<BYTE>) + sizeof(CArray<int>));
static_assert(sizeof(CHoleMacro) == sizeof(CShapeList) + 5 * sizeof(double) + 6 * sizeof(int32_t));

template <class Kind>
bool SameKind(const CShape&, const CShape&) {
  return true;
}
template <>
bool SameKind<CmyEllipse>(const CShape& a, const CShape& b) {
  const auto& x = static_cast<const CmyEllipse&>(a);
  const auto& y = static_cast<const CmyEllipse&>(b);
  return (Diff(x.m_startAngle, y.m_startAngle) | Diff(x.m_startAngleSaved, y.m_startAngleSaved) |
          Diff(x.m_sweep, y.m_sweep) | Diff(x.m_sweepSaved, y.m_sweepSaved)) == 0;
}
template <>
bool SameKind<CmyArc>(const CShape& a, const CShape& b) {
  return SameKind<CmyEllipse>(a, b);
}
template <>
bool SameKind<CmySpline>(const CShape& a, const CShape& b) {
  const auto& x = static_cast<const CmySpline&>(a);
  const auto& y = static_cast<const CmySpline&>(b);
  return (Diff(x.m_control1, y.m_control1) | Diff(x.m_control1Saved, y.m_control1Saved) |
          Diff(x.m_control2, y.m_control2) | Diff(x.m_control2Saved, y.m_control2Saved)) == 0;
}
template <>
bool SameKind<CmyPolyline>(const CShape& a, const CShape& b) {
  return Same(static_cast<const CmyPolyline&>(a).GetFractions(), static_cast<const CmyPolyline&>(b).GetFractions());
}
template <>
bool SameKind<CmyText>(const CShape& a, const CShape& b) {
  const auto& x = static_cast<const CmyText&>(a);
  const auto& y = static_cast<const CmyText&>(b);
  return Same(x.GetFractions(), y.GetFractions()) && x.m_pointTypes == y.m_pointTypes &&
         x.GetClosings() == y.GetClosings();
}
template <>
bool SameKind<CHoleMacro>(const CShape& a, const CShape& b) {
  const auto& x = static_cast<const CHoleMacro&>(a);
  const auto& y = static_cast<const CHoleMacro&>(b);
  return (Diff(x.m_holeDiameter, y.m_holeDiameter) | Diff(x.m_drillDiameter, y.m_drillDiameter) |
          Diff(x.m_coneDiameter, y.m_coneDiameter) | Diff(x.m_totalDepth, y.m_totalDepth) |
          Diff(x.m_sinkDepth, y.m_sinkDepth) | Diff(x.m_kind, y.m_kind) |
          Diff(x.m_countersinkTable, y.m_countersinkTable) | Diff(x.m_countersinkRow, y.m_countersinkRow) |
          Diff(x.m_threadTable, y.m_threadTable) | Diff(x.m_threadRow, y.m_threadRow)) == 0;
}

template <class Kind>
bool SameValues(const CShape& a, const CShape& b) {
  return SameShapeValues(a, b) && SameKind<Kind>(a, b);
}

}  // namespace

// A kind whose copies are reused while a shape equals them: its type, the comparison, and
// whether it is a list (frozen as its attributes and its members).
struct CUndoStack::Kind {
  const std::type_info& type;
  SameFn same;
  bool list;
};

// The exact kind of shape, NULL for a kind not listed.
const CUndoStack::Kind* CUndoStack::KindOf(const CShape& shape) {
  static const Kind kinds[] = {
      {typeid(CmyRect), SameValues<CmyRect>, false},       {typeid(CShapeList), SameValues<CShapeList>, true},
      {typeid(CmyEllipse), SameValues<CmyEllipse>, false}, {typeid(CmyArc), SameValues<CmyArc>, false},
      {typeid(CmyText), SameValues<CmyText>, false},       {typeid(CmyLine), SameValues<CmyLine>, false},
      {typeid(CmySpline), SameValues<CmySpline>, false},   {typeid(CmyPolyline), SameValues<CmyPolyline>, false},
      {typeid(CDHole), SameValues<CDHole>, false},         {typeid(CHoleMacro), SameValues<CHoleMacro>, true},
      {typeid(CShape), SameValues<CShape>, false},
  };
  const std::type_info& type = typeid(shape);
  for (const Kind& k : kinds)
    if (k.type == type) return &k;
  return nullptr;
}

namespace {

// The shape's own attributes as a copy makes them; a list's without its members.
std::unique_ptr<CShape> CopyOwnAttributes(const CShape& shape) {
  const auto* list = dynamic_cast<const CShapeList*>(&shape);
  if (list == nullptr) return std::unique_ptr<CShape>(shape.Clone());
  if (typeid(*list) == typeid(CShapeList)) {
    // A fresh list's values that CopyFrom leaves alone are those a copy starts with.
    auto copy = std::make_unique<CShapeList>();
    copy->CopyFrom(static_cast<const CShape&>(shape));
    return copy;
  }
  // Other list kinds (the hole macro's few rings) are copied whole and emptied.
  std::unique_ptr<CShape> copy(shape.Clone());
  copy->DeleteChildren();
  return copy;
}

// The bytes a copy is counted as taking: the object (as large as a list at most) and its text.
size_t CopyBytes(const CShape& copy) {
  return sizeof(CShapeList) + copy.GetName().size() + copy.GetDescriptionRef().size();
}

// Brings the object's memory into the cache ahead of its comparison.
void PrefetchObject(const void* object, size_t bytes) {
  const char* p = static_cast<const char*>(object);
  for (size_t off = 0; off < bytes; off += 64) __builtin_prefetch(p + off, 0, 1);
}

// A member's node in a list's scratch range: the low bit set when the freeze holds a reference
// of its own to it (a new node), clear when it is the last tree's (alive through it).
constexpr uintptr_t kOwned = 1;

}  // namespace

// A frozen copy: a shape's own attributes (a leaf: kind and shape), or a list (attrs and its
// members). It never changes once made and is freed with its last reference. Kept to 24 bytes,
// as the history holds one for every shape of the design.
struct CUndoStack::Frozen {
  // A run of a list's members, [kRun * i, kRun * (i + 1)) for the i-th, counted by the lists
  // that hold it: a list that changed in a few places shares the others with its last node.
  struct Run {
    static constexpr size_t kRun = 64;
    uint32_t refs;
    uint32_t count;
    Frozen** Members() { return reinterpret_cast<Frozen**>(this + 1); }
    size_t Bytes() const { return sizeof(Run) + count * sizeof(Frozen*); }
  };

  uint32_t refs : 31 = 1;
  uint32_t list : 1 = 0;
  uint32_t count = 0;  // a list's members
  union {
    const Kind* kind;  // a leaf's copy's kind; NULL: never reused
    Frozen* attrs;     // a list's own attributes (a leaf)
  };
  union {
    const CShape* shape;  // a leaf's copy, owned
    Run** runs;           // a list's runs of members, each counted (NULL when it has none)
  };

  size_t RunCount() const { return (count + Run::kRun - 1) / Run::kRun; }
  // The member i of a list.
  Frozen* Member(size_t i) const { return runs[i / Run::kRun]->Members()[i % Run::kRun]; }
  // The bytes the node is counted as taking while it lives: the node, its copy and its text,
  // or its runs' places (the runs are counted on their own).
  size_t Bytes() const { return sizeof(Frozen) + (list ? RunCount() * sizeof(Run*) : CopyBytes(*shape)); }
};

CUndoStack::Frozen* CUndoStack::Ref(Frozen* frozen) {
  ++frozen->refs;
  return frozen;
}

void CUndoStack::Release(Frozen* frozen) {
  if (frozen == nullptr || --frozen->refs > 0) return;
  m_bytes -= frozen->Bytes();
  if (frozen->list) {
    Release(frozen->attrs);
    const size_t runs = frozen->RunCount();
    for (size_t r = 0; r < runs; ++r) {
      Frozen::Run* run = frozen->runs[r];
      if (--run->refs > 0) continue;
      m_bytes -= run->Bytes();
      Frozen* const* members = run->Members();
      for (size_t i = 0; i < run->count; ++i) {
        if (i + 8 < run->count) __builtin_prefetch(members[i + 8], 1);
        Release(members[i]);
      }
      ::operator delete(run);
    }
    delete[] frozen->runs;
  } else {
    delete frozen->shape;
  }
  delete frozen;
}

CUndoStack::Frozen* CUndoStack::NewCopy(const CShape& shape) {
  static_assert(sizeof(void*) != 8 || sizeof(Frozen) == 24);
  std::unique_ptr<CShape> copy = CopyOwnAttributes(shape);
  auto* frozen = new Frozen;
  frozen->kind = KindOf(*copy);
  frozen->shape = copy.release();
  m_bytes += frozen->Bytes();
  return frozen;
}

CUndoStack::Frozen* CUndoStack::NewList(Frozen* attrs, bool attrsOwned, size_t first, const Frozen* last) {
  using Run = Frozen::Run;
  const size_t count = m_scratch.size() - first;
  const size_t runCount = (count + Run::kRun - 1) / Run::kRun;
  const size_t lastRuns = last != nullptr ? last->RunCount() : 0;
  // A run equal to the last node's at its place is shared (the scratch holds a new node with its
  // mark, so such a run holds only nodes of the last tree); the others are made, all before a
  // reference is taken, so a failed allocation frees only what was made here.
  auto runs = std::make_unique<Run*[]>(runCount);
  std::vector<bool> shared(runCount);
  auto freeMade = [&] {
    for (size_t r = 0; r < runCount; ++r)
      if (!shared[r] && runs[r] != nullptr) ::operator delete(runs[r]);
  };
  Frozen* frozen = nullptr;
  try {
    for (size_t r = 0; r < runCount; ++r) {
      const size_t begin = first + r * Run::kRun;
      const auto n = static_cast<uint32_t>(std::min(Run::kRun, m_scratch.size() - begin));
      if (r < lastRuns) {
        Run* old = last->runs[r];
        if (old->count == n && std::equal(old->Members(), old->Members() + n, m_scratch.begin() + begin)) {
          runs[r] = old;
          shared[r] = true;
          continue;
        }
      }
      runs[r] = ::new (::operator new(sizeof(Run) + n * sizeof(Frozen*))) Run{1, n};
    }
    frozen = new Frozen;
  } catch (...) {
    freeMade();
    throw;
  }
  // Nothing below can throw: the references are taken as the nodes take the pointers.
  frozen->list = 1;
  frozen->count = static_cast<uint32_t>(count);
  frozen->runs = runCount > 0 ? runs.release() : nullptr;
  for (size_t r = 0; r < runCount; ++r) {
    Run* run = frozen->runs[r];
    if (shared[r]) {
      ++run->refs;
      continue;
    }
    const size_t begin = first + r * Run::kRun;
    for (size_t i = 0; i < run->count; ++i) {
      if (i + 8 < run->count)
        __builtin_prefetch(
            reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(m_scratch[begin + i + 8]) & ~kOwned), 1);
      const auto bits = reinterpret_cast<uintptr_t>(m_scratch[begin + i]);
      auto* member = reinterpret_cast<Frozen*>(bits & ~kOwned);
      run->Members()[i] = (bits & kOwned) != 0 ? member : Ref(member);
    }
    m_bytes += run->Bytes();
  }
  frozen->attrs = attrsOwned ? attrs : Ref(attrs);
  m_bytes += frozen->Bytes();
  return frozen;
}

const CUndoStack::Slot* CUndoStack::LastMatch(const CShape& shape) const {
  const uint32_t slot = shape.m_undoSlot;
  if (slot == 0 || slot > m_slots.size()) return nullptr;
  const Slot& s = m_slots[slot - 1];
  return s.shape == &shape ? &s : nullptr;
}

void CUndoStack::Match(const CShape& shape, Frozen* frozen, const Slot* kept) {
  // Made in place: a slot built aside and copied in is read back before its stores land.
  if (kept != nullptr) {
    m_nextSlots.emplace_back(&shape, frozen, kept->copy, kept->kind);
  } else {
    const Frozen& own = frozen->list ? *frozen->attrs : *frozen;
    m_nextSlots.emplace_back(&shape, frozen, own.shape, own.kind);
  }
  // Mostly the slot it had: the shape's memory is then left clean.
  const auto slot = static_cast<uint32_t>(m_nextSlots.size());
  if (shape.m_undoSlot != slot) shape.m_undoSlot = slot;
}

void CUndoStack::PrefetchAhead() const {
  // The shapes are mostly walked in the order they were matched last time: the one some steps
  // ahead is fetched while this one is compared, so their memory comes in parallel.
  constexpr size_t kAhead = 12;
  const size_t next = m_nextSlots.size() + kAhead;
  if (next >= m_slots.size()) return;
  const Slot& s = m_slots[next];
  PrefetchObject(s.shape, sizeof(CShape));
  PrefetchObject(s.copy, sizeof(CShape));
}

CUndoStack::Frozen* CUndoStack::Freeze(const CShape& shape, bool& owned) {
  PrefetchAhead();
  // Mostly the shape holds the place it had last time, found without waiting for its memory.
  // A slot that names its address is the shape's own, or that of a shape freed since whose
  // memory it took: its copy is then reused only if the kind and every value are the same, as
  // for any shape, so either way the copy is exact.
  const size_t at = m_nextSlots.size();
  const Slot* last = at < m_slots.size() && m_slots[at].shape == &shape ? &m_slots[at] : LastMatch(shape);
  // The last copy is reused only when it is of the shape's own kind and a kind that is reused
  // at all: then its kind says whether the shape is a list.
  const Kind* kind = last != nullptr ? last->kind : nullptr;
  const bool kindKept = kind != nullptr && kind->type == typeid(shape);
  const bool lastIsList = kindKept && kind->list;
  const auto* list = kindKept ? (lastIsList ? static_cast<const CShapeList*>(&shape) : nullptr)
                              : dynamic_cast<const CShapeList*>(&shape);
  Frozen* frozen = nullptr;
  owned = false;
  bool ownKept = false;
  if (list == nullptr) {
    if (kindKept && kind->same(shape, *last->copy)) {
      frozen = last->frozen;
      ownKept = true;
    } else {
      frozen = NewCopy(shape);
      owned = true;
    }
  } else {
    Frozen* lastList = lastIsList ? last->frozen : nullptr;
    Frozen* attrs = nullptr;
    bool attrsOwned = false;
    if (lastList != nullptr && kind->same(shape, *last->copy)) {
      attrs = lastList->attrs;
      ownKept = true;
    } else {
      attrs = NewCopy(shape);
      attrsOwned = true;
    }
    // The members' nodes go on the shared scratch stack above whatever the lists around this
    // one have put there, and come off again before it returns.
    const size_t first = m_scratch.size();
    bool anyOwned = attrsOwned;
    try {
      for (const CShape* c = list->GetHead(); c != nullptr; c = c->NextSibling()) {
        // The place is taken first, so a member's new node is never without one to free it from.
        m_scratch.push_back(nullptr);
        bool memberOwned = false;
        Frozen* member = Freeze(*c, memberOwned);
        m_scratch[m_scratch.size() - 1] =
            reinterpret_cast<Frozen*>(reinterpret_cast<uintptr_t>(member) | uintptr_t{memberOwned});
        anyOwned |= memberOwned;
      }
      const size_t count = m_scratch.size() - first;
      // Without a new node below it and with the same members in the same order, the last node
      // stands for the list whole.
      bool same = lastList != nullptr && !anyOwned && count == lastList->count;
      for (size_t i = 0; same && i < count; ++i) same = lastList->Member(i) == m_scratch[first + i];
      if (same) {
        frozen = lastList;
      } else {
        frozen = NewList(attrs, attrsOwned, first, lastList);
        owned = true;
      }
    } catch (...) {
      if (attrsOwned) Release(attrs);
      for (size_t i = first; i < m_scratch.size(); ++i) {
        const auto bits = reinterpret_cast<uintptr_t>(m_scratch[i]);
        if ((bits & kOwned) != 0) Release(reinterpret_cast<Frozen*>(bits & ~kOwned));
      }
      m_scratch.resize(first);
      throw;
    }
    m_scratch.resize(first);
  }
  // The last slot's copy still holds when the shape's own attributes were reused.
  Match(shape, frozen, ownKept ? last : nullptr);
  return frozen;
}

CShape* CUndoStack::Thaw(const Frozen& frozen) {
  if (!frozen.list) {
    CShape* copy = frozen.shape->Clone();
    Match(*copy, const_cast<Frozen*>(&frozen), nullptr);
    return copy;
  }
  std::unique_ptr<CShape> copy(frozen.attrs->shape->Clone());
  auto* list = static_cast<CShapeList*>(copy.get());
  for (size_t r = 0; r < frozen.RunCount(); ++r) {
    Frozen::Run& run = *frozen.runs[r];
    for (size_t i = 0; i < run.count; ++i) CShapeArena::AppendMember(*list, Thaw(*run.Members()[i]));
  }
  Match(*list, const_cast<Frozen*>(&frozen), nullptr);
  return copy.release();
}

void CUndoStack::SetSlotsRoot(Frozen* root) {
  m_slots.swap(m_nextSlots);
  // The slots are held for as long as the design: kept near their count, not at the last
  // doubling of a walk that had no count to start from.
  if (m_slots.capacity() - m_slots.size() > m_slots.size() / 8 + 64) m_slots.shrink_to_fit();
  m_nextSlots.clear();
  m_nextSlots.reserve(m_slots.size() + m_slots.size() / 16 + 16);
  Release(m_slotsRoot);
  m_slotsRoot = root;
}

void CUndoStack::DropBeyondMemoryLimit() {
  // The newest two stay whatever they take, so the last edit can always be undone; the cursor
  // is 0 after a push. What the newer ones share stays counted until the last holder goes.
  while (m_snapshots.size() > 2 && m_bytes > m_memoryLimit) Drop(m_snapshots.size() - 1, m_snapshots.size());
}

void CUndoStack::Drop(size_t first, size_t last) {
  for (size_t i = first; i < last; ++i) Release(m_snapshots[i]);
  m_snapshots.erase(m_snapshots.begin() + static_cast<std::ptrdiff_t>(first),
                    m_snapshots.begin() + static_cast<std::ptrdiff_t>(last));
}

void CUndoStack::PushFrozen(Frozen* root) {
  if (m_cursor > 0) {
    // Indices 0..cursor: the states that could have been redone and the one shown now, whose
    // fresh snapshot is root.
    Drop(0, static_cast<size_t>(m_cursor) + 1);
    m_cursor = 0;
  }
  if (GetSize() >= m_limit) Drop(static_cast<size_t>(m_limit) - 1, m_snapshots.size());
  m_snapshots.insert(m_snapshots.begin(), root);
  DropBeyondMemoryLimit();
  m_dirty = 1;
}

void CUndoStack::Push(std::unique_ptr<CShapeList> snapshot) {
  // The list goes with this call, so no shape of it may stay matched.
  m_nextSlots.clear();
  bool owned = false;
  Frozen* root = Freeze(*snapshot, owned);
  if (!owned) Ref(root);
  m_nextSlots.clear();
  snapshot.reset();
  PushFrozen(root);
}

void CUndoStack::PushCopyOf(const CShapeList& design) {
  // Frozen before anything is dropped, so the copies of the state shown are still there to share.
  m_nextSlots.clear();
  bool owned = false;
  Frozen* root = Freeze(design, owned);
  if (!owned) Ref(root);
  SetSlotsRoot(Ref(root));
  PushFrozen(root);
}

BOOL CUndoStack::CanUndo() const { return m_cursor < GetSize() - 1; }

BOOL CUndoStack::CanRedo() const { return 0 < m_cursor && m_cursor < GetSize(); }

BOOL CUndoStack::StepBack(const CShapeList*& out) {
  if (!CanUndo()) return FALSE;
  m_dirty = 0;
  ++m_cursor;
  out = static_cast<const CShapeList*>(m_snapshots[static_cast<size_t>(m_cursor)]->attrs->shape);
  return TRUE;
}

BOOL CUndoStack::StepForward(const CShapeList*& out) {
  if (!CanRedo()) return FALSE;
  --m_cursor;
  out = static_cast<const CShapeList*>(m_snapshots[static_cast<size_t>(m_cursor)]->attrs->shape);
  return TRUE;
}

std::unique_ptr<CShapeList> CUndoStack::CopyShown() {
  if (m_snapshots.empty()) return nullptr;
  Frozen* root = m_snapshots[static_cast<size_t>(m_cursor)];
  m_nextSlots.clear();
  std::unique_ptr<CShapeList> design(static_cast<CShapeList*>(Thaw(*root)));
  SetSlotsRoot(Ref(root));
  return design;
}

void CUndoStack::Clear() {
  Drop(0, m_snapshots.size());
  m_nextSlots.clear();
  SetSlotsRoot(nullptr);
  m_slots.clear();
  m_cursor = 0;
  m_dirty = 0;
}
