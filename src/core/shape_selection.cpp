// The shape's bookkeeping beside its geometry: selection among its siblings, pick names, locks,
// its place in the sibling chain, the backups of its geometry, the take-over of edited
// attributes, its tree item, names and status text, and the plain attribute setters.
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/shape.h"
#include "core/shape_list.h"
#include "core/tool.h"
#include "core/units.h"
#include "platform/numbers.h"

int g_pickName = 0;

namespace {

// Bits in which edited differs from old take edited's value; every other bit of target stays.
int32_t MergeBits(int32_t target, int32_t old, int32_t edited) {
  const int32_t changed = old ^ edited;
  return (target & ~changed) | (edited & changed);
}

// Takes a field from edited when old and edited differ in it.
template <class T>
void TakeChanged(T& target, const T& old, const T& edited) {
  if (!(old == edited)) target = edited;
}

}  // namespace

// ---- Selection ----------------------------------------------------------------------------------

int CShape::GetSelectionState() const {
  if ((m_state & STATE_PRIMARY) != 0) return 1;
  if ((m_state & STATE_SECONDARY) != 0) return 2;
  return 0;
}

int CShape::Select(BOOL select) {
  if (!select) return Deselect();
  const bool was = !IsUnselected();
  bool otherSelected = false;
  // The selection the list keeps, in chain order, answers without a walk of the siblings.
  const std::vector<CShape*>* kept = m_owner != nullptr ? m_owner->BuiltSelection() : nullptr;
  if (kept != nullptr) {
    otherSelected = kept->size() > (was ? 1u : 0u);
  } else {
    for (const CShape* s = m_prev; s != nullptr && !otherSelected; s = s->m_prev) otherSelected = !s->IsUnselected();
    for (const CShape* s = m_next; s != nullptr && !otherSelected; s = s->m_next) otherSelected = !s->IsUnselected();
  }
  if (!otherSelected) {
    if ((m_state & STATE_PRIMARY) != 0) return 0;
    m_state = (m_state & ~STATE_SECONDARY) | STATE_PRIMARY;
  } else {
    if ((m_state & STATE_SECONDARY) != 0 && (m_state & STATE_PRIMARY) == 0) return 0;
    m_state = (m_state & ~STATE_PRIMARY) | STATE_SECONDARY;
  }
  if (!was && m_owner != nullptr) m_owner->NoteChildSelected(this, true);
  return 1;
}

int CShape::Deselect() {
  if (IsUnselected()) return 0;
  if ((m_state & STATE_PRIMARY) != 0) {
    CShape* heir = nullptr;
    const std::vector<CShape*>* kept = m_owner != nullptr ? m_owner->BuiltSelection() : nullptr;
    if (kept != nullptr) {
      // The next selected sibling, else the nearest one before (the kept one is in name order).
      const auto at = std::lower_bound(kept->begin(), kept->end(), m_pickName,
                                       [](const CShape* s, int name) { return s->m_pickName < name; });
      if (at != kept->end() && at + 1 != kept->end()) {
        heir = at[1];
      } else if (at != kept->end() && at != kept->begin()) {
        heir = at[-1];
      }
    } else {
      for (CShape* s = m_next; s != nullptr && heir == nullptr; s = s->m_next)
        if (!s->IsUnselected()) heir = s;
      for (CShape* s = m_prev; s != nullptr && heir == nullptr; s = s->m_prev)
        if (!s->IsUnselected()) heir = s;
    }
    if (heir != nullptr) heir->m_state |= STATE_PRIMARY;
  }
  m_state &= ~STATE_SELECTION_MASK;
  if (m_owner != nullptr) m_owner->NoteChildSelected(this, false);
  return 1;
}

int CShape::ToggleSelect() {
  const int before = GetSelectionState();
  Select(before == 0 ? TRUE : FALSE);
  return before;
}

int CShape::CountSelected() const { return IsUnselected() ? 0 : 1; }

CShape* CShape::FindById(int id) { return id == m_pickName ? this : nullptr; }

void CShape::ResetPickNames() { g_pickName = 1; }

