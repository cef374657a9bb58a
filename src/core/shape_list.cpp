// The list as a container: ownership, the sibling chain, adding, inserting and removing,
// iteration, search, counts, bounds, closed chains, copying, and the overrides of the shape
// operations that must reach the children.
#include "core/shape_list.h"

#include <cmath>
#include <vector>

namespace {

// Upper case of a cp1252 byte as the system's ANSI upper-casing does it.
unsigned char UpperCp1252(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
  switch (c) {
    case 0x9A:
      return 0x8A;
    case 0x9C:
      return 0x8C;
    case 0x9E:
      return 0x8E;
    case 0xFF:
      return 0x9F;
    default:
      return c;
  }
}

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (UpperCp1252(static_cast<unsigned char>(a[i])) != UpperCp1252(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// Two path ends meet when they are less than one internal unit apart on both axes.
bool Meet(const CDPoint& a, const CDPoint& b) { return std::fabs(a.x - b.x) < 1 && std::fabs(a.y - b.y) < 1; }

}  // namespace

CShapeList::CShapeList() : m_head(nullptr), m_cursor(nullptr) {
  m_mode |= MODE_USE_TOOL_DIAMETER;
  m_name = "List";
  m_treeFlags = 0;
  m_paramA = 0;
  m_paramB = 0;
}

CShapeList::CShapeList(const CShapeList& other, NoMembers) : CShape(other), m_head(nullptr), m_cursor(nullptr) {}

CShapeList::CShapeList(const CShapeList& other) : CShapeList(other, NoMembers{}) { CopyChildrenOf(other); }

CShapeList::~CShapeList() {
  DeleteChildren();
  // Another list made at this address is not this one.
  NoteNamesChanged();
}

CShapeList& CShapeList::CopyFrom(const CShapeList& other) {
  if (&other == this) return *this;
  CShape::CopyFrom(other);
  // Children this list held before are replaced, not leaked.
  DeleteChildren();
  CopyChildrenOf(other);
  return *this;
}

void CShapeList::CopyChildrenOf(const CShapeList& other) {
  for (const CShape* c = other.m_head; c != nullptr; c = c->m_next) {
    CShape* copy = c->Clone();
    // The parent is set before appending so no geometry is converted: members keep their
    // group-relative values.
    copy->m_parent = this;
    LinkAtEnd(copy);
  }
}

// ---- Chain --------------------------------------------------------------------------------------

void CShapeList::ForgetChild(CShape* child) {
  ChainChanged();
  ForgetPickBounds();
  NoteNamesChanged();
  if (m_head == child) m_head = child->m_next;
  if (m_tail == child) m_tail = child->m_prev;
  // Step the iteration back so that GetNext goes on with the child that followed.
  if (m_cursor == child) m_cursor = child->m_prev;
}

void CShapeList::UnlinkChild(CShape* child) {
  ForgetChild(child);
  if (child->m_prev != nullptr) child->m_prev->m_next = child->m_next;
  if (child->m_next != nullptr) child->m_next->m_prev = child->m_prev;
  child->m_next = nullptr;
  child->m_prev = nullptr;
  child->m_owner = nullptr;
}

void CShapeList::LinkAtEnd(CShape* shape) {
  CShape* tail = GetTail();
  shape->m_next = nullptr;
  shape->m_prev = tail;
  if (tail != nullptr) {
    tail->m_next = shape;
  } else {
    m_head = shape;
  }
  shape->m_owner = this;
  m_tail = shape;
  ChainChanged();
  ForgetPickBounds();
  NoteNamesChanged();
}

int CShapeList::AddTail(CShape* shape, int flags) {
  if (shape == nullptr) return 1;
  if ((flags & ADD_UNIQUE_NAME) != 0 && FindByName(shape->GetDisplayName()) != nullptr) return 2;
  LinkAtEnd(shape);
  if ((flags & ADD_NO_PARENT) != 0) {
    shape->SetParent(nullptr);
    return 0;
  }
  if ((flags & ADD_PATH_NAME) != 0) {
    std::string name = shape->GetDisplayName();
    for (const CShapeList* l = this; l != nullptr; l = l->m_parent) name += ":" + l->GetDisplayName();
    shape->SetName(name);
  }
  shape->SetParent(this);
  return 0;
}

int CShapeList::AddTail(std::unique_ptr<CShape>&& shape, int flags) {
  const int result = AddTail(shape.get(), flags);
  if (result == 0) static_cast<void>(shape.release());  // the list owns it now
  return result;
}

int CShapeList::InsertBefore(int pickName, CShape* shape) {
  CShape* ref = FindById(pickName);
  // The list itself (or any shape outside a list) has no chain to be linked into.
  if (ref == nullptr || shape == nullptr || ref == this || ref->m_owner == nullptr) return 0;
  // The new shape belongs to the reference's list; its geometry is left as the caller made it.
  ref->m_owner->ChainChanged();
  shape->m_parent = ref->m_parent;
  shape->m_owner = ref->m_owner;
  shape->m_prev = ref->m_prev;
  shape->m_next = ref;
  if (ref->m_prev != nullptr) {
    ref->m_prev->m_next = shape;
  } else {
    ref->m_owner->m_head = shape;
  }
  ref->m_prev = shape;
  ref->m_owner->ForgetPickBounds();
  NoteNamesChanged();
  RecalcBounds();
  return 1;
}

int CShapeList::InsertAfter(int pickName, CShape* shape) {
  CShape* ref = FindById(pickName);
  if (ref == nullptr || shape == nullptr || ref == this || ref->m_owner == nullptr) return 0;
  ref->m_owner->ChainChanged();
  shape->m_parent = ref->m_parent;
  shape->m_owner = ref->m_owner;
  shape->m_prev = ref;
  shape->m_next = ref->m_next;
  if (ref->m_next != nullptr) {
    ref->m_next->m_prev = shape;
  } else {
    ref->m_owner->NoteTail(shape);
  }
  ref->m_next = shape;
  ref->m_owner->ForgetPickBounds();
  NoteNamesChanged();
  RecalcBounds();
  return 1;
}

int CShapeList::RemoveChild(CShape* child) {
  if (child == nullptr) return 0;
  if (child->m_owner != this) {
    // Not known as ours: only a walk of the chain can tell.
    CShape* c = m_head;
    while (c != nullptr && c != child) c = c->m_next;
    if (c == nullptr) return 0;
  }
  UnlinkChild(child);
  child->DeleteChildren();
  delete child;
  RecalcBounds();
  return 1;
}

void CShapeList::DeleteChildren() {
  ForgetPickBounds();
  NoteNamesChanged();
  CShape* c = m_head;
  m_head = nullptr;
  m_tail = nullptr;
  m_cursor = nullptr;
  ChainChanged();
  while (c != nullptr) {
    CShape* next = c->m_next;
    // A large design's shapes are cold when it is released: the next shape's lines are fetched
    // while this one is destroyed, rather than one miss after another.
    if (next != nullptr) {
      const char* bytes = reinterpret_cast<const char*>(next);
      for (size_t at = 0; at < sizeof(CShape); at += 64) __builtin_prefetch(bytes + at);
    }
    // The shape leaves no chain behind: its destructor then does not unlink it.
    c->m_owner = nullptr;
    delete c;
    c = next;
  }
}

void CShapeList::DeleteSelf() {
  DeleteChildren();
  CShape::DeleteSelf();
}

void CShapeList::Unlink() { CShape::Unlink(); }

void CShapeList::ReverseChain() {
  ChainChanged();
  NoteNamesChanged();
  m_tail = m_head;
  CShape* c = m_head;
  CShape* last = nullptr;
  while (c != nullptr) {
    CShape* next = c->m_next;
    c->m_next = c->m_prev;
    c->m_prev = next;
    last = c;
    c = next;
  }
  m_head = last;
}

// ---- Iteration ----------------------------------------------------------------------------------

CShape* CShapeList::GetFirst() {
  m_cursor = m_head;
  return m_head;
}

CShape* CShapeList::GetNext() {
  CShape* next = m_cursor == nullptr ? m_head : m_cursor->m_next;
  if (next != nullptr) m_cursor = next;
  return next;
}

CShape* CShapeList::GetPrev() {
  if (m_cursor == nullptr) return nullptr;
  CShape* prev = m_cursor->m_prev;
  if (prev != nullptr) m_cursor = prev;
  return prev;
}

CShape* CShapeList::GetAt(int n) {
  if (n < 0) return nullptr;
  CShape* c = m_head;
  for (int i = 0; c != nullptr && i < n; ++i) c = c->m_next;
  if (c != nullptr) m_cursor = c;
  return c;
}

CShape* CShapeList::GetTail() const {
  if (m_tail != nullptr && m_tail->m_owner == this && m_tail->m_next == nullptr) return m_tail;
  CShape* c = m_head;
  if (c == nullptr) return nullptr;
  while (c->m_next != nullptr) c = c->m_next;
  m_tail = c;
  return c;
}

// ---- Counts and search --------------------------------------------------------------------------

int CShapeList::GetChildCount() const {
  int n = 0;
  for (const CShape* c = m_head; c != nullptr; c = c->m_next) ++n;
  return n;
}

int CShapeList::CountLeaves() const {
  int n = 0;
  for (const CShape* c = m_head; c != nullptr; c = c->m_next) n += c->CountLeaves();
  return n;
}

int CShapeList::CountSelected() const {
  int n = 0;
  // The kept selection holds every child with a selection bit; the count asks for the marks.
  if (const std::vector<CShape*>* kept = KeptSelection()) {
    for (const CShape* c : *kept)
      if (c->GetSelectionState() != 0) ++n;
    return n;
  }
  for (const CShape* c = m_head; c != nullptr; c = c->m_next)
    if (c->GetSelectionState() != 0) ++n;
  return n;
}

int CShapeList::CountSelectedGroups() const {
  int n = 0;
  for (const CShape* c = m_head; c != nullptr; c = c->m_next)
    if (c->GetSelectionState() != 0 && c->IsGroup()) ++n;
  return n;
}

CShape* CShapeList::FindById(int id) {
  if (id == m_pickName) return this;
  if (CShape* kept = FindByKeptName(id)) return kept;
  for (CShape* c = m_head; c != nullptr; c = c->m_next) {
    if (CShape* found = c->FindById(id)) return found;
  }
  return nullptr;
}

CShape* CShapeList::FindByName(const std::string& name) {
  const std::string wanted = name;
  if (EqualIgnoringCase(GetDisplayName(), wanted)) return this;
  for (CShape* c = m_head; c != nullptr; c = c->m_next)
    if (EqualIgnoringCase(c->GetDisplayName(), wanted)) return c;
  return nullptr;
}

CShapeList* CShapeList::GetRootOrSelf() {
  CShapeList* root = GetRoot();
  return root != nullptr ? root : this;
}

CShape* CShapeList::GetPrimarySelected() const {
  CShape* secondary = nullptr;
  for (CShape* c = m_head; c != nullptr; c = c->m_next) {
    const int state = c->GetSelectionState();
    if (state == 1) return c;
    if (state == 2) secondary = c;
  }
  return secondary;
}

CDRect CShapeList::GetSelectionRect() {
  CDRect r;
  bool any = false;
  for (CShape* c = m_head; c != nullptr; c = c->m_next) {
    if (c->GetSelectionState() == 0) continue;
    const CDRect b = c->GetBoundRect(0);
    if (any) {
      r.Union(b);
    } else {
      r = b;
      any = true;
    }
  }
  return r;
}

// ---- Closed chains ------------------------------------------------------------------------------

BOOL CShapeList::IsClosedChain() const {
  if (m_head == nullptr || m_parent == nullptr) return FALSE;
  const bool mirrored = GetTotalSignX() * GetTotalSignY() == -1;
  for (const CShape* c = m_head; c != nullptr; c = c->m_next) {
    if (!c->IsOpenPath()) return FALSE;
    if (c->m_next == nullptr) break;
    const CDPoint end = mirrored ? c->GetStartPoint() : c->GetEndPoint();
    const CDPoint start = mirrored ? c->m_next->GetEndPoint() : c->m_next->GetStartPoint();
    if (!Meet(end, start)) return FALSE;
  }
  return TRUE;
}

BOOL CShapeList::IsClosedLoop() const {
  if (!IsClosedChain()) return FALSE;
  const bool mirrored = GetTotalSignX() * GetTotalSignY() == -1;
  const CShape* last = GetTail();
  const CDPoint end = mirrored ? last->GetStartPoint() : last->GetEndPoint();
  const CDPoint start = mirrored ? m_head->GetEndPoint() : m_head->GetStartPoint();
  return Meet(end, start) ? TRUE : FALSE;
}

int CShapeList::GetOutline(CArray<CDPoint>& out, BOOL world, double unused) const {
  out.clear();
  if (!IsClosedChain()) return 0;
  CArray<CDPoint> part;
  for (const CShape* c = m_head; c != nullptr; c = c->m_next) {
    part.clear();
    c->GetOutline(part, world, unused);
    // Every child but the last ends on the next child's first point.
    if (c->m_next != nullptr && !part.empty()) part.pop_back();
    out.insert(out.end(), part.begin(), part.end());
  }
  return static_cast<int>(out.size());
}

int CShapeList::GetToolPath(CArray<CDPoint>& out, double, const CArray<CDPoint>& outline, double, int) {
  if (outline.empty()) return 0;
  out = outline;
  return static_cast<int>(out.size());
}

BOOL CShapeList::IsThruHole() const {
  if (!IsClosedLoop()) return FALSE;
  for (const CShape* c = m_head; c != nullptr; c = c->m_next)
    if (!c->IsThruHole()) return FALSE;
  return TRUE;
}

// ---- Overrides ----------------------------------------------------------------------------------

HTREEITEM CShapeList::AddToTree(CTreeCtrl* tree, HTREEITEM parent) {
  HTREEITEM item = CShape::AddToTree(tree, parent);
  if ((m_treeFlags & TREE_LEAF) == 0) {
    for (CShape* c = m_head; c != nullptr; c = c->m_next) c->AddToTree(tree, item);
  }
  return item;
}

int CShapeList::Select(BOOL select) {
  int changed = 0;
  for (CShape* c = m_head; c != nullptr; c = c->m_next) {
    const bool was = !c->IsUnselected();
    c->Select(select);
    if (was != !c->IsUnselected()) changed = 1;
  }
  // The list itself as a plain shape (CShape::Select would call back into Deselect here).
  if (select) {
    CShape::Select(TRUE);
  } else {
    CShape::Deselect();
  }
  return changed;
}

int CShapeList::Deselect() { return Select(FALSE); }

int CShapeList::ToggleSelect() {
  for (CShape* c = m_head; c != nullptr; c = c->m_next) {
    // A child group's own members are not touched.
    if (c->IsUnselected()) {
      c->CShape::Select(TRUE);
    } else {
      c->CShape::Deselect();
    }
  }
  const int before = GetSelectionState();
  if (before == 0) {
    CShape::Select(TRUE);
  } else {
    CShape::Deselect();
  }
  return before;
}

CDRect CShapeList::GetBoundRect(int flags) {
  if (flags == 0 && m_boundRectRevision == GetDrawRevision()) return m_boundRect;
  CDRect r;
  bool any = false;
  const WorldBoxOfList box(*this);
  for (CShape* c = m_head; c != nullptr; c = c->m_next) {
    const CDRect b = c->GetBoundRect(flags);
    if (any) {
      r.Union(b);
    } else {
      r = b;
      any = true;
    }
  }
  if (flags == 0) {
    m_boundRect = r;
    m_boundRectRevision = GetDrawRevision();
  }
  return r;
}

void CShapeList::AttachTo(CShapeList* list) {
  CShape::AttachTo(list);
  ForgetPickBounds();
}

void CShapeList::Detach() {
  CShape::Detach();
  ForgetPickBounds();
}

void CShapeList::ApplyChanges(const CShape& old, const CShape& edited, BOOL geometry) {
  CShape::ApplyChanges(old, edited, geometry);
  for (CShape* c = m_head; c != nullptr; c = c->m_next) c->ApplyChanges(old, edited, FALSE);
}

void CShapeList::InvalidateCache() {
  CShape::InvalidateCache();
  for (CShape* c = m_head; c != nullptr; c = c->m_next) c->InvalidateCache();
}

void CShapeList::FlipH(int unused) {
  CShape::FlipH(unused);
  ReverseOrder();
}

void CShapeList::FlipV(int unused) {
  CShape::FlipV(unused);
  ReverseOrder();
}

void CShapeList::ReverseOrder() {
  for (CShape* c = m_head; c != nullptr; c = c->m_next) c->ReverseOrder();
  ReverseChain();
}

void CShapeList::ReverseDirection() {
  for (CShape* c = m_head; c != nullptr; c = c->m_next) c->ReverseDirection();
  ReverseChain();
  // A closed chain's joined outline and tool path now run the other way.
  CShape::InvalidateCache();
}

void CShapeList::RecalcBounds() {
  // Moving the pin of a rotated or mirrored list moves its members in the world, and a nested
  // group holds its box as fractions of its parent: only a plain top-level list is refitted.
  const bool turned = m_angle != 0 || (m_mirror & (MIRROR_X | MIRROR_Y)) != 0;
  if (IsTopLevel() && !turned) {
    SetRectFromCDRect(GetRect());
  } else {
    InvalidateCache();
  }
}

int CShapeList::GetAllowedProtections() const { return 0xEF; }
