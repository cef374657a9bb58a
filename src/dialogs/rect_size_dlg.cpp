/*
 * Edits the size, corners, slants, pin, rotation, tool and flips of the copy. Lengths are held as
 * texts in m_fieldUnit, and Exchange moves them both ways: storing writes the fields marked in
 * m_changedMask, loading rebuilds the texts and sets which controls are shown and enabled.
 * OnCommand mostly marks fields, but scaling with the group and moving the pin to the centre
 * change the copy at once. OnApply stores, picks a tool if automatic selection is on, notifies and
 * reloads; leaving the page runs it as well.
 */
#include "dialogs/rect_size_dlg.h"

#include "core/machining.h"
#include "core/shape.h"
#include "dialogs/data_exchange.h"
#include "platform/numbers.h"

namespace {

using D = CRectSizeDlg;

const DialogItem kItems[] = {
    {D::IDC_UNIT_GROUP, CTL_GROUPBOX, "Unit", 7, 4, 80, 40},
    {D::IDC_UNIT_MM, CTL_RADIO, "mm", 14, 16, 60, 10, CS_GROUP},
    {D::IDC_UNIT_INCH, CTL_RADIO, "Inch", 14, 29, 60, 10},
    {D::IDC_DIMENSION_GROUP, CTL_GROUPBOX, "Dimension", 7, 47, 140, 46},
    {D::IDC_WIDTH_LABEL, CTL_LABEL, "Width:", 14, 60, 44, 10},
    {D::IDC_WIDTH, CTL_EDIT, "", 60, 58, 80, 13},
    {D::IDC_HEIGHT_LABEL, CTL_LABEL, "Height:", 14, 76, 44, 10},
    {D::IDC_HEIGHT, CTL_EDIT, "", 60, 74, 80, 13},
    {D::IDC_CORNERS_GROUP, CTL_GROUPBOX, "Corners", 7, 96, 140, 60},
    {D::IDC_XY_SYMMETRIC, CTL_CHECK, "XY Symetric", 14, 107, 100, 10},
    {D::IDC_RADIUS_X_LABEL, CTL_LABEL, "X Radius:", 14, 123, 44, 10},
    {D::IDC_RADIUS_X, CTL_EDIT, "", 60, 121, 80, 13},
    {D::IDC_RADIUS_Y_LABEL, CTL_LABEL, "Y Radius:", 14, 139, 44, 10},
    {D::IDC_RADIUS_Y, CTL_EDIT, "", 60, 137, 80, 13},
    {D::IDC_TRAPEZOID_GROUP, CTL_GROUPBOX, "Trapezoid", 7, 159, 140, 46},
    {D::IDC_ANGLE_RIGHT_LABEL, CTL_LABEL, "Angle right:", 14, 172, 44, 10},
    {D::IDC_ANGLE_RIGHT, CTL_EDIT, "", 60, 170, 60, 13},
    {D::IDC_ANGLE_RIGHT_DEG, CTL_LABEL, "deg.", 124, 172, 20, 10},
    {D::IDC_ANGLE_LEFT_LABEL, CTL_LABEL, "Angle left:", 14, 188, 44, 10},
    {D::IDC_ANGLE_LEFT, CTL_EDIT, "", 60, 186, 60, 13},
    {D::IDC_ANGLE_LEFT_DEG, CTL_LABEL, "deg.", 124, 188, 20, 10},
    {D::IDC_PIN_GROUP, CTL_GROUPBOX, "Pin position", 155, 4, 152, 80},
    {D::IDC_PIN_X_LABEL, CTL_LABEL, "Pin X:", 162, 18, 30, 10},
    {D::IDC_PIN_X, CTL_EDIT, "", 194, 16, 66, 13},
    {D::IDC_PIN_Y_LABEL, CTL_LABEL, "Pin Y:", 162, 34, 30, 10},
    {D::IDC_PIN_Y, CTL_EDIT, "", 194, 32, 66, 13},
    {D::IDC_PIN_TO_CENTER, CTL_BUTTON, "Move pin to\n center of\nshape", 264, 14, 41, 34, CS_MULTILINE},
    {D::IDC_PIN_ONLY, CTL_CHECK, "Don't move object (move Pin only )", 162, 62, 142, 10},
    {D::IDC_ROTATION_GROUP, CTL_GROUPBOX, "Rotation about pin", 155, 87, 152, 30},
    {D::IDC_ROTATION_LABEL, CTL_LABEL, "Angle:", 162, 101, 30, 10},
    {D::IDC_ROTATION, CTL_EDIT, "", 194, 99, 70, 13},
    {D::IDC_ROTATION_DEGREE, CTL_LABEL, "degree", 268, 101, 34, 10},
    {D::IDC_TOOL_GROUP, CTL_GROUPBOX, "Tool diameter", 155, 120, 152, 46},
    {D::IDC_AUTO_TOOL, CTL_CHECK, "automatic selection", 162, 132, 120, 10},
    {D::IDC_TOOL, CTL_COMBO, "", 162, 146, 138, 100},
    {D::IDC_FLIP_H, CTL_CHECK, "Flip Horizontal", 155, 172, 72, 10},
    {D::IDC_FLIP_V, CTL_CHECK, "Flip Vertical", 232, 172, 72, 10},
    {D::IDC_SCALE_WITH_GROUP, CTL_CHECK, "Scale with group", 155, 188, 100, 10},
    {D::IDC_STATUS, CTL_LABEL, "ERROR Text:", 7, 210, 300, 10},
};

// Which edit shows which field, in the order the fields are read.
const ChangedField kFields[] = {
    {D::CHANGED_WIDTH, D::IDC_WIDTH},           {D::CHANGED_HEIGHT, D::IDC_HEIGHT},
    {D::CHANGED_RADIUS_X, D::IDC_RADIUS_X},     {D::CHANGED_RADIUS_Y, D::IDC_RADIUS_Y},
    {D::CHANGED_ROTATION, D::IDC_ROTATION},     {D::CHANGED_PIN_X, D::IDC_PIN_X},
    {D::CHANGED_PIN_Y, D::IDC_PIN_Y},           {D::CHANGED_ANGLE_RIGHT, D::IDC_ANGLE_RIGHT},
    {D::CHANGED_ANGLE_LEFT, D::IDC_ANGLE_LEFT},
};

constexpr const char* kNoToolFitsText = "Change radius or tool diameter !";
constexpr COLORREF kStatusColor = RGB(255, 0, 0);
// The mode word's top four bits are requests to ApplyChanges (the pin-only move among them) that
// hold for one apply only.
constexpr int32_t kOneApplyModeBits = static_cast<int32_t>(0xF0000000u);

// An angle of 45 gives 45.00 and a degree sign; LeadingValue takes only the number when the text
// is read back.
std::string AngleText(double degrees) { return FormatFixed(RoundDecimals(degrees, 2), 2) + "\xB0"; }

}  // namespace

