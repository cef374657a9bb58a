/*
 * Shows a line's end points and arc radius as editable fields and writes the edited ones back to
 * the shape. Loading runs from the shape through each field's mm value to the rounded number in
 * its edit; applying runs the opposite way, but just for fields whose bit is set in m_changedMask.
 * OnApply joins the two paths: it applies the fields and then loads again, so the page shows what
 * the shape made of them. The shape's coordinates are hundredths of a mm.
 */
#include "dialogs/line_size_dlg.h"

#include "core/shape.h"
#include "dialogs/data_exchange.h"
#include "platform/numbers.h"
#include "shapes/my_line.h"

namespace {

using D = CLineSizeDlg;

// Keep the two radio buttons of a choice next to each other and in this order. DDX_Radio counts
// from the one with CS_GROUP, so mm is 0 and Inch is 1, Line is 0 and Arc is 1.
const DialogItem kItems[] = {
    {D::IDC_UNIT_GROUP, CTL_GROUPBOX, "Unit", 7, 4, 70, 40},
    {D::IDC_UNIT_MM, CTL_RADIO, "mm", 14, 16, 50, 10, CS_GROUP},
    {D::IDC_UNIT_INCH, CTL_RADIO, "Inch", 14, 29, 50, 10},
    {D::IDC_START_GROUP, CTL_GROUPBOX, "Start Point", 84, 4, 104, 46},
    {D::IDC_START_X_LABEL, CTL_LABEL, "X", 91, 18, 10, 10},
    {D::IDC_START_X, CTL_EDIT, "", 104, 16, 78, 13},
    {D::IDC_START_Y_LABEL, CTL_LABEL, "Y", 91, 33, 10, 10},
    {D::IDC_START_Y, CTL_EDIT, "", 104, 31, 78, 13},
    {D::IDC_END_GROUP, CTL_GROUPBOX, "End Point", 196, 4, 104, 46},
    {D::IDC_END_X_LABEL, CTL_LABEL, "X", 203, 18, 10, 10},
    {D::IDC_END_X, CTL_EDIT, "", 216, 16, 78, 13},
    {D::IDC_END_Y_LABEL, CTL_LABEL, "Y", 203, 33, 10, 10},
    {D::IDC_END_Y, CTL_EDIT, "", 216, 31, 78, 13},
    {D::IDC_LINE, CTL_RADIO, "Line", 14, 60, 50, 10, CS_GROUP},
    {D::IDC_ARC, CTL_RADIO, "Arc", 14, 74, 50, 10},
    {D::IDC_RADIUS_LABEL, CTL_LABEL, "Radius", 84, 74, 30, 10},
    {D::IDC_RADIUS, CTL_EDIT, "", 118, 72, 70, 13},
    {D::IDC_NEGATIVE_NOTE, CTL_LABEL, "A negative radius means the bigger arc", 84, 89, 220, 10},
    {D::IDC_LENGTH_INFO, CTL_LABEL, "Line length:", 7, 106, 300, 10},
    {D::IDC_ANGLE_INFO, CTL_LABEL, "Line angle:", 7, 120, 300, 10},
    {D::IDC_RADIUS_INFO, CTL_LABEL, "Minimum arc radius:", 7, 134, 300, 10},
};

// Ties each change bit to its edit. OnCommand finds the bit of an edited control here, and SetUnit
// redraws the same controls.
const ChangedField kFields[] = {
    {D::CHANGED_START_X, D::IDC_START_X}, {D::CHANGED_START_Y, D::IDC_START_Y}, {D::CHANGED_END_X, D::IDC_END_X},
    {D::CHANGED_END_Y, D::IDC_END_Y},     {D::CHANGED_RADIUS, D::IDC_RADIUS},
};

std::string Degrees(double v) { return FormatFixed(v, 2); }

}  // namespace

const DialogTemplate CLineSizeDlg::kTemplate{CLineSizeDlg::IDD, "Size", 314, 150, kItems};

