#include "dialogs/wx/logic_dialog.h"

#include <wx/button.h>

#include "dialogs/wx/dialog_runner.h"

CWxLogicDialog::CWxLogicDialog(wxWindow* parent, CDialogLogic& logic, IMessageBox* messages, int okId, int cancelId)
    : wxDialog(parent, wxID_ANY, DialogText(std::string(logic.Template().caption)), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE),
      m_logic(logic),
      m_controls(this, logic, messages),
      m_cancelId(cancelId) {
  SetClientSize(m_controls.TemplateSize());
  if (auto* ok = dynamic_cast<wxButton*>(m_controls.Window(okId))) ok->SetDefault();
  // Escape presses the Cancel button of the template, whatever its id.
  SetEscapeId(cancelId);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { m_logic.Dispatch(BN_CLICKED, m_cancelId); });
  Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
    if (!m_keyDown || !m_keyDown()) e.Skip();
  });
  BindDialogHelpKey(*this, [this] { return m_logic.GetHelpId(); });
  m_logic.SetEndHandler([this](int result) { EndDialogWith(*this, result); });
}

CWxLogicDialog::~CWxLogicDialog() { m_logic.SetEndHandler({}); }

int CWxLogicDialog::Run() {
  m_logic.OnInitDialog();
  RunModalDialog(*this);
  return m_logic.GetResult();
}
