/*
 * Lets the user choose how a print is scaled and drawn, and keeps the choices in the dialog's own
 * fields. Opening takes a snapshot of them, data exchange moves them to and from the controls, and
 * Cancel puts the snapshot back. The scale edits are usable only while the fit check is off.
 */
#include "dialogs/my_print_dlg.h"

#include "dialogs/data_exchange.h"
#include "platform/message_box.h"

namespace {

using D = CMyPrintDlg;

constexpr DialogItem kItems[] = {
    {D::IDC_FIT_TO_PAGE, CTL_CHECK, "Fit to page, aspect ratio", 10, 10, 140, 12, CS_GROUP},
    {D::IDC_MIRROR, CTL_CHECK, "Mirror", 10, 26, 140, 12},
    {D::IDC_PRINT_GRID, CTL_CHECK, "Print grid", 10, 42, 140, 12},
    {D::IDC_BACKGROUND, CTL_CHECK, "Background Color", 10, 58, 140, 12},
    {D::IDC_SCALE_X_LABEL, CTL_LABEL, "X scale factor", 10, 78, 70, 10},
    {D::IDC_SCALE_X, CTL_EDIT, "", 84, 76, 60, 14, CS_GROUP},
    {D::IDC_SCALE_Y_LABEL, CTL_LABEL, "Y scale factor", 10, 96, 70, 10},
    {D::IDC_SCALE_Y, CTL_EDIT, "", 84, 94, 60, 14, CS_GROUP},
    {IDOK, CTL_BUTTON, "OK", 160, 10, 60, 16, CS_GROUP},
    {IDCANCEL, CTL_BUTTON, "Cancel", 160, 30, 60, 16},
    {D::IDC_PRINTER, CTL_BUTTON, "Printer", 160, 50, 60, 16},
};

constexpr DialogTemplate kTemplate{D::IDD, "Print", 230, 120, kItems};

// A scale factor: a number, and greater than 0. The field changes only when both hold.
void ExchangeScale(CDataExchange& dx, int id, double& field) {
  // Working on a copy lets a refused number leave the field as it was.
  double value = field;
  DDX_Text(dx, id, value);
  if (!dx.m_bSaveAndValidate) return;
  // Written as a negated test so that NaN is refused along with 0 and negative numbers. The
  // assignment below relies on Fail not returning.
  if (!(value > 0)) dx.Fail(id, kEnterScaleFactorText);
  field = value;
}

}  // namespace

CMyPrintDlg::CMyPrintDlg() : CDialogLogic(kTemplate) {}

const char* CMyPrintDlg::GetCaption() const { return m_preview ? "Print preview" : "Print"; }

void CMyPrintDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Check(dx, IDC_FIT_TO_PAGE, m_fitToPage);
  DDX_Check(dx, IDC_MIRROR, m_mirror);
  DDX_Check(dx, IDC_PRINT_GRID, m_printGrid);
  DDX_Check(dx, IDC_BACKGROUND, m_background);
  // The fields are saved one after another, so a refused factor leaves the earlier ones changed:
  // with X 2 and Y 0, m_scaleX is already 2 when Y fails. OnCancel undoes that.
  ExchangeScale(dx, IDC_SCALE_X, m_scaleX);
  ExchangeScale(dx, IDC_SCALE_Y, m_scaleY);
}

BOOL CMyPrintDlg::OnInitDialog() {
  // The values must follow the member order of Choices; two swapped BOOLs would still compile.
  m_opened = Choices{m_fitToPage, m_mirror, m_printGrid, m_background, m_scaleX, m_scaleY};
  CDialogLogic::OnInitDialog();
  // Reads the check box itself, so it has to follow the base call that fills the controls.
  EnableScaleFields();
  Controls().Show(IDC_PRINTER, !m_preview);
  return TRUE;
}

void CMyPrintDlg::OnCancel() {
  m_fitToPage = m_opened.fitToPage;
  m_mirror = m_opened.mirror;
  m_printGrid = m_opened.printGrid;
  m_background = m_opened.background;
  m_scaleX = m_opened.scaleX;
  m_scaleY = m_opened.scaleY;
  CDialogLogic::OnCancel();
}

void CMyPrintDlg::OnCommand(int notify, int id) {
  if (notify != BN_CLICKED) return;
  if (id == IDC_FIT_TO_PAGE) {
    EnableScaleFields();
  } else if (id == IDC_PRINTER && m_onPrinter) {
    m_onPrinter();
  }
}

void CMyPrintDlg::EnableScaleFields() {
  // Asks the control, not m_fitToPage, because a click does not change the member until the next
  // data exchange.
  const bool on = Controls().GetCheck(IDC_FIT_TO_PAGE) == 0;
  for (int id : {IDC_SCALE_X, IDC_SCALE_Y, IDC_SCALE_X_LABEL, IDC_SCALE_Y_LABEL}) Controls().Enable(id, on);
}