const DialogTemplate kRectSizeTemplate{CRectSizeDlg::IDD, "Size", 314, 222, kItems};

// The unit passed in holds until the page is initialised; SetUnit replaces it whenever the copy's
// unit code is mm or inch.
CRectSizeDlg::CRectSizeDlg(CShape* copy, CArray<CTool>* tools, LengthUnit unit)
    : CObjectPage(kRectSizeTemplate, copy, tools), m_fieldUnit(unit) {}

BOOL CRectSizeDlg::OnInitDialog() {
  CObjectPage::OnInitDialog();
  Controls().SetText(IDC_STATUS, "");
  // Equal radii, two zeros included, start the check ticked. This must be set before the next
  // call, because Exchange(FALSE) uses it to choose the Y radius text and to enable that edit.
  m_xySymmetric = m_pObject->GetParamA() == m_pObject->GetParamB() ? 1 : 0;
  SetUnitFromShape();
  AfterEvent();
  return TRUE;
}

void CRectSizeDlg::SetUnitFromShape() {
  const int unit = m_pObject->GetUnit();
  if (unit == UNIT_MM) SetUnit(0);
  if (unit == UNIT_INCH) SetUnit(1);
  // Any other code: the page's cancel handler, which does nothing.
}

void CRectSizeDlg::SetUnit(int index) {
  SetUnitIndex(index);
  // Must change before Exchange, which formats with it. The texts are rebuilt from the copy's
  // lengths, not converted from what the edits hold.
  m_fieldUnit = index == 0 ? LENGTH_MM : LENGTH_INCH;
  Exchange(FALSE);
}

