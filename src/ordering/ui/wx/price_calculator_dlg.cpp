/*
 * Puts the price dialog's logic on a wxDialog and runs it modally. The constructor builds the
 * controls and the OK button on one panel, binds the events and then initialises the logic. A
 * click on OK goes through the logic, and the window ends only once the logic's result is IDOK.
 */
#include "ordering/ui/wx/price_calculator_dlg.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "dialogs/wx/dialog_runner.h"
#include "platform/message_box.h"

CPriceDlgWindow::CPriceDlgWindow(wxWindow* parent, CPriceDlg& logic, IMessageBox* messages)
    : wxDialog(parent, wxID_ANY, DialogText(std::string(logic.Template().caption))), m_logic(logic) {
  auto* panel = new wxPanel(this);
  m_controls = std::make_unique<CWxControls>(panel, logic, messages);
  panel->SetMinSize(m_controls->TemplateSize());
  // The template's OK, where the template puts it.
  const DialogItem* okItem = logic.Template().Find(IDOK);
  auto* ok = new wxButton(panel, wxID_OK, "OK", panel->ConvertDialogToPixels(wxPoint(okItem->x, okItem->y)),
                          panel->ConvertDialogToPixels(wxSize(okItem->cx, okItem->cy)));
  ok->SetDefault();
  auto* all = new wxBoxSizer(wxVERTICAL);
  all->Add(panel, 1, wxEXPAND);
  SetSizerAndFit(all);
  // Escape acts as a click on OK, so it passes through the logic too; the close box ends the
  // dialog without asking it.
  SetEscapeId(wxID_OK);

  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    m_logic.Dispatch(BN_CLICKED, IDOK);
    if (m_logic.GetResult() == IDOK) EndDialogWith(*this, wxID_OK);
  });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndDialogWith(*this, wxID_CANCEL); });
  BindDialogHelpKey(*this, [this] { return m_logic.GetHelpId(); });
  m_logic.OnInitDialog();
}

int CPriceDlgWindow::Run() { return RunModalDialog(*this); }

void RunPriceCalculator(wxWindow* parent, IMessageBox* messages, const PriceDialogTexts& texts) {
  // Declared before the window, which keeps a reference to it, so it is destroyed after the
  // window.
  CPriceDlg logic(texts);
  CPriceDlgWindow window(parent, logic, messages);
  window.Run();
}