void CShape::SetDragMark(BOOL on) { m_state = on ? (m_state | STATE_DRAG_MARK) : (m_state & ~STATE_DRAG_MARK); }

BOOL CShape::HasDragMark() const { return (m_state & STATE_DRAG_MARK) != 0 ? TRUE : FALSE; }

void CShape::SetEditing(BOOL on) { m_state = on ? (m_state | STATE_EDITING) : (m_state & ~STATE_EDITING); }

BOOL CShape::IsEditing() const { return (m_state & STATE_EDITING) != 0 ? TRUE : FALSE; }

BOOL CShape::IsOutlineOnly(int drawFlags) const { return ((drawFlags & 0x1A000) != 0 || IsEditing()) ? TRUE : FALSE; }

// ---- Display unit -------------------------------------------------------------------------------

int CShape::GetUnit() const { return m_state & STATE_UNIT_MASK; }

int CShape::SetUnit(int code) {
  if ((code & ~STATE_UNIT_MASK) != 0) return 1;
  if (code == GetUnit()) return 2;
  m_state = (m_state & ~STATE_UNIT_MASK) | code;
  return 0;
}

// ---- Links --------------------------------------------------------------------------------------

CShape* CShape::GetNext() { return m_next; }

CShape* CShape::GetPrev() { return m_prev; }

CShapeList* CShape::GetParent() const { return m_parent; }

void CShape::Unlink() {
  NoteNamesChanged();
  // The list's head, tail and iteration must never keep pointing at a shape that left the
  // chain; the owner is known also for a child without parent pointer.
  if (m_owner != nullptr) m_owner->ForgetChild(this);
  if (m_prev != nullptr) m_prev->m_next = m_next;
  if (m_next != nullptr) m_next->m_prev = m_prev;
  m_next = nullptr;
  m_prev = nullptr;
  m_owner = nullptr;
}

void CShape::DeleteSelf() {
  Unlink();
  delete this;
}

void CShape::DeleteChildren() {}

int CShape::SwapWithNext() {
  CShape* n = m_next;
  if (n == nullptr) return 0;
  CShape* p = m_prev;
  NoteNamesChanged();
  // p, this, n, nn  ->  p, n, this, nn
  m_next = n->m_next;
  if (m_next != nullptr) m_next->m_prev = this;
  n->m_prev = p;
  if (p != nullptr) p->m_next = n;
  n->m_next = this;
  m_prev = n;
  // The list's first child moved back: its head follows, so no child drops out of reach.
  if (m_owner != nullptr) {
    m_owner->NoteHead(this, n);
    if (m_next == nullptr) m_owner->NoteTail(this);
  }
  return 1;
}

int CShape::SwapWithPrev() {
  CShape* p = m_prev;
  if (p == nullptr) return 0;
  return p->SwapWithNext();
}

int CShape::ReplaceWith(CShape* other) {
  if (other == nullptr || !IsTopLevel()) return 0;
  NoteNamesChanged();
  other->m_next = m_next;
  other->m_prev = m_prev;
  if (m_next != nullptr) m_next->m_prev = other;
  if (m_prev != nullptr) m_prev->m_next = other;
  m_next = nullptr;
  m_prev = nullptr;
  DeleteChildren();
  if (m_parent != nullptr) other->m_parent = m_parent;
  other->m_owner = m_owner;
  if (m_owner != nullptr) {
    m_owner->NoteReplaced(this, other);
    if (other->m_next == nullptr) m_owner->NoteTail(other);
  }
  m_owner = nullptr;
  other->m_mirror = m_mirror;
  delete this;
  return 1;
}

// ---- Protection ---------------------------------------------------------------------------------

int CShape::GetAllowedProtections() const {
  return PROTECT_X | PROTECT_Y | PROTECT_WIDTH | PROTECT_HEIGHT | PROTECT_ROTATION | PROTECT_GROUP_RESIZE;
}