void CRectSizeDlg::DoDataExchange(CDataExchange& dx) {
  // A changed length must start with a number; "abc" would otherwise make the length 0.
  auto length = [&](int id, std::string& text, uint32_t bit) {
    DDX_Text(dx, id, text);
    // Unmarked lengths are let through unchecked, since Exchange(TRUE) writes back a length only
    // for a mark. The pin is the exception: a mark on one coordinate stores both.
    if (dx.m_bSaveAndValidate && IsMarked(bit) && !HasLeadingNumber(text)) dx.Fail(id, kEnterNumberText);
  };
  length(IDC_WIDTH, m_width, CHANGED_WIDTH);
  length(IDC_HEIGHT, m_height, CHANGED_HEIGHT);
  length(IDC_RADIUS_X, m_radiusX, CHANGED_RADIUS_X);
  length(IDC_RADIUS_Y, m_radiusY, CHANGED_RADIUS_Y);
  // The angles skip the number check; LeadingValue reads a text without a number as 0.
  DDX_Text(dx, IDC_ROTATION, m_rotation);
  length(IDC_PIN_X, m_pinX, CHANGED_PIN_X);
  length(IDC_PIN_Y, m_pinY, CHANGED_PIN_Y);
  DDX_Text(dx, IDC_ANGLE_RIGHT, m_angleRight);
  DDX_Text(dx, IDC_ANGLE_LEFT, m_angleLeft);
  DDX_Check(dx, IDC_PIN_ONLY, m_pinOnly);
  DDX_Check(dx, IDC_FLIP_H, m_flipH);
  DDX_Check(dx, IDC_FLIP_V, m_flipV);
  DDX_Check(dx, IDC_AUTO_TOOL, m_autoTool);
  DDX_Check(dx, IDC_SCALE_WITH_GROUP, m_scaleWithGroup);
  DDX_Check(dx, IDC_XY_SYMMETRIC, m_xySymmetric);
  DDX_CBIndex(dx, IDC_TOOL, m_tool);
  DDX_Radio(dx, IDC_UNIT_MM, m_unitIndex);
}

// Reads the text in the unit the edits show and converts it to the shape's hundredths of a mm:
// with inch, "0.5" becomes 0.5 * 2540 = 1270.
double CRectSizeDlg::Internal(const std::string& text) const {
  return UnitToInternal(ParseLength(text, m_fieldUnit), m_fieldUnit);
}

