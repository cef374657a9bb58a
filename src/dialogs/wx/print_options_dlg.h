// The print options dialog on a real window.
#pragma once

#include <wx/dialog.h>

#include <memory>

#include "dialogs/wx/wx_controls.h"

class CMyPrintDlg;
class IMessageBox;

class CPrintOptionsWindow : public wxDialog {
 public:
  // The dialog's controls on a window transient for parent; dlg and messages must outlive it.
  CPrintOptionsWindow(wxWindow* parent, CMyPrintDlg& dlg, IMessageBox* messages);
  // Shows it modally (or to the test driver); IDOK or IDCANCEL.
  int Run();
  CMyPrintDlg& Logic() { return m_dlg; }

 private:
  // An OK or Cancel press; the window ends once the logic has.
  void Press(int id);

  CMyPrintDlg& m_dlg;
  std::unique_ptr<CWxControls> m_controls;
};
