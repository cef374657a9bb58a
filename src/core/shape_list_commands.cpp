// The commands on the selected children of a list: selecting by rectangle, moving, copying,
// rotating, flipping, aligning, z-order, grouping, deleting and the drag preview. They look
// only at the direct children, never into groups.
//
// Commands that append children while they walk visit only the children that were there when
// they started: the walk runs over a snapshot of the chain, so appended shapes are never seen
// again and a child moved in the chain does not change which one comes next.
#include <GL/gl.h>

#include <memory>
#include <utility>
#include <vector>

#include "core/draw_flags.h"
#include "core/geometry.h"
#include "core/shape_list.h"
#include "core/units.h"

namespace {

// How many children ahead a walk over a child order asks for their links and state.
constexpr size_t kAhead = 16;

constexpr double kPasteOffsetX = 500;   // 5 mm right
constexpr double kPasteOffsetY = -500;  // 5 mm down

bool IsSelected(const CShape* s) { return !s->IsUnselected(); }

// The children as they are now, in chain order.
std::vector<CShape*> Children(const CShapeList& list) {
  std::vector<CShape*> out;
  for (CShape* c = list.GetHead(); c != nullptr; c = c->NextSibling()) out.push_back(c);
  return out;
}

std::vector<CShape*> SelectedChildren(const CShapeList& list) {
  std::vector<CShape*> out;
  for (CShape* c = list.GetHead(); c != nullptr; c = c->NextSibling())
    if (IsSelected(c)) out.push_back(c);
  return out;
}

// Asks the memory for every line of a shape that is about to be read whole (copied).
void PrefetchWhole(const CShape* s) {
  if (s == nullptr) return;
  const char* bytes = reinterpret_cast<const char*>(s);
  for (size_t at = 0; at < sizeof(CShape); at += 64) __builtin_prefetch(bytes + at);
}

// Calls fn on each selected child of the chain as it is when the walk starts, in chain order.
// fn may append to the list (the walk stops at the child that was last) and take the child it
// is given out, but must leave the other children already there in their places. One pass: the child after the one fn
// is at is fetched meanwhile, rather than gathering the selection first in a walk of its own over a design that does
// not stay in the caches.
template <class Fn>
void ForEachSelectedChildPresent(CShapeList& list, Fn fn) {
  CShape* const last = list.GetTail();
  for (CShape* c = list.GetHead(); c != nullptr;) {
    CShape* const next = c == last ? nullptr : c->NextSibling();
    PrefetchWhole(next);
    if (IsSelected(c)) fn(c);
    c = next;
  }
}

// Asks the memory for the parts of shapes[k] (past the end: nothing) that a walk reading and
// converting its geometry, links and marks touches, ahead of the walk reaching it.
void PrefetchShape(const std::vector<CShape*>& shapes, size_t k) {
  if (k >= shapes.size()) return;
  const CShape* s = shapes[k];
  __builtin_prefetch(s, 1);  // the kind and the caches
  __builtin_prefetch(&s->m_depth, 1);
  __builtin_prefetch(&s->m_state, 1);  // beside the links
  __builtin_prefetch(&s->m_mirror, 1);
  __builtin_prefetch(&s->m_width, 1);
  __builtin_prefetch(&s->m_paramB, 1);
  __builtin_prefetch(&s->m_lineWidth, 1);
  __builtin_prefetch(&s->m_pickName, 1);
}

}  // namespace

std::vector<CShape*> CShapeList::TakeChildOrder() {
  if (m_childOrder != nullptr) {
    std::vector<CShape*> order = std::move(*m_childOrder);
    m_childOrder.reset();
    return order;
  }
  return Children(*this);
}

void CShapeList::KeepChildOrder(std::vector<CShape*>&& order) {
  if (m_childOrder == nullptr) m_childOrder = std::make_unique<std::vector<CShape*>>();
  *m_childOrder = std::move(order);
}

namespace {

// Clears the selection nibble without handing the primary mark on: for a copy that is not in
// a chain yet, so that appending and selecting it follows the sibling rule.
void ClearSelectionBits(CShape& s) {
  s.m_state &= ~STATE_SELECTION_MASK;
  CShape::NoteNamesChanged();
}

}  // namespace

// ---- Selection -----------------------------------------------------------------------------

int CShapeList::SelectInRect(const CDRect& rect) {
  CDRect r = rect;
  r.Normalize();
  int n = 0;
  for (CShape* c : Children(*this)) {
    if (r.ContainsRect(c->GetBoundRect(0))) {
      c->Select(TRUE);
      ++n;
    }
  }
  return n;
}

// ---- Moving and copying --------------------------------------------------------------------

BOOL CShapeList::MoveSelected(double dx, double dy) {
  BOOL any = FALSE;
  for (CShape* c : SelectedChildren(*this)) {
    c->MoveBy(dx, dy);
    any = TRUE;
  }
  return any;
}

