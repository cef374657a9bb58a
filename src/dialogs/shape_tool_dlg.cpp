/*
 * Edits how one object is machined: its tool, the side and direction of the path, feeds, spindle
 * speed, depth and passes. OnInitDialog copies the object's values into members, and a user event
 * reads the whole page back and marks the value that changed. OnApply writes only marked values to
 * the object, between one notification before the change and one after it. The two small pictures
 * are painted from the side and direction members, so they follow the radio buttons before
 * anything is applied.
 */
#include "dialogs/shape_tool_dlg.h"

#include "core/machining.h"
#include "core/shape.h"
#include "dialogs/data_exchange.h"
#include "platform/painter.h"

namespace {

using T = CShapeToolDlg;

// CS_GROUP on "Center", "Right" and the XY feed label separates the two radio groups, so each is
// numbered from 0 in table order. Moving a button here changes the index that m_side or
// m_direction receives.
const DialogItem kItems[] = {
    {T::IDC_TOOL_LABEL, CTL_LABEL, "Tool:", 7, 9, 40, 10},
    {T::IDC_TOOL, CTL_COMBO, "", 50, 7, 160, 120},
    {T::IDC_FROM_TOOL_TABLE, CTL_CHECK, "Get from tool table", 50, 24, 120, 10},
    {T::IDC_SIDE_GROUP, CTL_GROUPBOX, "Tool path", 7, 40, 150, 56},
    {T::IDC_SIDE_CENTER, CTL_RADIO, "Center", 14, 52, 60, 10, CS_GROUP},
    {T::IDC_SIDE_OUTSIDE, CTL_RADIO, "Outside", 14, 65, 60, 10},
    {T::IDC_SIDE_INSIDE, CTL_RADIO, "Inside", 14, 78, 60, 10},
    {T::IDC_SIDE_PICTURE, CTL_PAINTED, "", 90, 50, 60, 40},
    {T::IDC_DIRECTION_GROUP, CTL_GROUPBOX, "Direction", 162, 40, 150, 56},
    {T::IDC_DIR_RIGHT, CTL_RADIO, "Right", 169, 52, 60, 10, CS_GROUP},
    {T::IDC_DIR_LEFT, CTL_RADIO, "Left", 169, 65, 60, 10},
    {T::IDC_DIRECTION_PICTURE, CTL_PAINTED, "", 245, 50, 60, 40},
    {T::IDC_FEED_XY_LABEL, CTL_LABEL, "XY feed:", 7, 106, 60, 10, CS_GROUP},
    {T::IDC_FEED_XY, CTL_EDIT, "", 70, 104, 60, 13},
    {T::IDC_FEED_XY_UNIT, CTL_LABEL, "mm/min", 134, 106, 30, 10},
    {T::IDC_FEED_Z_LABEL, CTL_LABEL, "Z feed:", 7, 122, 60, 10},
    {T::IDC_FEED_Z, CTL_EDIT, "", 70, 120, 60, 13},
    {T::IDC_FEED_Z_UNIT, CTL_LABEL, "mm/min", 134, 122, 30, 10},
    {T::IDC_SPINDLE_LABEL, CTL_LABEL, "Spindle speed:", 7, 138, 60, 10},
    {T::IDC_SPINDLE, CTL_EDIT, "", 70, 136, 60, 13},
    {T::IDC_SPINDLE_UNIT, CTL_LABEL, "rpm", 134, 138, 30, 10},
    {T::IDC_DEPTH_LABEL, CTL_LABEL, "Depth:", 169, 106, 50, 10},
    {T::IDC_DEPTH, CTL_EDIT, "", 222, 104, 60, 13},
    {T::IDC_DEPTH_UNIT, CTL_LABEL, "mm", 286, 106, 20, 10},
    {T::IDC_PASSES_LABEL, CTL_LABEL, "Z cycle:", 169, 122, 50, 10},
    {T::IDC_PASSES, CTL_EDIT, "", 222, 120, 60, 13},
};

// Pairs the edit fields with their change bits; the combo, check box and radio buttons have no
// entry.
const ChangedField kFields[] = {
    {T::CHANGED_FEED_XY, T::IDC_FEED_XY}, {T::CHANGED_FEED_Z, T::IDC_FEED_Z}, {T::CHANGED_SPINDLE, T::IDC_SPINDLE},
    {T::CHANGED_DEPTH, T::IDC_DEPTH},     {T::CHANGED_PASSES, T::IDC_PASSES},
};

constexpr COLORREF kBackground = RGB(255, 255, 255);
constexpr COLORREF kOutlineColor = RGB(0, 0, 0);
constexpr COLORREF kToolColor = RGB(255, 0, 0);
// How far the picture's tool path lies outside (or inside) the outline, in pixels.
constexpr int kPictureOffset = 5;
// mm/min.
constexpr double kMaxFeed = 100000;

// Turns the machining type into a radio index. A type without a button gives -1, which selects
// none, and both OnApply and the painting test for it.
int SideOf(int32_t mode) {
  switch (MachiningTypeOf(mode)) {
    case MT_CENTER:
      return T::SIDE_CENTER;
    case MT_OUTSIDE:
      return T::SIDE_OUTSIDE;
    case MT_INSIDE:
      return T::SIDE_INSIDE;
    default:
      return -1;
  }
}

// Gives -1 when the mode is neither right nor left, so an object without a direction shows no
// button selected.
int DirectionOf(int32_t mode) {
  if (IsContourRight(mode)) return T::DIR_RIGHT;
  if (IsContourLeft(mode)) return T::DIR_LEFT;
  return -1;
}

// Draws four lines and fills nothing, so a second frame inside or around the first leaves it
// visible.
void Frame(CDC& dc, int l, int t, int r, int b) {
  dc.MoveTo(l, t);
  dc.LineTo(r, t);
  dc.LineTo(r, b);
  dc.LineTo(l, b);
  dc.LineTo(l, t);
}

}  // namespace

