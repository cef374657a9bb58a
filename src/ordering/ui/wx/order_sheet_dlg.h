// The "Order Panel" sheet on a real window: its two pages as tabs, OK and Cancel only. Leaving a
// page whose integer field holds no integer is refused; OK closes only when the sheet's checks
// pass. The order page's link opens through the desktop shell.
#pragma once

#include <wx/dialog.h>

#include <array>
#include <memory>

#include "dialogs/wx/wx_controls.h"
#include "ordering/ui/order_sheet_ui.h"

class IShell;
class wxNotebook;
class wxBookCtrlEvent;

class COrderSheetDlg : public wxDialog {
 public:
  // Builds both pages on ui's logic and shows firstPage. ui, messages and shell must outlive
  // the window.
  COrderSheetDlg(wxWindow* parent, COrderSheetUi& ui, IMessageBox* messages, IShell& shell, OrderSheetPage firstPage);

  // Runs it (RunModalDialog); wxID_OK or wxID_CANCEL.
  int Run();

  wxNotebook* Book() const { return m_book; }
  CWxControls& PageControls(OrderSheetPage page) { return *m_controls[page]; }

 private:
  void OnPageChanging(wxBookCtrlEvent& event);
  void OnOK();

  COrderSheetUi& m_ui;
  wxNotebook* m_book = nullptr;
  std::array<std::unique_ptr<CWxControls>, 2> m_controls;
};

// Runs the sheet on copy for a design of that price (without the surcharge); TRUE on OK.
BOOL RunOrderPanelSheet(wxWindow* parent, IMessageBox& messages, IShell& shell, COrder& copy, double price,
                        OrderSheetPage firstPage);
