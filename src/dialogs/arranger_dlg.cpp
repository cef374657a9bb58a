/*
 * Runs the array dialog directly on the caller's settings: m_s is a reference, so what the
 * exchange reads lands there at once. Each distance exists twice, in mm and as the number shown in
 * the chosen unit. SetUnit derives the shown numbers from the mm values, and OnOK derives the mm
 * values from the shown ones after a successful read. A click on a mode, axis or angle button
 * first reads the controls and then enables what applies, since EnableControls looks at the
 * settings and not at the controls.
 */
#include "dialogs/arranger_dlg.h"

#include <algorithm>

#include "core/units.h"
#include "dialogs/data_exchange.h"

namespace {

using D = CArrangerDlg;
using S = ArrayDlgSettings;

// Order and CS_GROUP matter here: DDX_Radio counts the radio buttons from a group's first one up
// to the next item with CS_GROUP. Linear is thus 0 and Circular 1 although edits and labels stand
// between them, and the flag on "Angle grew" keeps the angle buttons from counting as modes 2 and
// 3.
const DialogItem kItems[] = {
    {IDC_STATIC, CTL_GROUPBOX, "Unit", 7, 4, 70, 40},
    {D::IDC_UNIT_MM, CTL_RADIO, "mm", 14, 16, 50, 10, CS_GROUP},
    {D::IDC_UNIT_INCH, CTL_RADIO, "Inch", 14, 29, 50, 10},
    {IDC_STATIC, CTL_GROUPBOX, "Linear", 7, 48, 180, 62, CS_GROUP},
    {D::IDC_LINEAR, CTL_RADIO, "", 14, 60, 10, 10, CS_GROUP},
    {D::IDC_DISTANCE_LABEL, CTL_LABEL, "Distance", 60, 60, 50, 10},
    {D::IDC_COUNT_LABEL, CTL_LABEL, "Count", 130, 60, 40, 10},
    {D::IDC_X_ON, CTL_CHECK, "X", 24, 74, 30, 10},
    {D::IDC_X_DISTANCE, CTL_EDIT, "", 60, 72, 60, 13},
    {D::IDC_X_COUNT, CTL_EDIT, "", 130, 72, 40, 13},
    {D::IDC_Y_ON, CTL_CHECK, "Y", 24, 92, 30, 10},
    {D::IDC_Y_DISTANCE, CTL_EDIT, "", 60, 90, 60, 13},
    {D::IDC_Y_COUNT, CTL_EDIT, "", 130, 90, 40, 13},
    {IDC_STATIC, CTL_GROUPBOX, "Circular", 7, 114, 180, 76},
    {D::IDC_CIRCULAR, CTL_RADIO, "", 14, 126, 10, 10},
    {D::IDC_CIRCULAR_COUNT_LABEL, CTL_LABEL, "Count", 60, 126, 40, 10},
    {D::IDC_CIRCULAR_COUNT, CTL_EDIT, "", 130, 124, 40, 13},
    {D::IDC_ANGLE_MODE_STEP, CTL_RADIO, "Angle grew", 24, 146, 60, 10, CS_GROUP},
    {D::IDC_ANGLE_STEP, CTL_EDIT, "", 90, 144, 50, 13},
    {D::IDC_STEP_DEGREE, CTL_LABEL, "Degree", 144, 146, 36, 10},
    {D::IDC_ANGLE_MODE_TOTAL, CTL_RADIO, "Total angle", 24, 166, 60, 10},
    {D::IDC_TOTAL_ANGLE, CTL_EDIT, "", 90, 164, 50, 13},
    {D::IDC_TOTAL_DEGREE, CTL_LABEL, "Degree", 144, 166, 36, 10},
    {D::IDC_OK, CTL_BUTTON, "OK", 194, 8, 50, 14, CS_GROUP},
    {D::IDC_CANCEL, CTL_BUTTON, "cancel", 194, 26, 50, 14},
};

}  // namespace

const DialogTemplate kArrangerTemplate{CArrangerDlg::IDD, "Array placement", 251, 197, kItems};

CArrangerDlg::CArrangerDlg(ArrayDlgSettings& settings) : CDialogLogic(kArrangerTemplate), m_s(settings) {}

BOOL CArrangerDlg::OnInitDialog() {
  CDialogLogic::OnInitDialog();
  EnableControls(m_s.m_mode);
  SetUnit(m_s.m_unitIndex);
  return TRUE;
}

void CArrangerDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Radio(dx, IDC_UNIT_MM, m_s.m_unitIndex);
  DDX_Radio(dx, IDC_LINEAR, m_s.m_mode);
  DDX_Check(dx, IDC_X_ON, m_s.m_xOn);
  DDX_Check(dx, IDC_Y_ON, m_s.m_yOn);
  DDX_Text(dx, IDC_X_DISTANCE, m_s.m_xDistanceShown);
  DDX_Text(dx, IDC_X_COUNT, m_s.m_xCount);
  DDV_MinMaxInt(dx, IDC_X_COUNT, m_s.m_xCount, 1, kMaxCount);
  DDX_Text(dx, IDC_Y_DISTANCE, m_s.m_yDistanceShown);
  DDX_Text(dx, IDC_Y_COUNT, m_s.m_yCount);
  // Rows times columns: a grid of 1000 x 1000 would be a million copies of each object.
  const int columns = m_s.m_xOn ? m_s.m_xCount : 1;
  // With 1000 columns, 10000 / 1000 leaves at most 10 rows; with 3 columns the quotient 3333 is
  // cut to 1000. The column count is the divisor, so it has to be exchanged and checked before the
  // rows.
  DDV_MinMaxInt(dx, IDC_Y_COUNT, m_s.m_yCount, 1, m_s.m_yOn ? std::min(kMaxCount, kMaxGridCells / columns) : kMaxCount);
  DDX_Text(dx, IDC_CIRCULAR_COUNT, m_s.m_circularCount);
  DDV_MinMaxInt(dx, IDC_CIRCULAR_COUNT, m_s.m_circularCount, 1, kMaxCount);
  DDX_Text(dx, IDC_ANGLE_STEP, m_s.m_angleStep);
  DDX_Text(dx, IDC_TOTAL_ANGLE, m_s.m_totalAngle);
  DDX_Radio(dx, IDC_ANGLE_MODE_STEP, m_s.m_angleMode);
}

// The two mode buttons are left alone, so the user can still switch. A mode that is neither value
// disables both halves.
void CArrangerDlg::EnableControls(int mode) {
  IControls& c = Controls();
  const bool linear = mode == S::MODE_LINEAR, circular = mode == S::MODE_CIRCULAR;
  for (int id : {IDC_X_ON, IDC_Y_ON, IDC_DISTANCE_LABEL, IDC_COUNT_LABEL}) c.Enable(id, linear);
  for (int id : {IDC_X_DISTANCE, IDC_X_COUNT}) c.Enable(id, linear && m_s.m_xOn);
  for (int id : {IDC_Y_DISTANCE, IDC_Y_COUNT}) c.Enable(id, linear && m_s.m_yOn);
  for (int id : {IDC_CIRCULAR_COUNT, IDC_ANGLE_MODE_STEP, IDC_ANGLE_MODE_TOTAL, IDC_CIRCULAR_COUNT_LABEL})
    c.Enable(id, circular);
  for (int id : {IDC_ANGLE_STEP, IDC_STEP_DEGREE}) c.Enable(id, circular && m_s.m_angleMode == S::ANGLE_STEP);
  for (int id : {IDC_TOTAL_ANGLE, IDC_TOTAL_DEGREE}) c.Enable(id, circular && m_s.m_angleMode == S::ANGLE_TOTAL);
}

// The mm values stay as they are, so switching back and forth adds no rounding: 20 mm show as
// 0.787 inch and then as 20 again.
void CArrangerDlg::SetUnit(int index) {
  m_s.m_unitIndex = index;
  const double factor = GetUnitFactor(index);
  const int decimals = GetUnitIndexDecimals(index);
  m_s.m_xDistanceShown = RoundDecimals(m_s.m_xDistanceMm * factor, decimals);
  m_s.m_yDistanceShown = RoundDecimals(m_s.m_yDistanceMm * factor, decimals);
  UpdateData(FALSE);
}

void CArrangerDlg::OnCommand(int notify, int id) {
  if (notify != BN_CLICKED) return;  // the edits' change notifications do nothing
  switch (id) {
    case IDC_OK:
      OnOK();
      break;
    case IDC_CANCEL:
      OnCancel();
      break;
    case IDC_UNIT_MM:
      SetUnit(0);
      break;
    case IDC_UNIT_INCH:
      SetUnit(1);
      break;
    case IDC_LINEAR:
    case IDC_CIRCULAR:
    case IDC_ANGLE_MODE_STEP:
    case IDC_ANGLE_MODE_TOTAL:
    case IDC_X_ON:
    case IDC_Y_ON:
      // The mode and the axis boxes are exchanged ahead of the numbers, so their new state reaches
      // EnableControls even if a number stops the exchange.
      UpdateData(TRUE);
      EnableControls(m_s.m_mode);
      break;
    default:
      break;
  }
}

void CArrangerDlg::OnOK() {
  // A refused field keeps the dialog open and the mm distances as they were.
  if (!UpdateData(TRUE)) return;
  const BOOL inch = m_s.m_unitIndex == 1;
  m_s.m_xDistanceMm = DisplayToMm(m_s.m_xDistanceShown, inch);
  m_s.m_yDistanceMm = DisplayToMm(m_s.m_yDistanceShown, inch);
  CDialogLogic::OnOK();
}
