#include "dialogs/wx/modal_dialogs.h"

#include "dialogs/arranger_dlg.h"
#include "dialogs/dimension_dlg.h"
#include "dialogs/wx/logic_dialog.h"

PanelDialogResult RunPanelPropertiesDialog(wxWindow* parent, IMessageBox* messages, PanelDialogValues& values) {
  CDimensionDlg dlg(values);
  CWxLogicDialog window(parent, dlg, messages, CDimensionDlg::IDC_OK, CDimensionDlg::IDC_CANCEL);
  window.SetKeyDownHandler([&dlg] { return dlg.OnKeyDown() != FALSE; });
  window.Run();
  return dlg.Outcome();
}

BOOL RunArrayPlacementDialog(wxWindow* parent, IMessageBox* messages, ArrayDlgSettings& settings) {
  CArrangerDlg dlg(settings);
  CWxLogicDialog window(parent, dlg, messages, CArrangerDlg::IDC_OK, CArrangerDlg::IDC_CANCEL);
  return window.Run() == IDOK ? TRUE : FALSE;
}