BOOL CRectSizeDlg::Exchange(BOOL store) {
  CShape& s = *m_pObject;
  IControls& ui = Controls();
  if (store) {
    // Comes before the first setter, so a field that fails the check leaves the copy unchanged.
    if (!UpdateData(TRUE)) return FALSE;
    if (IsMarked(CHANGED_UNIT)) StoreUnitToShape();
    if (IsMarked(CHANGED_AUTO_TOOL)) s.SetAutoTool(m_autoTool);
    // An empty combo gives m_tool -1, which must not become a tool index.
    if (IsMarked(CHANGED_TOOL) && m_tool >= 0) s.m_toolIndex = m_tool;
    if (IsMarked(CHANGED_WIDTH)) s.SetWidth(Internal(m_width), FALSE);
    if (IsMarked(CHANGED_HEIGHT)) s.SetHeight(Internal(m_height), FALSE);
    // While symmetric, the X radius drives both parameters: typing 5 stores 5 in A and in B.
    if (IsMarked(CHANGED_RADIUS_X)) {
      if (m_xySymmetric) s.SetParamB(Internal(m_radiusX));
      s.SetParamA(Internal(m_radiusX));
    }
    // Ticking the symmetry check marks this bit too. With X at 5 and Y at 3 the store then puts 5
    // into B, although the Y edit may still show 3.
    if (IsMarked(CHANGED_RADIUS_Y)) s.SetParamB(Internal(m_xySymmetric ? m_radiusX : m_radiusY));
    if (IsMarked(CHANGED_ROTATION)) s.SetAngle(LeadingValue(m_rotation));
    if (IsMarked(CHANGED_ANGLE_RIGHT)) s.SetSlantB(LeadingValue(m_angleRight));
    if (IsMarked(CHANGED_ANGLE_LEFT)) s.SetSlantA(LeadingValue(m_angleLeft));
    if (IsMarked(CHANGED_PIN_X | CHANGED_PIN_Y)) {
      // One marked coordinate is enough to store both; the other is taken from its text as shown.
      const double x = Internal(m_pinX), y = Internal(m_pinY);
      if (m_pinOnly) {
        s.MovePin(x, y, 1);
        // Carries the kind of move along with the copy; OnApply clears the bit again once
        // PN_SHAPE_CHANGED has been sent.
        s.m_mode |= MODE_PIN_ONLY;
      } else {
        s.MoveTo(x, y, 1);
      }
    }
    // The call names no target state, so it depends on OnFlip having marked the bit only where the
    // check differs from the copy.
    if (IsMarked(CHANGED_FLIP_H)) s.FlipH(0);
    if (IsMarked(CHANGED_FLIP_V)) s.FlipV(0);
    ui.Enable(IDC_TOOL, !m_autoTool);
    return TRUE;
  }

  FillToolNames(IDC_TOOL);
  // Taken from the combo after it was filled, so the final UpdateData selects the same row again.
  m_tool = ui.GetCurSel(IDC_TOOL);
  const bool symmetric = m_xySymmetric != 0;
  ui.Enable(IDC_RADIUS_Y, !symmetric);
  ui.Enable(IDC_RADIUS_Y_LABEL, !symmetric);
  // While symmetric, the disabled Y edit repeats the X radius instead of showing parameter B.
  FormatInternalLength(m_radiusY, symmetric ? s.GetParamA() : s.GetParamB(), m_fieldUnit);
  FormatInternalLength(m_width, s.GetWidth(), m_fieldUnit);
  FormatInternalLength(m_height, s.GetHeight(), m_fieldUnit);
  FormatInternalLength(m_radiusX, s.GetParamA(), m_fieldUnit);
  FormatInternalLength(m_pinX, s.GetPinX(), m_fieldUnit);
  FormatInternalLength(m_pinY, s.GetPinY(), m_fieldUnit);
  m_rotation = AngleText(s.GetAngle());
  m_angleRight = AngleText(s.GetSlantB());
  m_angleLeft = AngleText(s.GetSlantA());
  m_flipH = s.IsMirroredX();
  m_flipV = s.IsMirroredY();
  const bool slants = s.GetParamA() != 0 && s.GetParamB() != 0;
  ui.Enable(IDC_ANGLE_RIGHT, slants);
  ui.Enable(IDC_ANGLE_LEFT, slants);

  const int type = s.GetType();
  const bool group = type == SHAPE_GROUP;
  // Groups, ellipses and arcs have no corners to edit, so the controls for corners and for slants
  // are hidden for them.
  const bool round = group || type == SHAPE_ELLIPSE || type == SHAPE_ARC;
  for (int id :
       {IDC_CORNERS_GROUP, IDC_XY_SYMMETRIC, IDC_RADIUS_X_LABEL, IDC_RADIUS_Y_LABEL, IDC_RADIUS_X, IDC_RADIUS_Y})
    ui.Show(id, !round);
  for (int id : {IDC_TOOL_GROUP, IDC_AUTO_TOOL, IDC_TOOL}) ui.Show(id, !group);
  // The slants need a shape with corners and a machining type other than MT_CAVITY.
  const bool trapezoid = !round && MachiningTypeOf(s.m_mode) != MT_CAVITY;
  for (int id : {IDC_TRAPEZOID_GROUP, IDC_ANGLE_RIGHT_LABEL, IDC_ANGLE_RIGHT, IDC_ANGLE_RIGHT_DEG, IDC_ANGLE_LEFT_LABEL,
                 IDC_ANGLE_LEFT, IDC_ANGLE_LEFT_DEG})
    ui.Show(id, trapezoid);

  const bool rotation = !s.IsRotationProtected();
  for (int id : {IDC_ROTATION, IDC_ROTATION_GROUP, IDC_ROTATION_LABEL, IDC_ROTATION_DEGREE}) ui.Enable(id, rotation);
  ui.Enable(IDC_WIDTH, !s.IsWidthProtected());
  ui.Enable(IDC_WIDTH_LABEL, !s.IsWidthProtected());
  ui.Enable(IDC_HEIGHT, !s.IsHeightProtected());
  ui.Enable(IDC_HEIGHT_LABEL, !s.IsHeightProtected());

  m_scaleWithGroup = s.ResizesWithGroup();
  m_autoTool = s.IsAutoTool();
  // Comes after all fields are set, since it writes the whole set to the controls in one go.
  UpdateData(FALSE);
  ui.Enable(IDC_TOOL, !m_autoTool);
  return TRUE;
}

