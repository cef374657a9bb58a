#include "dialogs/wx/modal_dialogs.h"

#include "dialogs/dimension_dlg.h"
#include "dialogs/wx/logic_dialog.h"

PanelDialogResult RunPanelPropertiesDialog(wxWindow* parent, IMessageBox* messages, PanelDialogValues& values) {
  CDimensionDlg dlg(values);
  CWxLogicDialog window(parent, dlg, messages, CDimensionDlg::IDC_OK, CDimensionDlg::IDC_CANCEL);
  window.SetKeyDownHandler([&dlg] { return dlg.OnKeyDown() != FALSE; });
  window.Run();
  return dlg.Outcome();
}