int CShapeList::DuplicateSelected(double dx, double dy) {
  ForEachSelectedChildPresent(*this, [&](CShape* c) {
    // Deselecting first passes the primary mark on, so exactly one copy ends up primary.
    c->Deselect();
    CShape* copy = c->Clone();
    copy->MoveBy(dx, dy);
    AddTail(copy, 0);
    copy->Select(TRUE);
  });
  return 1;
}

int CShapeList::DuplicateOffset() {
  int n = 0;
  ForEachSelectedChildPresent(*this, [&](CShape* c) {
    c->Deselect();
    CShape* copy = c->Clone();
    AddTail(copy, 0);
    copy->Select(TRUE);
    copy->MoveBy(kPasteOffsetX, kPasteOffsetY);
    ++n;
  });
  return n;
}

BOOL CShapeList::PasteChain(const CShape* first) {
  if (first == nullptr) return FALSE;
  // Along the sibling links: a list's own GetNext would answer its iteration instead.
  for (const CShape* s = first; s != nullptr; s = s->NextSibling()) AppendPasted(s->Clone());
  return TRUE;
}

void CShapeList::AppendPasted(CShape* shape) {
  AddTail(shape, 0);
  shape->Select(TRUE);
  shape->MoveBy(kPasteOffsetX, kPasteOffsetY);
}

int CShapeList::ArrayPlacement(int columns, double stepX, int rows, double stepY) {
  if (!((columns != 0 && stepX != 0) || (rows != 0 && stepY != 0))) return 0;
  int made = 0;
  for (CShape* s : SelectedChildren(*this)) {
    const CDPoint p = s->GetPinPoint();
    for (int i = 0; i < rows; ++i) {
      for (int j = 0; j < columns; ++j) {
        if (i == 0 && j == 0) continue;
        std::unique_ptr<CShape> copy(s->Clone());
        if (copy == nullptr) break;
        copy->MoveTo(p.x + j * stepX, p.y + i * stepY, 1);
        CShape* added = copy.get();
        if (AddTail(std::move(copy), 0) != 0) break;
        // The copy carries the source's mark; beside the still selected source it becomes
        // secondary.
        added->Select(TRUE);
        ++made;
      }
    }
  }
  return made;
}

int CShapeList::RotatedCopies(int count, double step, double total) {
  if (count < 2) return 1;
  if (step == 0 && total == 0) return 2;
  for (CShape* s : SelectedChildren(*this)) {
    const double a0 = s->GetAngle();
    for (int i = 1; i < count; ++i) {
      std::unique_ptr<CShape> copy(s->Clone());
      if (copy == nullptr) break;
      copy->SetAngle(step != 0 ? a0 + i * step : a0 + i * total / (count - 1));
      CShape* added = copy.get();
      if (AddTail(std::move(copy), 0) != 0) break;
      added->Select(TRUE);
    }
  }
  return 0;
}

// ---- Transforming --------------------------------------------------------------------------

void CShapeList::RotateSelected(double degrees) {
  for (CShape* c : SelectedChildren(*this)) c->RotateBy(degrees);
}

void CShapeList::FlipSelected(int axes, BOOL copies) {
  const bool h = (axes & 1) != 0;
  const bool v = (axes & 2) != 0;
  if (!copies) {
    for (CShape* c : SelectedChildren(*this)) {
      if (h) c->FlipH(0);
      if (v) c->FlipV(0);
    }
    return;
  }
  if (!h && !v) return;
  for (CShape* c : SelectedChildren(*this)) {
    CShape* copy = c->Clone();
    // The copy is selected only once it is in the chain: a shape selected without siblings
    // always becomes primary, which would leave one primary per copy.
    ClearSelectionBits(*copy);
    c->Deselect();
    if (h) copy->FlipH(0);
    if (v) copy->FlipV(0);
    AddTail(copy, 0);
    copy->Select(TRUE);
  }
}

void CShapeList::AlignSelected(int mode) {
  if (CountSelected() < 2) return;
  CShape* primary = GetPrimarySelected();
  if (primary == nullptr) return;
  const double px = primary->GetPinX();
  const double py = primary->GetPinY();
  for (CShape* c : SelectedChildren(*this)) {
    if (c == primary) continue;
    switch (mode) {
      case 1:
        c->MoveTo(px, c->GetPinY(), 1);
        break;
      case 2:
        c->MoveTo(c->GetPinX(), py, 1);
        break;
      case 3:
        c->MoveTo(px, py, 1);
        break;
      default:
        break;
    }
  }
}

void CShapeList::PinToCenterSelected() {
  for (CShape* c : SelectedChildren(*this)) c->PinToCenter();
}