BOOL CShape::IsXProtected() const { return (m_protection & PROTECT_X) != 0 ? TRUE : FALSE; }
BOOL CShape::IsYProtected() const { return (m_protection & PROTECT_Y) != 0 ? TRUE : FALSE; }
BOOL CShape::IsWidthProtected() const { return (m_protection & PROTECT_WIDTH) != 0 ? TRUE : FALSE; }
BOOL CShape::IsHeightProtected() const { return (m_protection & PROTECT_HEIGHT) != 0 ? TRUE : FALSE; }
BOOL CShape::IsSizeProtected() const { return (m_protection & PROTECT_SIZE) != 0 ? TRUE : FALSE; }
BOOL CShape::IsRotationProtected() const { return (m_protection & PROTECT_ROTATION) != 0 ? TRUE : FALSE; }
BOOL CShape::IsGroupResizeProtected() const { return (m_protection & PROTECT_GROUP_RESIZE) != 0 ? TRUE : FALSE; }
BOOL CShape::IsUngroupProtected() const { return (m_protection & PROTECT_UNGROUP) != 0 ? TRUE : FALSE; }
BOOL CShape::ResizesWithGroup() const { return IsGroupResizeProtected() ? FALSE : TRUE; }

void CShape::Protect(int bit, BOOL on) {
  if (!on) {
    m_protection &= ~bit;
  } else if ((GetAllowedProtections() & bit) == bit) {
    m_protection |= bit;
  }
}

void CShape::ProtectX(BOOL on) { Protect(PROTECT_X, on); }
void CShape::ProtectY(BOOL on) { Protect(PROTECT_Y, on); }
void CShape::ProtectWidth(BOOL on) { Protect(PROTECT_WIDTH, on); }
void CShape::ProtectHeight(BOOL on) { Protect(PROTECT_HEIGHT, on); }
void CShape::ProtectRotation(BOOL on) { Protect(PROTECT_ROTATION, on); }
void CShape::ProtectGroupResize(BOOL on) { Protect(PROTECT_GROUP_RESIZE, on); }
void CShape::ProtectUngroup(BOOL on) { Protect(PROTECT_UNGROUP, on); }

void CShape::SetResizeWithGroup(BOOL on) {
  m_protection = on ? (m_protection & ~PROTECT_GROUP_RESIZE) : (m_protection | PROTECT_GROUP_RESIZE);
}

int CShape::SetProtection(int bits, int mode) {
  const int old = m_protection;
  if (bits == 0) return old;
  if ((mode & 1) != 0) {
    m_protection = bits;
  } else if ((mode & 2) != 0) {
    m_protection = (mode & 4) != 0 ? (m_protection | bits) : (m_protection & ~bits);
  }
  return old;
}

int CShape::SuspendProtection() {
  if (m_protectionSuspended) return 0;
  m_savedProtection = m_protection;
  m_protection = 0;
  m_protectionSuspended = 1;
  return 1;
}

void CShape::ResumeProtection(int token) {
  if (token != 1 || !m_protectionSuspended) return;
  m_protection = m_savedProtection;
  m_protectionSuspended = 0;
}

// ---- Backups and take-over ----------------------------------------------------------------------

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

