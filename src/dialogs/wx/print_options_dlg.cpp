/*
 * Puts the print options logic on a window and feeds it OK and Cancel. A press goes to the logic
 * first, and the window ends only once the logic holds a result, so an OK that the logic does not
 * accept leaves the dialog open.
 */
#include "dialogs/wx/print_options_dlg.h"

#include <wx/button.h>

#include "dialogs/my_print_dlg.h"
#include "dialogs/wx/dialog_runner.h"
#include "platform/message_box.h"

CPrintOptionsWindow::CPrintOptionsWindow(wxWindow* parent, CMyPrintDlg& dlg, IMessageBox* messages)
    : wxDialog(parent, wxID_ANY, DialogText(std::string(dlg.GetCaption())), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE),
      m_dlg(dlg) {
  m_controls = std::make_unique<CWxControls>(this, dlg, messages);
  // OK and Cancel are the window's own, at their places in the template.
  for (const int id : {IDOK, IDCANCEL}) {
    const DialogItem* item = dlg.Template().Find(id);
    if (!item) continue;
    auto* button = new wxButton(this, id == IDOK ? wxID_OK : wxID_CANCEL, DialogText(std::string(item->text)),
                                ConvertDialogToPixels(wxPoint(item->x, item->y)),
                                ConvertDialogToPixels(wxSize(item->cx, item->cy)));
    button->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { Press(id); });
    if (id == IDOK) button->SetDefault();
  }
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Press(IDCANCEL); });
  BindDialogHelpKey(*this, [this] { return m_dlg.GetHelpId(); });
  SetClientSize(m_controls->TemplateSize());
  // Press ends the window on any result but 0, so the logic is set back to 0 before it fills the
  // controls.
  m_dlg.EndDialog(0);
  m_dlg.OnInitDialog();
}

int CPrintOptionsWindow::Run() {
  const int code = RunModalDialog(*this);
  // The window ends with wx ids while callers expect IDOK or IDCANCEL; codes other than wxID_OK
  // count as a cancel.
  return code == wxID_OK ? IDOK : IDCANCEL;
}

void CPrintOptionsWindow::Press(int id) {
  m_dlg.Dispatch(BN_CLICKED, id);
  const int result = m_dlg.GetResult();
  if (result != 0) EndDialogWith(*this, result == IDOK ? wxID_OK : wxID_CANCEL);
}