void CShapeList::ReverseSelected() {
  for (CShape* c : SelectedChildren(*this)) c->ReverseDirection();
}

void CShapeList::ApplyChangesToSelected(CShape* primary, const CShape& edited) {
  if (primary == nullptr) return;
  // The primary is the base every other shape compares against, so it changes last.
  for (CShape* c : SelectedChildren(*this))
    if (c != primary) c->ApplyChanges(*primary, edited, TRUE);
  primary->ApplyChanges(*primary, edited, TRUE);
}

// ---- Z-order -------------------------------------------------------------------------------

// The z-order commands work on the child order the list kept from the last one, and keep the
// order they leave, so that a run of them never follows the chain's links.

void CShapeList::BringSelectedForward() {
  std::vector<CShape*> order = TakeChildOrder();
  bool free = true;
  // Walking from the front, each swap moves a selected child onto the place after it, which the
  // order follows, so order[k + 1] is always the child's next sibling.
  for (size_t k = order.size() < 2 ? 0 : order.size() - 1; k-- > 0;) {
    if (k >= kAhead) PrefetchLinks(order, k - kAhead);
    CShape* c = order[k];
    if (!IsSelected(c)) {
      free = true;
    } else if (free && !IsSelected(order[k + 1])) {
      c->SwapWithNext();
      std::swap(order[k], order[k + 1]);
      free = false;
    }
  }
  KeepChildOrder(std::move(order));
}

void CShapeList::SendSelectedBackward() {
  std::vector<CShape*> order = TakeChildOrder();
  bool free = true;
  for (size_t k = 1; k < order.size(); ++k) {
    PrefetchLinks(order, k + kAhead);
    CShape* c = order[k];
    if (!IsSelected(c)) {
      free = true;
    } else if (free && !IsSelected(order[k - 1])) {
      c->SwapWithPrev();
      std::swap(order[k - 1], order[k]);
      free = false;
    }
  }
  KeepChildOrder(std::move(order));
}

// Taking each selected child out and appending it again ends with the unselected children in
// their order and then the selected ones in theirs; the chain is relinked in that order at once.
void CShapeList::BringSelectedToFront() { MoveSelectedToEnd(true); }

// Likewise the unselected children taken out and appended: the selected ones end up first.
void CShapeList::SendSelectedToBack() { MoveSelectedToEnd(false); }

void CShapeList::MoveSelectedToEnd(bool front) {
  NoteNamesChanged();
  std::vector<CShape*> order = TakeChildOrder();
  // One look at each child: the ones that stay first are linked at once, while the walk is at
  // them, and moved up in order (never past the walk); the others are gathered to be linked
  // behind them.
  std::vector<CShape*> later;
  later.reserve(order.size());
  size_t placed = 0;
  CShape* prev = nullptr;
  const auto link = [&](CShape* c) {
    c->m_prev = prev;
    if (prev != nullptr) {
      prev->m_next = c;
    } else {
      m_head = c;
    }
    prev = c;
    order[placed++] = c;
  };
  for (size_t k = 0; k < order.size(); ++k) {
    PrefetchLinks(order, k + kAhead);
    CShape* c = order[k];
    if (IsSelected(c) != front) {
      link(c);
    } else {
      later.push_back(c);
    }
  }
  for (CShape* c : later) link(c);
  if (prev != nullptr) {
    prev->m_next = nullptr;
    NoteTail(prev);
  }
  KeepChildOrder(std::move(order));
}

// ---- Grouping and deleting -----------------------------------------------------------------

BOOL CShapeList::CanGroupSelected() const {
  const CShape* primary = GetPrimarySelected();
  if (primary == nullptr) return FALSE;
  return CountSelected() >= 2 || !primary->IsGroup();
}

