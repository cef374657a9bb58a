/*
 * Edits a D-hole live: each valid edit goes into the object at once and the preview is redrawn
 * from it. Lengths exist in three forms: the shown number, its value in mm, and the object's own
 * hundredths of a mm. SizesValid judges the mm values against the tool and decides whether OK and
 * Apply may act. Apply passes the object to the notify sink when an existing hole is edited; for a
 * new one the object already holds everything when OK closes the dialog. The object, the tools and
 * m_bEditing must be set before OnInitDialog.
 */
#include "dialogs/dhole_dlg.h"

#include "core/units.h"
#include "dialogs/data_exchange.h"
#include "platform/message_box.h"
#include "platform/painter.h"
#include "shapes/d_hole.h"

namespace {

using D = CDHoleDlg;

// CS_GROUP on "Double sides" ends the unit group, so DDX_Radio counts just mm as 0 and inch as 1.
const DialogItem kItems[] = {
    {IDC_STATIC, CTL_GROUPBOX, "Unit", 7, 4, 70, 40},
    {D::IDC_UNIT_MM, CTL_RADIO, "mm", 14, 16, 50, 10, CS_GROUP},
    {D::IDC_UNIT_INCH, CTL_RADIO, "inch", 14, 29, 50, 10},
    {D::IDC_DOUBLE_SIDES, CTL_CHECK, "Double sides", 86, 10, 80, 10, CS_GROUP},
    {IDC_STATIC, CTL_LABEL, "Width", 86, 30, 40, 10},
    {D::IDC_WIDTH, CTL_EDIT, "", 128, 28, 50, 13},
    {IDC_STATIC, CTL_LABEL, "Diameter", 86, 48, 40, 10},
    {D::IDC_DIAMETER, CTL_EDIT, "", 128, 46, 50, 13},
    {IDC_STATIC, CTL_LABEL, "Angle", 86, 66, 40, 10},
    {D::IDC_ANGLE, CTL_EDIT, "", 128, 64, 50, 13},
    {IDC_STATIC, CTL_LABEL, "Degree", 182, 66, 30, 10},
    {D::IDC_TOOL_LABEL, CTL_LABEL, "Tool", 7, 88, 30, 10},
    {D::IDC_TOOL, CTL_COMBO, "", 40, 86, 140, 100},
    {D::IDC_NOTE, CTL_LABEL, "Note:", 7, 106, 200, 20, CS_MULTILINE},
    {IDC_STATIC, CTL_GROUPBOX, "Pin position", 7, 130, 200, 64},
    {D::IDC_PIN_TO_CENTER, CTL_BUTTON, "Pin to center", 120, 144, 80, 14},
    {IDC_STATIC, CTL_LABEL, "X:", 14, 146, 12, 10},
    {D::IDC_PIN_X, CTL_EDIT, "", 28, 144, 80, 13},
    {IDC_STATIC, CTL_LABEL, "Y:", 14, 166, 12, 10},
    {D::IDC_PIN_Y, CTL_EDIT, "", 28, 164, 80, 13},
    {D::IDC_PREVIEW, CTL_PAINTED, "", 216, 8, 146, 186},
    {IDCANCEL, CTL_BUTTON, "Cancel", 200, 216, 50, 14},
    {D::IDC_APPLY, CTL_BUTTON, "Apply", 256, 216, 50, 14},
    {IDOK, CTL_BUTTON, "OK", 312, 216, 50, 14},
};

}  // namespace

const DialogTemplate kDHoleTemplate{CDHoleDlg::IDD, "D-Hole Prperties", 370, 240, kItems};

CDHoleDlg::CDHoleDlg() : CDialogLogic(kDHoleTemplate) {}

// Without a sink this returns 0, so the handlers can notify without a check of their own.
int CDHoleDlg::Notify(int code, CShape* copy) { return m_sink ? m_sink->OnPageNotify(code, copy) : 0; }

void CDHoleDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, IDC_DIAMETER, m_diameter);
  // The limits apply to the shown number, whichever unit is chosen. ReadField gets the same limits
  // from the edit handlers, so a change here belongs there too.
  DDV_MinMaxDouble(dx, IDC_DIAMETER, m_diameter, 0, 300);
  DDX_Text(dx, IDC_WIDTH, m_width);
  DDV_MinMaxDouble(dx, IDC_WIDTH, m_width, 0, 300);
  DDX_Text(dx, IDC_ANGLE, m_angle);
  DDX_Text(dx, IDC_PIN_X, m_pinX);
  DDV_MinMaxDouble(dx, IDC_PIN_X, m_pinX, -1000, 1000);
  DDX_Text(dx, IDC_PIN_Y, m_pinY);
  DDV_MinMaxDouble(dx, IDC_PIN_Y, m_pinY, -1000, 1000);
  DDX_Radio(dx, IDC_UNIT_MM, m_unitIndex);
  DDX_Check(dx, IDC_DOUBLE_SIDES, m_doubleSides);
}

BOOL CDHoleDlg::OnInitDialog() {
  CDialogLogic::OnInitDialog();
  FillToolCombo();
  Controls().Show(IDC_APPLY, m_bEditing != 0);
  LoadFromShape();
  // Cleared before UpdatePreview, which enables Apply from this mask; the dialog thus opens with
  // Apply disabled.
  m_changedMask = 0;
  UpdatePreview();
  return TRUE;
}

void CDHoleDlg::FillToolCombo() {
  if (m_pTools == nullptr) return;
  Controls().ResetContent(IDC_TOOL);
  int count = 0;
  for (const CTool& t : *m_pTools) {
    // Stopping at the first other tool, rather than skipping it, keeps each list position equal to
    // the tool's index in the array. The selection handler passes the list position straight to
    // SetTool and depends on this.
    if (t.GetType() != TOOLTYPE_END_MILL && t.GetType() != TOOLTYPE_NONE) break;
    Controls().AddString(IDC_TOOL, t.GetName());
    ++count;
  }
  if (count == 0 || m_pObject == nullptr) return;
  // A tool the list does not show (an engraver, say) stays the object's: writing "NO Tool" here
  // would give it to every selected D-hole at the next Apply.
  const int index = m_pObject->m_toolIndex;
  // With 5 tools listed, an object using tool 7 gets no selection and keeps its tool until the
  // user picks one.
  Controls().SetCurSel(IDC_TOOL, index >= 0 && index < count ? index : -1);
}

void CDHoleDlg::LoadFromShape() {
  if (m_pObject == nullptr) return;
  m_diameterMm = m_pObject->GetHeight() / 100;
  m_widthMm = m_pObject->GetWidth() / 100;
  m_pinXMm = m_pObject->GetPinX() / 100;
  m_pinYMm = m_pObject->GetPinY() / 100;
  m_diameter = m_diameterMm;
  m_width = m_widthMm;
  m_pinX = m_pinXMm;
  m_pinY = m_pinYMm;
  m_angle = m_pObject->GetAngle();
  // The option means one flat while the check box means two, so the value is inverted here and
  // again when the box is clicked.
  m_doubleSides = m_pObject->HasOption(OPTION_ONE_FLAT) ? 0 : 1;
  const int unit = m_pObject->GetUnit();
  // Any other unit of the object leaves the dialog's current index in place.
  if (unit == UNIT_MM) m_unitIndex = 0;
  if (unit == UNIT_INCH) m_unitIndex = 1;
  SetUnit(m_unitIndex);
}

void CDHoleDlg::SetUnit(int index) {
  m_unitIndex = index;
  m_factor = GetUnitFactor(index);
  m_decimals = GetUnitIndexDecimals(index);
  if (m_pObject && index == 0) m_pObject->SetUnit(UNIT_MM);
  if (m_pObject && index == 1) m_pObject->SetUnit(UNIT_INCH);
  // The shown numbers are computed from the mm values and not from each other, so repeated
  // switching loses nothing: 10 mm show as 0.394 inch and then as 10 again.
  m_diameter = RoundDecimals(m_diameterMm * m_factor, m_decimals);
  m_width = RoundDecimals(m_widthMm * m_factor, m_decimals);
  m_pinX = RoundDecimals(m_pinXMm * m_factor, m_decimals);
  m_pinY = RoundDecimals(m_pinYMm * m_factor, m_decimals);
  UpdateData(FALSE);
}

