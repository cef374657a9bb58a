// The list record: the list's own shape record followed by its children, each created by its
// type tag through the registry.
#include <memory>
#include <typeinfo>
#include <utility>

#include "core/shape_arena.h"
#include "core/shape_list.h"
#include "platform/type_registry.h"

namespace {

constexpr int32_t kListRecordVersion = 1;

// Smallest record a child can have: its tag, version and the 382 bytes of a shape record with
// two empty strings. A count the rest of the input cannot hold is a file cut short.
constexpr size_t kMinChildRecordBytes = 4 + 4 + 380 + 2;

// Nesting level of the lists being read; records are outside input and could nest without end.
int g_loadNesting = 0;

class NestingGuard {
 public:
  explicit NestingGuard(const CArchive& ar) {
    if (g_loadNesting >= kMaxGroupNesting) ar.ThrowBadFormat();
    ++g_loadNesting;
  }
  ~NestingGuard() { --g_loadNesting; }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;
};

}  // namespace

const CRuntimeClass* CShapeList::GetRuntimeClass() const { return RuntimeClassOf<CShapeList>(); }

std::string CShapeList::GetClassName() const { return kClassName; }

CShape* CShapeList::Clone() const { return new CShapeList(*this); }

CShape* CShapeList::CloneIn(CShapeArena& arena) const {
  // A derived list without its own placement would be sliced.
  if (typeid(*this) != typeid(CShapeList)) return arena.Adopt(std::unique_ptr<CShape>(Clone()));
  return CloneMembersIn(arena.PlaceEmptyList(*this), arena);
}

CShapeList* CShapeList::CloneMembersIn(CShapeList* copy, CShapeArena& arena) const {
  for (const CShape* c = m_head; c != nullptr; c = c->m_next) {
    CShape* member = c->CloneIn(arena);
    // As in the copy constructor: members keep their group-relative values.
    member->m_parent = copy;
    copy->LinkAtEnd(member);
  }
  return copy;
}

int CShapeList::GetType() const { return kType; }

BOOL CShapeList::IsGroup() const { return TRUE; }

void CShapeList::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // The count is stored once the children are, counted on the way: a walk of its own over a
    // large design would fetch every child once more.
    ar << static_cast<int32_t>(GetType()) << kListRecordVersion;
    const size_t countAt = ar.StoredSize();
    ar << int32_t{0};
    SerializeShapeRecord(ar);
    int32_t count = 0;
    for (CShape* c = m_head; c != nullptr; c = c->m_next) {
      c->Serialize(ar);
      ++count;
    }
    ar.RewriteInt32(countAt, count);
    return;
  }

  NestingGuard guard(ar);
  int32_t version = 0;
  int32_t count = 0;
  ar >> version >> count;  // the version is stored as 1 and never compared
  SerializeShapeRecord(ar);
  ar.CheckCount(count, kMinChildRecordBytes);

  const TypeRegistry<CShape>& registry = TypeRegistry<CShape>::Instance();
  for (int32_t i = 0; i < count; ++i) {
    const int32_t tag = ar.ReadInt32();
    // Records carry no length, so an unknown one cannot be skipped: the whole read fails.
    std::unique_ptr<CShape> child = registry.Create(tag);
    if (!child) ar.ThrowBadFormat();
    child->Serialize(ar);
    // AddTail with flags 0. The list has no parent while it is read, so no geometry is
    // converted: members keep their stored values.
    AddTail(std::move(child), 0);
  }
  SaveState();
}
