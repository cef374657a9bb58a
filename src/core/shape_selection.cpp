// The shape's bookkeeping beside its geometry: selection among its siblings, pick names, locks,
// its place in the sibling chain, the backups of its geometry, the take-over of edited
// attributes, its tree item, names and status text, and the plain attribute setters.
#include "core/shape.h"
#include "core/shape_list.h"

// ---- Selection -----------------------------------------------------------------------------

int CShape::GetSelectionState() const {
  if ((m_state & STATE_PRIMARY) != 0) return 1;
  if ((m_state & STATE_SECONDARY) != 0) return 2;
  return 0;
}

int CShape::Select(BOOL select) {
  if (!select) return Deselect();
  bool otherSelected = false;
  for (const CShape* s = m_prev; s != nullptr && !otherSelected; s = s->m_prev)
    otherSelected = !s->IsUnselected();
  for (const CShape* s = m_next; s != nullptr && !otherSelected; s = s->m_next)
    otherSelected = !s->IsUnselected();
  if (!otherSelected) {
    if ((m_state & STATE_PRIMARY) != 0) return 0;
    m_state = (m_state & ~STATE_SECONDARY) | STATE_PRIMARY;
    return 1;
  }
  if ((m_state & STATE_SECONDARY) != 0 && (m_state & STATE_PRIMARY) == 0) return 0;
  m_state = (m_state & ~STATE_PRIMARY) | STATE_SECONDARY;
  return 1;
}

int CShape::Deselect() {
  if (IsUnselected()) return 0;
  if ((m_state & STATE_PRIMARY) != 0) {
    CShape* heir = nullptr;
    for (CShape* s = m_next; s != nullptr && heir == nullptr; s = s->m_next)
      if (!s->IsUnselected()) heir = s;
    for (CShape* s = m_prev; s != nullptr && heir == nullptr; s = s->m_prev)
      if (!s->IsUnselected()) heir = s;
    if (heir != nullptr) heir->m_state |= STATE_PRIMARY;
  }
  m_state &= ~STATE_SELECTION_MASK;
  return 1;
}

int CShape::ToggleSelect() {
  const int before = GetSelectionState();
  Select(before == 0 ? TRUE : FALSE);
  return before;
}

int CShape::CountSelected() const { return IsUnselected() ? 0 : 1; }

CShape* CShape::FindById(int id) { return id == m_pickName ? this : nullptr; }

// ---- Links ---------------------------------------------------------------------------------

CShape* CShape::GetNext() { return m_next; }

CShape* CShape::GetPrev() { return m_prev; }

CShapeList* CShape::GetParent() const { return m_parent; }

void CShape::Unlink() {
  // The list's head and iteration must never keep pointing at a shape that left the chain.
  if (m_parent != nullptr) m_parent->ForgetChild(this);
  if (m_prev != nullptr) m_prev->m_next = m_next;
  if (m_next != nullptr) m_next->m_prev = m_prev;
  m_next = nullptr;
  m_prev = nullptr;
}

void CShape::DeleteSelf() {
  Unlink();
  delete this;
}

void CShape::DeleteChildren() {}

// ---- Protection ----------------------------------------------------------------------------

int CShape::GetAllowedProtections() const {
  return PROTECT_X | PROTECT_Y | PROTECT_WIDTH | PROTECT_HEIGHT | PROTECT_ROTATION |
         PROTECT_GROUP_RESIZE;
}

// ---- Backups and take-over -----------------------------------------------------------------

void CShape::SaveState() {
  m_savedWidth = m_width;
  m_savedHeight = m_height;
  m_savedAngle = m_angle;
  m_savedPinX = m_pinX;
  m_savedPinY = m_pinY;
  m_savedPinFracX = m_pinFracX;
  m_savedPinFracY = m_pinFracY;
  m_savedParamA = m_paramA;
  m_savedParamB = m_paramB;
  m_savedPoint1 = m_point1;
  m_savedPoint2 = m_point2;
  m_savedLineWidth = m_lineWidth;
}

void CShape::RestoreState() {
  m_width = m_savedWidth;
  m_height = m_savedHeight;
  m_angle = m_savedAngle;
  m_pinX = m_savedPinX;
  m_pinY = m_savedPinY;
  m_pinFracX = m_savedPinFracX;
  m_pinFracY = m_savedPinFracY;
  m_paramA = m_savedParamA;
  m_paramB = m_savedParamB;
  m_point1 = m_savedPoint1;
  m_point2 = m_savedPoint2;
  m_lineWidth = m_savedLineWidth;
}

void CShape::ApplyChanges(const CShape&, const CShape&, BOOL) { InvalidateCache(); }

// ---- Tree, names and texts -----------------------------------------------------------------

HTREEITEM CShape::AddToTree(CTreeCtrl* tree, HTREEITEM parent) {
  if (tree == nullptr) return nullptr;
  return tree->InsertItemSorted(GetDisplayName(), this, parent);
}

std::string CShape::GetDisplayName(int flag) const {
  const size_t colon = m_name.find(':');
  if ((flag & 1) != 0 || colon == std::string::npos) return m_name;
  return m_name.substr(0, colon);
}

int CShape::GetStatusText(std::string& out, int, int, int) const {
  out.clear();
  return 1;
}

// ---- Attributes ----------------------------------------------------------------------------

BOOL CShape::HasOption(int bits) const { return (m_options & bits) != 0 ? TRUE : FALSE; }

int CShape::SetOption(int bits, BOOL on) {
  const int old = m_options;
  m_options = on ? (m_options | bits) : (m_options & ~bits);
  if (m_options != old) InvalidateCache();
  return old;
}

void CShape::SetTool(int index) {
  if (index == m_toolIndex) return;
  m_toolIndex = index;
  InvalidateCache();
}

double CShape::GetAutoTool(int& index) const {
  index = 0;
  return 0;
}

int CShape::AutoSelectTool() { return 0; }