void CShape::ApplyChanges(const CShape& old, const CShape& edited, BOOL geometry) {
  InvalidateCache();
  // The cold values are gathered and taken in one write, so a shape whose values the edit
  // leaves as they are keeps sharing them, and the shapes an edit gives equal values share one
  // block. The references are not used after the write: old or edited may be this shape.
  static CShapeColdRef lastApplied;
  CShapeCold cold = Cold();
  const CShapeCold& oldCold = old.Cold();
  const CShapeCold& editedCold = edited.Cold();
  TakeChanged(m_lineColor, old.m_lineColor, edited.m_lineColor);
  TakeChanged(m_fillColor, old.m_fillColor, edited.m_fillColor);
  TakeChanged(m_lineWidth, old.m_lineWidth, edited.m_lineWidth);
  TakeChanged(m_fillAlpha, old.m_fillAlpha, edited.m_fillAlpha);
  TakeChanged(m_lineAlpha, old.m_lineAlpha, edited.m_lineAlpha);
  TakeChanged(cold.m_spare1, oldCold.m_spare1, editedCold.m_spare1);
  m_state = MergeBits(m_state, old.m_state, edited.m_state);
  NoteNamesChanged();
  m_options = MergeBits(m_options, old.m_options, edited.m_options);
  TakeChanged(cold.m_spare2, oldCold.m_spare2, editedCold.m_spare2);
  for (int i = 0; i < 10; ++i) TakeChanged(cold.m_userInts[i], oldCold.m_userInts[i], editedCold.m_userInts[i]);
  for (int i = 0; i < 10; ++i) TakeChanged(cold.m_userBytes[i], oldCold.m_userBytes[i], editedCold.m_userBytes[i]);
  for (int i = 0; i < 10; ++i)
    TakeChanged(cold.m_userDoubles[i], oldCold.m_userDoubles[i], editedCold.m_userDoubles[i]);
  TakeChanged(m_passes, old.m_passes, edited.m_passes);
  TakeChanged(m_toolIndex, old.m_toolIndex, edited.m_toolIndex);
  TakeChanged(m_feedXY, old.m_feedXY, edited.m_feedXY);
  TakeChanged(m_feedZ, old.m_feedZ, edited.m_feedZ);
  TakeChanged(m_spindleSpeed, old.m_spindleSpeed, edited.m_spindleSpeed);
  m_ncCommands = MergeBits(m_ncCommands, old.m_ncCommands, edited.m_ncCommands);

  // The mode word by groups: contour side, machining type, four single flags, the top nibble.
  // 0x80000 and the top nibble have no name; an edit of them is taken over all the same.
  constexpr int32_t kUnnamedBit = 0x80000;
  constexpr auto kTopNibble = static_cast<int32_t>(0xF0000000u);
  for (int32_t group : {MODE_SIDE_MASK, MODE_TYPE_MASK, int32_t{MODE_USE_TOOL_DIAMETER}, int32_t{MODE_AUTO_TOOL},
                        int32_t{MODE_FROM_TOOL_TABLE}, kUnnamedBit, kTopNibble}) {
    if ((old.m_mode & group) != (edited.m_mode & group)) m_mode = (m_mode & ~group) | (edited.m_mode & group);
  }

  TakeChanged(m_paramA, old.m_paramA, edited.m_paramA);
  TakeChanged(m_paramB, old.m_paramB, edited.m_paramB);
  if (old.GetFaceName() != edited.GetFaceName())
    std::memcpy(cold.m_font.lfFaceName, editedCold.m_font.lfFaceName, sizeof cold.m_font.lfFaceName);
  // Each font field on its own: an edit of the height alone keeps every shape's weight.
  const auto takeFont = [&](auto... fields) {
    (TakeChanged(cold.m_font.*fields, oldCold.m_font.*fields, editedCold.m_font.*fields), ...);
  };
  takeFont(&LOGFONT::lfHeight, &LOGFONT::lfWidth, &LOGFONT::lfEscapement, &LOGFONT::lfOrientation, &LOGFONT::lfWeight,
           &LOGFONT::lfItalic, &LOGFONT::lfUnderline, &LOGFONT::lfStrikeOut, &LOGFONT::lfCharSet,
           &LOGFONT::lfOutPrecision, &LOGFONT::lfClipPrecision, &LOGFONT::lfQuality, &LOGFONT::lfPitchAndFamily);
  TakeChanged(m_name, old.m_name, edited.m_name);
  TakeChanged(m_description, old.m_description, edited.m_description);
  SetColdSharing(cold, lastApplied);

  if (!geometry || (old.IsOpenPath() != 0) != (IsOpenPath() != 0)) return;

  // A lock this class does not support is not taken over: the edited copy may be of another
  // class (a group's ungroup lock never reaches a rectangle selected with it).
  const int32_t lockChanged = old.m_protection ^ edited.m_protection;
  m_protection =
      MergeBits(m_protection, old.m_protection, edited.m_protection & ~(lockChanged & ~GetAllowedProtections()));
  TakeChanged(m_angle, old.m_angle, edited.m_angle);
  CShapeCold slants = Cold();
  TakeChanged(slants.m_userDoubles[1], old.Cold().m_userDoubles[1], edited.Cold().m_userDoubles[1]);
  TakeChanged(slants.m_userDoubles[2], old.Cold().m_userDoubles[2], edited.Cold().m_userDoubles[2]);
  SetColdSharing(slants, lastApplied);
  if (old.m_width != edited.m_width) SetWidth(edited.m_width, TRUE);
  if (old.m_height != edited.m_height) SetHeight(edited.m_height, TRUE);
  if (!IsOpenPath()) {
    const bool pinOnly = (m_mode & MODE_PIN_ONLY) != 0;
    if (old.m_pinX != edited.m_pinX) {
      if (pinOnly) {
        MovePin(edited.m_pinX, GetPinY(), 1);
      } else {
        MoveTo(edited.m_pinX, GetPinY(), 1);
      }
    }
    if (old.m_pinY != edited.m_pinY) {
      if (pinOnly) {
        MovePin(GetPinX(), edited.m_pinY, 1);
      } else {
        MoveTo(GetPinX(), edited.m_pinY, 1);
      }
    }
    m_mode &= ~MODE_PIN_ONLY;
  }
  TakeChanged(m_point1, old.m_point1, edited.m_point1);
  TakeChanged(m_point2, old.m_point2, edited.m_point2);
  TakeChanged(m_mirror, old.m_mirror, edited.m_mirror);
  TakeChanged(m_depth, old.m_depth, edited.m_depth);
}