void CRectSizeDlg::StoreUnitToShape() {
  if (!IsMarked(CHANGED_UNIT)) return;
  if (m_unitIndex == 0) m_pObject->SetUnit(UNIT_MM);
  if (m_unitIndex == 1) m_pObject->SetUnit(UNIT_INCH);
}

int CRectSizeDlg::AutoSelectTool() {
  // Not every kind writes the index when it finds no tool: start from "none".
  int index = -1;
  m_pObject->GetAutoTool(index);
  if (index < 0) {
    Controls().SetText(IDC_STATUS, kNoToolFitsText);
    return 0;
  }
  Controls().SetText(IDC_STATUS, "");
  m_tool = index;
  Controls().SetCurSel(IDC_TOOL, index);
  // Written straight into the copy because Exchange(TRUE) has already run when OnApply gets here;
  // a mark alone would come too late.
  m_pObject->m_toolIndex = index;
  MarkChanged(CHANGED_TOOL);
  return 1;
}

BOOL CRectSizeDlg::OnApply() {
  if (m_changedMask != 0) {
    // A refusal returns with the marks intact, so the same fields are stored at the next attempt.
    if (!Exchange(TRUE)) return FALSE;
    // Runs after the store so that the choice is based on the new dimensions. If no tool fits, the
    // apply still goes on with the previous tool and the status text explains it.
    if (m_autoTool) AutoSelectTool();
    Notify(PN_BEFORE_CHANGE);
    m_changedMask = 0;
    Notify(PN_SHAPE_CHANGED, m_pObject);
    // Cleared only after the notification, because the receiver must still see the requests; left
    // set, they would act again at the next apply.
    m_pObject->m_mode &= ~kOneApplyModeBits;
    // Shows what the copy really holds now, which can differ from the typed text where a setter
    // refused or a value was rounded.
    Exchange(FALSE);
    ShowHighlights();
  }
  return CObjectPage::OnApply();
}

BOOL CRectSizeDlg::OnSetActive() {
  // The other pages edit the same copy, so the fields are rebuilt from it before the base class
  // puts them into the controls.
  SetUnitFromShape();
  return CObjectPage::OnSetActive();
}

BOOL CRectSizeDlg::OnKillActive() {
  // Leaving the page applies it, so the next page works on the stored values. ApplyAll calls
  // OnApply once more after this; with no marks set that call sends no notification.
  if (!OnApply()) return FALSE;
  SetModified(FALSE);
  return CObjectPage::OnKillActive();
}