CLineSizeDlg::CLineSizeDlg(CShape* copy) : CObjectPage(kTemplate, copy, nullptr) {}

BOOL CLineSizeDlg::OnInitDialog() {
  CObjectPage::OnInitDialog();
  // These texts are placeholders; LoadFromShape replaces them through SetUnit before the method
  // returns.
  m_lengthInfo = "Line length:";
  m_angleInfo = "Line Angle:";
  m_radiusInfo = "Minimum arc radius:";
  LoadFromShape();
  return TRUE;
}

void CLineSizeDlg::LoadFromShape() {
  const auto* line = dynamic_cast<const CmyLine*>(m_pObject);
  const CDPoint s = m_pObject->GetStartPoint(), e = m_pObject->GetEndPoint();
  const double radius = line ? line->GetArcRadius() : 0;
  // Both halves of a field start as mm, and SetUnit at the end replaces the shown half. An x of
  // 2540 becomes 25.4 mm and is shown as 1 when the unit is inches.
  m_startX.mm = m_startX.shown = s.x / 100;
  m_startY.mm = m_startY.shown = s.y / 100;
  m_endX.mm = m_endX.shown = e.x / 100;
  m_endY.mm = m_endY.shown = e.y / 100;
  m_radius.mm = m_radius.shown = radius / 100;
  // A radius of 0 stands for a straight line, here and in ApplyToShape. A shape that is not a
  // CmyLine has no radius to read and counts as straight.
  m_arc = radius != 0 ? 1 : 0;
  EnableRadius(m_arc != 0);
  int index = m_unitIndex;
  if (m_pObject->GetUnit() == UNIT_MM) index = 0;
  if (m_pObject->GetUnit() == UNIT_INCH) index = 1;
  SetUnit(index);
}

void CLineSizeDlg::SetUnit(int index) {
  SetUnitIndex(index);
  if (index == 0) m_pObject->SetUnit(UNIT_MM);
  if (index == 1) m_pObject->SetUnit(UNIT_INCH);
  // The shown value is always worked out from mm, not from the previously shown one, so switching
  // units back and forth adds up no rounding error.
  for (Field* f : {&m_startX, &m_startY, &m_endX, &m_endY, &m_radius})
    f->shown = RoundDecimals(f->mm * m_factor, m_decimals);

  const uint32_t unit = index == 1 ? LENGTH_INCH : LENGTH_MM;
  std::string chord, bulge, halfChord;
  FormatInternalLength(chord, m_pObject->GetWidth(), unit);
  FormatInternalLength(bulge, m_pObject->GetHeight(), unit);
  const auto* line = dynamic_cast<const CmyLine*>(m_pObject);
  // No circle through both end points can have a radius below half their distance: points 10 mm
  // apart need at least 5 mm.
  FormatInternalLength(halfChord, line ? line->GetHalfChord() : m_pObject->GetWidth() / 2, unit);
  m_lengthInfo = "Start to end: " + chord + "       Arc height: " + bulge;
  m_angleInfo = "Start to end angle: " + Degrees(m_pObject->GetAngle()) +
                " degree    Arc angle: " + Degrees(line ? line->GetArcAngle() : 0) + " degree";
  m_radiusInfo = "Minimum possible radius: " + halfChord;
  UpdateData(FALSE);
  for (const ChangedField& f : kFields) Controls().Invalidate(f.controlId);
}

void CLineSizeDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, IDC_LENGTH_INFO, m_lengthInfo);
  DDX_Text(dx, IDC_ANGLE_INFO, m_angleInfo);
  DDX_Text(dx, IDC_RADIUS_INFO, m_radiusInfo);
  DDX_Radio(dx, IDC_LINE, m_arc);
  DDX_Text(dx, IDC_START_X, m_startX.shown);
  DDX_Text(dx, IDC_START_Y, m_startY.shown);
  DDX_Text(dx, IDC_END_X, m_endX.shown);
  DDX_Text(dx, IDC_END_Y, m_endY.shown);
  DDX_Text(dx, IDC_RADIUS, m_radius.shown);
  DDX_Radio(dx, IDC_UNIT_MM, m_unitIndex);
}