const DialogTemplate CShapeToolDlg::kTemplate{CShapeToolDlg::IDD, "Tool", 318, 142, kItems};

// The members are filled before the base call, so that they hold the object's values when the page
// is first exchanged with its controls.
BOOL CShapeToolDlg::OnInitDialog() {
  const CShape& s = *m_pObject;
  m_fromToolTable = (s.m_mode & MODE_FROM_TOOL_TABLE) != 0 ? 1 : 0;
  m_side = SideOf(s.m_mode);
  m_direction = DirectionOf(s.m_mode);
  m_feedXY = s.m_feedXY;
  m_feedZ = s.m_feedZ;
  m_spindle = s.m_spindleSpeed;
  m_depth = s.GetDepth(FALSE);
  m_passes = s.m_passes;
  FillToolNames(IDC_TOOL);
  // Takes over the entry selected after the list was filled; without this the exchange would
  // select whatever index m_tool held before.
  m_tool = Controls().GetCurSel(IDC_TOOL);
  return CObjectPage::OnInitDialog();
}

void CShapeToolDlg::DoDataExchange(CDataExchange& dx) {
  DDX_CBIndex(dx, IDC_TOOL, m_tool);
  DDX_Check(dx, IDC_FROM_TOOL_TABLE, m_fromToolTable);
  DDX_Radio(dx, IDC_SIDE_CENTER, m_side);
  DDX_Radio(dx, IDC_DIR_RIGHT, m_direction);
  // The feeds are stored as floats: a value beyond any machine's is refused, not cut.
  DDX_Text(dx, IDC_FEED_XY, m_feedXY);
  // Each range check directly follows the exchange of its own field, so a refusal concerns that
  // field. Both limits are allowed: 0 and 100000 pass, 100001 does not.
  DDV_MinMaxDouble(dx, IDC_FEED_XY, m_feedXY, 0, kMaxFeed);
  DDX_Text(dx, IDC_FEED_Z, m_feedZ);
  DDV_MinMaxDouble(dx, IDC_FEED_Z, m_feedZ, 0, kMaxFeed);
  DDX_Text(dx, IDC_SPINDLE, m_spindle);
  DDX_Text(dx, IDC_DEPTH, m_depth);
  DDX_Text(dx, IDC_PASSES, m_passes);
}

// Looks up the notification and the id together, and ignores pairs not in the table. Clicking
// "Outside", for example, sets m_side to 1 through UpdateData, marks CHANGED_SIDE and repaints the
// side picture. UpdateData reads the whole page, so a refused value in one field also keeps
// another field's event from being marked.
void CShapeToolDlg::OnCommand(int notify, int id) {
  struct Field {
    int notify, id;
    uint32_t bit;
  };
  static constexpr Field kMarks[] = {
      {CBN_SELCHANGE, IDC_TOOL, CHANGED_TOOL},       {BN_CLICKED, IDC_FROM_TOOL_TABLE, CHANGED_FROM_TOOL_TABLE},
      {BN_CLICKED, IDC_SIDE_CENTER, CHANGED_SIDE},   {BN_CLICKED, IDC_SIDE_OUTSIDE, CHANGED_SIDE},
      {BN_CLICKED, IDC_SIDE_INSIDE, CHANGED_SIDE},   {BN_CLICKED, IDC_DIR_RIGHT, CHANGED_DIRECTION},
      {BN_CLICKED, IDC_DIR_LEFT, CHANGED_DIRECTION}, {EN_CHANGE, IDC_FEED_XY, CHANGED_FEED_XY},
      {EN_CHANGE, IDC_FEED_Z, CHANGED_FEED_Z},       {EN_CHANGE, IDC_SPINDLE, CHANGED_SPINDLE},
      {EN_CHANGE, IDC_DEPTH, CHANGED_DEPTH},         {EN_CHANGE, IDC_PASSES, CHANGED_PASSES},
  };
  for (const Field& f : kMarks) {
    if (f.notify != notify || f.id != id) continue;
    // A field that does not parse shows its message and marks nothing.
    if (!UpdateData(TRUE)) return;
    MarkChanged(f.bit);
    if (f.bit == CHANGED_SIDE) Controls().Invalidate(IDC_SIDE_PICTURE);
    if (f.bit == CHANGED_DIRECTION) Controls().Invalidate(IDC_DIRECTION_PICTURE);
    return;
  }
}

