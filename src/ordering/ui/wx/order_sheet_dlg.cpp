/*
 * Puts the two page logics into the tabs of a modal wxWidgets dialog. Tab changes and OK are first
 * put to COrderSheetUi, which may refuse them, and after OK is refused the notebook follows the
 * page the sheet made active. The controls of both pages are created before m_ui.Start, which
 * already writes to them.
 */
#include "ordering/ui/wx/order_sheet_dlg.h"

#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "dialogs/wx/dialog_runner.h"
#include "platform/shell.h"

COrderSheetDlg::COrderSheetDlg(wxWindow* parent, COrderSheetUi& ui, IMessageBox* messages, IShell& shell,
                               OrderSheetPage firstPage)
    : wxDialog(parent, wxID_ANY, DialogText(std::string(COrderSheet::kTitle))), m_ui(ui) {
  m_book = new wxNotebook(this, wxID_ANY);
  // A page's value serves as index into m_controls and as tab number, so the tabs must be added in
  // the order of those values.
  for (OrderSheetPage page : {ORDER_PAGE_INFO, ORDER_PAGE_PAYMENT}) {
    CDialogLogic& logic = ui.Page(page);
    auto* panel = new wxPanel(m_book);
    m_controls[page] = std::make_unique<CWxControls>(panel, logic, messages);
    // The fit further down sizes the window from this minimum.
    panel->SetMinSize(m_controls[page]->TemplateSize());
    m_book->AddPage(panel, DialogText(std::string(logic.Template().caption)));
  }

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, wxID_OK, "OK");
  auto* cancel = new wxButton(this, wxID_CANCEL, "Cancel");
  buttons->AddStretchSpacer();
  buttons->Add(ok, 0, wxLEFT, FromDIP(6));
  buttons->Add(cancel, 0, wxLEFT, FromDIP(6));
  ok->SetDefault();
  auto* all = new wxBoxSizer(wxVERTICAL);
  all->Add(m_book, 1, wxEXPAND | wxALL, FromDIP(7));
  all->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(7));
  SetSizerAndFit(all);

  // The handler does not skip the event, so wxDialog's own OK handling does not close the window
  // before the sheet's checks.
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); });
  cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndDialogWith(*this, wxID_CANCEL); });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndDialogWith(*this, wxID_CANCEL); });
  m_book->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, &COrderSheetDlg::OnPageChanging, this);
  // The link's page opens as every web page of the program does, not by the toolkit's own call.
  Bind(wxEVT_HYPERLINK, [&shell](wxHyperlinkEvent& e) { shell.OpenUrl(DialogText(e.GetURL())); });
  BindDialogHelpKey(*this, [this] { return m_ui.GetActiveHelpId(); });

  m_ui.Start(firstPage);
  // ChangeSelection sends no page-changing event, so this does not run OnPageChanging as a user's
  // click would.
  m_book->ChangeSelection(static_cast<size_t>(m_ui.GetActivePage()));
}

int COrderSheetDlg::Run() { return RunModalDialog(*this); }

void COrderSheetDlg::OnPageChanging(wxBookCtrlEvent& event) {
  // The shown page may refuse to be left (an integer field that holds no integer).
  if (!m_ui.SelectPage(static_cast<OrderSheetPage>(event.GetSelection()))) event.Veto();
}

void COrderSheetDlg::OnOK() {
  if (m_ui.OnOK()) {
    EndDialogWith(*this, wxID_OK);
    return;
  }
  // The sheet names the page to fix.
  m_book->ChangeSelection(static_cast<size_t>(m_ui.GetActivePage()));
}

// The window refers to ui, so ui is declared first and destroyed last. Edits go straight into
// copy, so after FALSE it may already differ from what was passed in.
BOOL RunOrderPanelSheet(wxWindow* parent, IMessageBox& messages, IShell& shell, COrder& copy, double price,
                        OrderSheetPage firstPage) {
  COrderSheetUi ui(copy, price, messages);
  COrderSheetDlg window(parent, ui, &messages, shell, firstPage);
  return window.Run() == wxID_OK ? TRUE : FALSE;
}