BOOL CLineSizeDlg::ApplyToShape() {
  if (!UpdateData(TRUE)) return FALSE;
  const BOOL inch = m_unitIndex == 1;
  CDPoint start = m_pObject->GetStartPoint(), end = m_pObject->GetEndPoint();
  // A radius does not say on which side the arc lies, so the side is taken from the sign of the
  // current height, before the points move. A height of 0 counts as the other side.
  const BOOL otherSide = m_pObject->GetHeight() > 0 ? FALSE : TRUE;
  const struct {
    uint32_t bit;
    Field& field;
    double& coordinate;
  } coordinates[] = {
      {CHANGED_START_X, m_startX, start.x},
      {CHANGED_START_Y, m_startY, start.y},
      {CHANGED_END_X, m_endX, end.x},
      {CHANGED_END_Y, m_endY, end.y},
  };
  for (const auto& c : coordinates) {
    // An unmarked coordinate keeps the shape's exact value. Converting its rounded display back
    // could move a point the user never touched.
    if (!IsMarked(c.bit)) continue;
    c.field.mm = DisplayToMm(c.field.shown, inch);
    c.coordinate = c.field.mm * 100;
  }
  // The end points go in before the radius, because the bulge that a radius gives depends on the
  // distance between them.
  m_pObject->SetRectPts(start, end);
  if (IsMarked(CHANGED_RADIUS)) {
    // For a straight line the radius edit is ignored and 0 is passed on, whatever number it still
    // shows.
    m_radius.mm = m_arc ? DisplayToMm(m_radius.shown, inch) : 0;
    if (auto* line = dynamic_cast<CmyLine*>(m_pObject)) line->SetBulgeFromRadius(m_radius.mm * 100, otherSide);
  }
  m_changedMask = 0;
  return TRUE;
}

BOOL CLineSizeDlg::OnApply() {
  // A field that does not parse keeps the sheet open before anything reaches the design.
  if (m_changedMask != 0 && !UpdateData(TRUE)) return FALSE;
  // Sent after the check above, so a refused field triggers nothing, and before ApplyToShape
  // alters the points.
  Notify(PN_BEFORE_CHANGE);
  if (m_changedMask != 0) {
    // The result needs no check, since the same fields have just parsed. The call also clears the
    // mask, so the highlights are refreshed after it.
    ApplyToShape();
    Notify(PN_LINE_CHANGED, m_pObject);
    LoadFromShape();
    ShowHighlights();
  }
  return CObjectPage::OnApply();
}

void CLineSizeDlg::EnableRadius(bool on) {
  Controls().Enable(IDC_RADIUS, on);
  Controls().Enable(IDC_RADIUS_LABEL, on);
}

void CLineSizeDlg::OnCommand(int notify, int id) {
  if (notify == EN_CHANGE) {
    for (const ChangedField& f : kFields)
      if (f.controlId == id) MarkChanged(f.bit);
    return;
  }
  if (notify != BN_CLICKED) return;
  switch (id) {
    case IDC_LINE:
      m_arc = 0;
      // The user typed no radius, but the bit must be set for the next apply to flatten the arc.
      MarkChanged(CHANGED_RADIUS);
      EnableRadius(false);
      break;
    case IDC_ARC:
      m_arc = 1;
      SetModified(TRUE);
      EnableRadius(true);
      break;
    case IDC_UNIT_MM:
    case IDC_UNIT_INCH:
      SetUnit(id == IDC_UNIT_MM ? 0 : 1);
      break;
    default:
      break;
  }
}

std::span<const ChangedField> CLineSizeDlg::HighlightedFields() const { return kFields; }