void CShapeList::GroupSelected() {
  // The selection and the union of its bounds (as GetSelectionRect over it) in one walk.
  std::vector<CShape*> selected;
  CDRect bounds;
  ForEachSelectedChildPresent(*this, [&](CShape* c) {
    const CDRect b = c->GetBoundRect(0);
    if (selected.empty()) {
      bounds = b;
    } else {
      bounds.Union(b);
    }
    selected.push_back(c);
  });
  // An empty selection would make an empty group of zero size that any rubber band around
  // the origin picks up and that is saved with the design.
  if (m_head == nullptr || selected.empty()) return;
  if (selected.size() == 1 && selected.front()->IsGroup()) return;

  auto owned = std::make_unique<CShapeList>();
  CShapeList* group = owned.get();
  group->SetRectFromCDRect(bounds);
  group->SetParent(this);
  for (size_t k = 0; k < selected.size(); ++k) {
    PrefetchShape(selected, k + kAhead);
    CShape* c = selected[k];
    c->Unlink();
    // The geometry becomes relative to the group's box.
    group->AddTail(c, 0);
    c->m_pickName = -1;
    // Selecting the group selects its members in chain order. Each member after the first
    // finds the one before it selected, as it would with the group whole, so it is selected
    // while the walk is at it; the first one waits until it has a selected member after it.
    if (k != 0) c->Select(TRUE);
    NoteNamesChanged();
  }
  selected.front()->Select(TRUE);
  // The group itself, alone while it is not in the chain.
  group->CShape::Select(TRUE);
  AddTail(std::move(owned), 0);

  // A group that closes an outline is machined like its members.
  if (group->IsClosedChain()) {
    const CShape& first = *group->m_head;
    group->m_toolIndex = first.m_toolIndex;
    group->m_feedZ = first.m_feedZ;
    group->m_spindleSpeed = first.m_spindleSpeed;
    group->m_ncCommands = first.m_ncCommands;
    group->m_mode = first.m_mode;
    group->m_passes = first.m_passes;
    group->m_depth = first.m_depth;
    CShapeCold cold = group->Cold();
    cold.m_userDoubles[0] = first.Cold().m_userDoubles[0];
    group->m_lineColor = first.m_lineColor;
    group->m_fillColor = first.m_fillColor;
    group->m_fillAlpha = first.m_fillAlpha;
    group->m_lineAlpha = first.m_lineAlpha;
    cold.m_spare1 = first.Cold().m_spare1;
    group->m_protection = first.m_protection;
    group->m_state = first.m_state;
    NoteNamesChanged();
    group->m_options = first.m_options;
    cold.m_spare2 = first.Cold().m_spare2;
    group->SetCold(cold);
  }
}

void CShapeList::UngroupSelected() {
  bool primaryAssigned = false;
  ForEachSelectedChildPresent(*this, [&](CShape* c) {
    const bool wasPrimary = c->GetSelectionState() == 1;
    if (!c->IsGroup() || c->IsUngroupProtected()) {
      if (wasPrimary) primaryAssigned = true;
      return;
    }
    auto* group = static_cast<CShapeList*>(c);
    bool first = true;
    // Along the group's chain, each member's successor read before the member leaves it.
    for (CShape* m = group->m_head; m != nullptr;) {
      CShape* const nextMember = m->m_next;
      PrefetchWhole(nextMember);
      // Out of the group's chain first, so deleting the group leaves the member alone. It still
      // names the group as its parent, so appending converts its geometry to absolute values
      // through the group's box.
      m->Unlink();
      AddTail(m, 0);
      m->m_state &= ~STATE_SELECTION_MASK;
      NoteNamesChanged();
      if (first && wasPrimary && !primaryAssigned) {
        m->m_state |= STATE_PRIMARY;
        primaryAssigned = true;
      } else {
        m->m_state |= STATE_SECONDARY;
      }
      first = false;
      m->ApplyTransformOf(*group);
      m = nextMember;
    }
    group->Unlink();
    delete group;
  });
}

void CShapeList::DeleteSelected() {
  for (CShape* c : SelectedChildren(*this)) {
    c->DeleteChildren();
    c->DeleteSelf();
  }
  RecalcBounds();
}

// ---- Drawing while dragging ----------------------------------------------------------------

double CShapeList::DrawDragPreview(CDC* dc, double scale, int flags, int dx, int dy, double angleOffset,
                                   double angleStep, CArray<CTool>* tools) {
  double result = 0;
  glPushMatrix();
  if (m_parent != nullptr) {
    const double px = GetPinX();
    const double py = GetPinY();
    glTranslated(px, py, 0);
    glRotated(m_angle, 0, 0, 1);
    glTranslated(-px, -py, 0);
  }
  const bool markedOnly = (flags & DRAW_MARKED_ONLY) != 0;
  for (CShape* c = m_head; c != nullptr; c = c->m_next) {
    if (!IsSelected(c)) continue;
    if (markedOnly && !c->HasDragMark()) continue;
    const double px = c->GetPinX();
    const double py = c->GetPinY();
    const double ex = c->IsXProtected() ? 0 : dx;
    const double ey = c->IsYProtected() ? 0 : dy;
    glPushMatrix();
    glTranslated(px + ex, py + ey, 0);
    if (angleStep != 0 && !c->IsRotationProtected()) {
      const double angle = c->GetAngle();
      const double target = RoundToInt((angle + angleOffset) / angleStep) * angleStep;
      result = target;
      glRotated(target - angle, 0, 0, 1);
    }
    glTranslated(-px, -py, 0);
    c->Draw(dc, scale, flags | DRAW_NO_PICK_NAME, tools);
    c->DrawSelection(dc, scale, flags | SEL_FRAME_ONLY);
    glPopMatrix();
  }
  glPopMatrix();
  NormalizeAngle(result);
  return result;
}
