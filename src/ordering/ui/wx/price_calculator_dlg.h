// The "Price Calculator" dialog on a real window.
#pragma once

#include <wx/dialog.h>

#include <memory>

#include "dialogs/wx/wx_controls.h"
#include "ordering/ui/price_dlg.h"

class CPriceDlgWindow : public wxDialog {
 public:
  // logic and messages must outlive the window.
  CPriceDlgWindow(wxWindow* parent, CPriceDlg& logic, IMessageBox* messages);

  // Runs it (RunModalDialog); wxID_OK, or wxID_CANCEL from the close box.
  int Run();
  CWxControls& Controls() { return *m_controls; }

 private:
  CPriceDlg& m_logic;
  std::unique_ptr<CWxControls> m_controls;
};

// Shows the texts until the user closes the dialog.
void RunPriceCalculator(wxWindow* parent, IMessageBox* messages, const PriceDialogTexts& texts);