void CShape::CopyAttributes(const CShape& other) {
  // The parent pointer is not taken: the new shape lives where it is linked (AddTail sets its
  // parent, InsertBefore and InsertAfter give it the reference shape's), and a parent copied
  // from a group member would make AddTail read absolute geometry as group fractions.
  m_lineColor = other.m_lineColor;
  m_fillColor = other.m_fillColor;
  m_lineWidth = other.m_lineWidth;
  m_fillAlpha = other.m_fillAlpha;
  m_lineAlpha = other.m_lineAlpha;
  m_protection = other.m_protection;
  m_state = other.m_state;
  NoteNamesChanged();
  m_options = other.m_options;
  m_toolIndex = other.m_toolIndex;
  m_feedXY = other.m_feedXY;
  m_feedZ = other.m_feedZ;
  m_spindleSpeed = other.m_spindleSpeed;
  m_ncCommands = other.m_ncCommands;
  m_mode = other.m_mode;
  m_passes = other.m_passes;
  // The spares and the font, in one write: a shape that has other's already keeps its block,
  // and the shapes given equal values one after another share one.
  static CShapeColdRef lastTaken;
  CShapeCold cold = Cold();
  cold.m_spare1 = other.Cold().m_spare1;
  cold.m_spare2 = other.Cold().m_spare2;
  cold.m_font = other.Cold().m_font;
  SetColdSharing(cold, lastTaken);
}

// ---- Tree, names and texts ----------------------------------------------------------------------

HTREEITEM CShape::AddToTree(CTreeCtrl* tree, HTREEITEM parent) {
  if (tree == nullptr) return nullptr;
  return tree->InsertItemSorted(GetDisplayName(), this, parent);
}

std::string CShape::GetDisplayName(int flag) const {
  const size_t colon = m_name.find(':');
  if ((flag & 1) != 0 || colon == std::string::npos) return m_name;
  return m_name.substr(0, colon);
}

std::string CShape::EdgesStatusText(uint32_t unitWord, int originX, int originY) const {
  const auto length = [unitWord](double v) { return InternalLengthText(v, unitWord); };
  return "Left: " + length(GetLeft() + originX) + "    Right: " + length(GetRight() + originX) +
         "    Bottom: " + length(GetBottom() + originY) + "    Top: " + length(GetTop() + originY);
}

int CShape::GetStatusText(std::string& out, int unitWord, int originX, int originY) const {
  const uint32_t unit = static_cast<uint32_t>(unitWord);
  const auto length = [unit](double v) { return InternalLengthText(v, unit); };
  if (((unit >> 8) & 0xFF) == 1) {
    out = EdgesStatusText(unit, originX, originY);
  } else {
    out = "Width: " + length(GetWidth()) + "   Height: " + length(GetHeight()) + "  Px: " + length(GetPinX()) +
          "  Py: " + length(GetPinY()) + "  Angle: " + FormatFixed(RoundDecimals(GetAngle(), 2), 2) + " \xB0  ";
  }
  return 1;
}