// Without a marked change the object is not touched and no notification is sent. PN_BEFORE_CHANGE
// must come before the first write, while the object still has its old values.
BOOL CShapeToolDlg::OnApply() {
  if (m_changedMask != 0) {
    Notify(PN_BEFORE_CHANGE);
    CShape& s = *m_pObject;
    // With no entry chosen the object keeps its tool: -1 is no index.
    if (IsMarked(CHANGED_TOOL) && m_tool >= 0) s.SetTool(m_tool);
    if (IsMarked(CHANGED_FROM_TOOL_TABLE)) s.SetUseToolTable(m_fromToolTable);
    if (IsMarked(CHANGED_SIDE) && m_side >= 0) {
      // Listed in radio button order, because m_side is the index: 0 gives MT_CENTER, 1 MT_OUTSIDE
      // and 2 MT_INSIDE. The test above keeps -1 from indexing the array.
      constexpr int32_t kSides[] = {MT_CENTER, MT_OUTSIDE, MT_INSIDE};
      s.m_mode = WithMachiningType(s.m_mode, kSides[m_side]);
    }
    if (IsMarked(CHANGED_DIRECTION) && m_direction >= 0)
      s.SetContourDirection(m_direction == DIR_RIGHT ? MODE_DIR_RIGHT : MODE_DIR_LEFT);
    // Marked feeds and speed are written after the tool and the tool table setting, so the typed
    // values are the ones that remain whatever those calls set.
    if (IsMarked(CHANGED_FEED_XY)) s.m_feedXY = static_cast<float>(m_feedXY);
    if (IsMarked(CHANGED_FEED_Z)) s.m_feedZ = static_cast<float>(m_feedZ);
    if (IsMarked(CHANGED_SPINDLE)) s.m_spindleSpeed = m_spindle;
    if (IsMarked(CHANGED_DEPTH)) s.SetDepth(m_depth);
    if (IsMarked(CHANGED_PASSES)) s.m_passes = m_passes;
    // Cleared before the notification, so that an apply started from a handler would not write the
    // same changes again.
    m_changedMask = 0;
    Notify(PN_TOOL_OR_COLOR_CHANGED, m_pObject);
    AfterEvent();
  }
  return CObjectPage::OnApply();
}

void CShapeToolDlg::OnPaintControl(int id, CDC& dc) {
  const CSize size = dc.GetClientSize();
  // Twice the offset leaves room for a path outside the outline, still 5 pixels from the control's
  // edge.
  const int m = 2 * kPictureOffset;
  if (id == IDC_SIDE_PICTURE) {
    dc.FillSolidRect(0, 0, size.cx, size.cy, kBackground);
    dc.SelectPen(kOutlineColor, 1);
    Frame(dc, m, m, size.cx - m, size.cy - m);
    if (m_side < 0) return;
    // The offset is added to the margin of 10, so the path is inset by 5 pixels for outside and 15
    // for inside. In a picture 60 wide the outline runs from 10 to 50, the outside path from 5 to
    // 55 and the inside path from 15 to 45. Center gives 0 and draws the path over the outline.
    const int d = m_side == SIDE_OUTSIDE ? -kPictureOffset : m_side == SIDE_INSIDE ? kPictureOffset : 0;
    dc.SelectPen(kToolColor, 1);
    Frame(dc, m + d, m + d, size.cx - m - d, size.cy - m - d);
  } else if (id == IDC_DIRECTION_PICTURE) {
    dc.FillSolidRect(0, 0, size.cx, size.cy, kBackground);
    const int y = size.cy / 2, right = size.cx - m;
    dc.SelectPen(kOutlineColor, 1);
    dc.MoveTo(m, y);
    dc.LineTo(right, y);
    dc.LineTo(right - kPictureOffset, y - kPictureOffset);
    // The previous line ended at the tip of the upper stroke, so the pen returns to the arrow's
    // point for the lower one.
    dc.MoveTo(right, y);
    dc.LineTo(right - kPictureOffset, y + kPictureOffset);
    if (m_direction < 0) return;
    // Travelling to the right on the screen (y down), the tool on the right runs below the line.
    const int cy = m_direction == DIR_RIGHT ? y + 2 * kPictureOffset : y - 2 * kPictureOffset;
    const int cx = size.cx / 2;
    dc.SelectBrush(kToolColor);
    // The circle has a radius of 5 and its centre 10 from the line, which leaves a gap of 5
    // pixels. At a height of 40 the line is at 20, and the tool spans 25 to 35 for right or 5 to
    // 15 for left.
    dc.Ellipse(cx - kPictureOffset, cy - kPictureOffset, cx + kPictureOffset, cy + kPictureOffset);
  }
}

// The array has static storage, so the returned span stays valid after the call.
std::span<const ChangedField> CShapeToolDlg::HighlightedFields() const { return kFields; }