double CDHoleDlg::DisplayToMm(const double& shown) const {
  // The cast drops the rest instead of rounding: 0.394 inch is 10.0076 mm and becomes 10.007. A
  // negative pin position is cut towards zero, so -0.394 gives -10.007.
  if (m_unitIndex != 0) return static_cast<double>(static_cast<long long>(shown * 25.4 * 1000)) / 1000;
  return RoundToInt(shown * 100) / 100.0;
}

// Unlike DDX_Text this shows no message and moves no focus, because it runs while the user types
// and a lone "-" may be on its way to a number. On failure shown keeps its last good value.
bool CDHoleDlg::ReadField(int id, double min, double max, double& shown) const {
  double v = 0;
  if (!ParseDialogDouble(Controls().GetText(id), v) || v < min || v > max) return false;
  shown = v;
  return true;
}

bool CDHoleDlg::SizesValid() const {
  const double tool = m_pObject != nullptr ? 2 * m_pObject->GetToolRadius() : 0;
  // The width must be strictly smaller, since at equal values the circle has no flat left. With a
  // 2 mm tool and a diameter of 10, a width of 8 passes, 10 fails and 1 fails because the tool
  // does not fit. Without an object the tool counts as 0.
  return m_fieldsValid && tool <= m_diameterMm && tool <= m_widthMm && m_widthMm < m_diameterMm;
}

void CDHoleDlg::UpdateOk() { Controls().Enable(IDOK, SizesValid()); }

void CDHoleDlg::OnSizeEdit(bool diameter) {
  double& shown = diameter ? m_diameter : m_width;
  double& mm = diameter ? m_diameterMm : m_widthMm;
  m_changedMask = 1;
  // A text that is no length in the field's range is not taken; OK shows the range message.
  m_fieldsValid = ReadField(diameter ? IDC_DIAMETER : IDC_WIDTH, 0, 300, shown);
  // The mm value and the object keep the last size that could be read.
  if (!m_fieldsValid) {
    UpdateOk();
    UpdatePreview();
    return;
  }
  mm = DisplayToMm(shown);
  if (m_pObject == nullptr) return;
  // The mm value is already updated, so SizesValid fails and OK is disabled, but the object keeps
  // its previous size and the preview goes blank.
  if (2 * m_pObject->GetToolRadius() > mm) {
    ClearPreview();
    UpdateOk();
    return;
  }
  // The token must reach ResumeProtection, so no return may be placed between the two calls.
  const int token = m_pObject->SuspendProtection();
  if (diameter) {
    // The diameter is the shape's height and the flats reduce its width. A diameter of 12.5 mm is
    // set as 1250.
    m_pObject->SetHeight(RoundToInt(mm * 100), 1);
  } else {
    m_pObject->SetWidth(RoundToInt(mm * 100), 1);
  }
  m_pObject->ResumeProtection(token);
  // A width that is not below the diameter has reached the object by now; disabling OK and Apply
  // is what holds it back.
  UpdateOk();
  UpdatePreview();
}