void CShape::SetDescription(const std::string& text) { m_description = text; }
std::string CShape::GetDescription() const { return m_description; }
const std::string& CShape::GetDescriptionRef() const { return m_description; }

// ---- Attributes ---------------------------------------------------------------------------------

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

int CShape::AutoSelectTool() {
  if (g_toolTable == nullptr || (m_mode & MODE_AUTO_TOOL) == 0) return 0;
  int index = 0;
  if (GetAutoTool(index) == 0) return 0;
  SetTool(index);
  return 1;
}

void CShape::SetLineColor(COLORREF color) { m_lineColor = color; }
void CShape::SetFillColor(COLORREF color) { m_fillColor = color; }
void CShape::SetLineAlpha(BYTE alpha) { m_lineAlpha = alpha; }
void CShape::SetFillAlpha(BYTE alpha) { m_fillAlpha = alpha; }

void CShape::SetLineColorRGBA(int r, int g, int b, int a) {
  m_lineColor = RGB(static_cast<uint32_t>(r), static_cast<uint32_t>(g), static_cast<uint32_t>(b));
  m_fillAlpha = static_cast<uint8_t>(a);
}

COLORREF CShape::GetLineColorRef() const { return m_lineColor; }
COLORREF CShape::GetFillColorRef() const { return m_fillColor; }
BYTE CShape::GetFillAlpha() const { return m_fillAlpha; }
BYTE CShape::GetLineAlpha() const { return m_lineAlpha; }

void CShape::SetLogFont(const LOGFONT& font) {
  CShapeCold cold = Cold();
  cold.m_font = font;
  SetCold(cold);
}
LOGFONT CShape::GetLogFont() const { return Cold().m_font; }

void CShape::SetContourDirection(int value) {
  if (value == MODE_DIR_RIGHT || value == MODE_DIR_LEFT) {
    m_mode = WithContourSide(m_mode, value);
  } else if (value == MODE_DIR_TOGGLE) {
    if (IsContourRight(m_mode))
      m_mode = WithContourSide(m_mode, MODE_DIR_LEFT);
    else if (IsContourLeft(m_mode))
      m_mode = WithContourSide(m_mode, MODE_DIR_RIGHT);
  }
}

static double ClampSlant(double degrees) { return degrees < -80 ? -80 : (degrees > 80 ? 80 : degrees); }

double CShape::SetSlantA(double degrees) {
  EditCold().m_userDoubles[1] = ClampSlant(degrees);
  InvalidateCache();
  return Cold().m_userDoubles[1];
}

double CShape::SetSlantB(double degrees) {
  EditCold().m_userDoubles[2] = ClampSlant(degrees);
  InvalidateCache();
  return Cold().m_userDoubles[2];
}

void CShape::SetAutoTool(BOOL on) { m_mode = on ? (m_mode | MODE_AUTO_TOOL) : (m_mode & ~MODE_AUTO_TOOL); }

BOOL CShape::IsAutoTool() const { return (m_mode & MODE_AUTO_TOOL) != 0 ? TRUE : FALSE; }

void CShape::SetUseToolTable(BOOL on) {
  m_mode = on ? (m_mode | MODE_FROM_TOOL_TABLE) : (m_mode & ~MODE_FROM_TOOL_TABLE);
}

BOOL CShape::UsesToolDiameter() const { return (m_mode & MODE_USE_TOOL_DIAMETER) != 0 ? TRUE : FALSE; }

void CShape::SetTreeLeaf(BOOL on) { m_treeFlags = on ? (m_treeFlags | TREE_LEAF) : (m_treeFlags & ~TREE_LEAF); }

BOOL CShape::IsTreeLeaf() const { return (m_treeFlags & TREE_LEAF) != 0 ? TRUE : FALSE; }

void CShape::SetLibraryMark(int mark) { EditCold().m_libraryMark = mark; }

void CShape::SetToolPath(const CArray<CDPoint>& path) {
  m_toolPath = path;
  // The bounds of the open paths follow their tool path.
  ForgetOwnersPickBounds();
}