void CRectSizeDlg::OnFlip(uint32_t bit, int checked, BOOL mirrored) {
  // Marked only while the check differs from the copy: ticking twice flips nothing.
  if ((checked != 0) != (mirrored != FALSE))
    m_changedMask |= bit;
  else
    m_changedMask &= ~bit;
  SetModified(TRUE);
}

void CRectSizeDlg::OnCommand(int notify, int id) {
  if (notify == EN_CHANGE) {
    // Only edits listed in kFields take a mark; the other controls are handled by the
    // notifications below.
    for (const ChangedField& f : kFields)
      if (f.controlId == id) MarkChanged(f.bit);
    return;
  }
  if (notify == CBN_SELCHANGE && id == IDC_TOOL) {
    MarkChanged(CHANGED_TOOL);
    return;
  }
  if (notify != BN_CLICKED) return;
  switch (id) {
    case IDC_AUTO_TOOL:
      MarkChanged(CHANGED_AUTO_TOOL);
      if (!UpdateData(TRUE)) return;
      // The tool is chosen and applied at once. The apply stores the marked fields itself, so a
      // marked flip is made once, not twice.
      if (m_autoTool)
        OnApply();
      else
        Controls().Enable(IDC_TOOL, true);
      break;
    case IDC_SCALE_WITH_GROUP:
      if (!UpdateData(TRUE)) return;
      MarkChanged(CHANGED_SCALE_WITH_GROUP);
      // Stored at once because Exchange(TRUE) does not write this setting. The mark is still
      // needed: without one OnApply would send no notification.
      m_pObject->SetResizeWithGroup(m_scaleWithGroup);
      break;
    case IDC_XY_SYMMETRIC:
      if (!UpdateData(TRUE)) return;
      // Marked on ticking and unticking alike: the next apply gives B the X radius when ticked and
      // the Y edit's value when not.
      MarkChanged(CHANGED_RADIUS_Y);
      Controls().Enable(IDC_RADIUS_Y, !m_xySymmetric);
      Controls().Enable(IDC_RADIUS_Y_LABEL, !m_xySymmetric);
      break;
    case IDC_PIN_ONLY:
      // No mark is set, as the check alone changes nothing; it only decides how the next pin
      // change is carried out.
      UpdateData(TRUE);
      break;
    case IDC_UNIT_MM:
    case IDC_UNIT_INCH: {
      const int chosen = id == IDC_UNIT_MM ? 0 : 1;
      if (m_unitIndex == chosen) break;
      // The copy gets the new unit only at the next apply, through StoreUnitToShape; until then
      // just the display changes.
      m_changedMask |= CHANGED_UNIT;
      SetUnit(chosen);
      SetModified(TRUE);
      break;
    }
    case IDC_PIN_TO_CENTER:
      // Acts at once and needs no Apply. The closing notification carries no shape, and the reload
      // then shows the new pin position.
      Notify(PN_BEFORE_CHANGE);
      m_pObject->PinToCenter();
      Notify(PN_PIN_TO_CENTER);
      Exchange(FALSE);
      break;
    case IDC_FLIP_H:
      // Brings m_flipH up to date first, since OnFlip compares it with the copy's mirror state.
      if (!UpdateData(TRUE)) return;
      OnFlip(CHANGED_FLIP_H, m_flipH, m_pObject->IsMirroredX());
      break;
    case IDC_FLIP_V:
      if (!UpdateData(TRUE)) return;
      OnFlip(CHANGED_FLIP_V, m_flipV, m_pObject->IsMirroredY());
      break;
    default:
      break;
  }
}

std::span<const ChangedField> CRectSizeDlg::HighlightedFields() const { return kFields; }

void CRectSizeDlg::AfterEvent() {
  CObjectPage::AfterEvent();
  ControlColours red;
  red.hasText = true;
  red.text = kStatusColor;
  // The status label is not in kFields, so the base class leaves its colours alone and they are
  // set here.
  Controls().SetColours(IDC_STATUS, red);
}