void CDHoleDlg::OnCommand(int notify, int id) {
  if (m_pObject == nullptr) return;
  if (notify == BN_CLICKED && (id == IDC_UNIT_MM || id == IDC_UNIT_INCH)) {
    m_changedMask = 1;
    SetUnit(id == IDC_UNIT_MM ? 0 : 1);
    UpdatePreview();
  } else if (notify == EN_CHANGE && id == IDC_DIAMETER) {
    OnSizeEdit(true);
  } else if (notify == EN_CHANGE && id == IDC_WIDTH) {
    OnSizeEdit(false);
  } else if (notify == EN_CHANGE && id == IDC_ANGLE) {
    if (!ReadField(IDC_ANGLE, -1e9, 1e9, m_angle)) return;
    m_changedMask = 1;
    m_pObject->SetAngle(m_angle);
    UpdatePreview();
  } else if (notify == EN_CHANGE && (id == IDC_PIN_X || id == IDC_PIN_Y)) {
    const bool x = id == IDC_PIN_X;
    if (!ReadField(id, -1000, 1000, x ? m_pinX : m_pinY)) return;
    m_changedMask = 1;
    if (x) {
      m_pinXMm = DisplayToMm(m_pinX);
      // The other coordinate comes from the object and not from its edit, so typing X does not
      // round Y.
      m_pObject->MoveTo(RoundToInt(m_pinXMm * 100), m_pObject->GetPinY(), 1);
    } else {
      m_pinYMm = DisplayToMm(m_pinY);
      m_pObject->MoveTo(m_pObject->GetPinX(), RoundToInt(m_pinYMm * 100), 1);
    }
    UpdatePreview();
  } else if (notify == CBN_SELCHANGE && id == IDC_TOOL) {
    const int sel = Controls().GetCurSel(IDC_TOOL);
    if (sel >= 0) m_pObject->SetTool(sel);
    m_changedMask = 1;
    UpdateOk();
    // A tool too large for the sizes blanks the preview; UpdatePreview would not do so itself, as
    // it only lifts the blanking.
    m_cleared = !SizesValid();
    UpdatePreview();
  } else if (notify == BN_CLICKED && id == IDC_DOUBLE_SIDES) {
    m_doubleSides = Controls().GetCheck(IDC_DOUBLE_SIDES);
    m_pObject->SetOption(OPTION_ONE_FLAT, m_doubleSides ? FALSE : TRUE);
    m_changedMask = 1;
    UpdatePreview();
  } else if (notify == BN_CLICKED && id == IDC_PIN_TO_CENTER) {
    // This acts at once and leaves the changed mask alone. The sink hears of it before and after
    // the move, and both calls pass a null copy.
    Notify(PN_BEFORE_CHANGE);
    m_pObject->PinToCenter();
    Notify(PN_PIN_TO_CENTER);
    UpdatePreview();
  } else if (notify == BN_CLICKED && id == IDC_APPLY) {
    Apply();
  }
}

void CDHoleDlg::Apply() {
  // The sizes are tested again here, so the state of the button is not relied on. For a new D-hole
  // m_bEditing is not 1 and nothing is sent.
  if (m_pObject == nullptr || !SizesValid() || m_bEditing != 1 || m_changedMask == 0) return;
  Notify(PN_BEFORE_CHANGE);
  const int token = m_pObject->SuspendProtection();
  Notify(PN_SHAPE_CHANGED, m_pObject);
  m_pObject->ResumeProtection(token);
  // Clearing the mask lets UpdatePreview disable Apply and keeps a following OK from sending the
  // same change twice.
  m_changedMask = 0;
  UpdatePreview();
}

void CDHoleDlg::OnOK() {
  if (!SizesValid()) return;
  Apply();
  CDialogLogic::OnOK();
}

void CDHoleDlg::UpdatePreview() {
  // A blanked preview stays blank through other edits until the sizes are valid again.
  if (SizesValid()) m_cleared = false;
  Controls().Invalidate(IDC_PREVIEW);
  Controls().Enable(IDC_APPLY, m_changedMask != 0 && SizesValid());
}

void CDHoleDlg::ClearPreview() {
  m_cleared = true;
  Controls().Invalidate(IDC_PREVIEW);
}

void CDHoleDlg::OnPaintControl(int id, CDC& dc) {
  if (id != IDC_PREVIEW) return;
  const CSize size = dc.GetClientSize();
  dc.FillSolidRect(0, 0, size.cx, size.cy, RGB(255, 255, 255));
  if (m_cleared || m_pObject == nullptr) return;
  // The cache is dropped first so that the drawing follows the edits just written into the object.
  m_pObject->InvalidateCache();
  m_pObject->Draw(&dc, 100, 0, m_pTools);
}
