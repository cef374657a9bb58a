#include "dialogs/wx/logic_dialog.h"

#include <wx/button.h>

#include "dialogs/wx/dialog_runner.h"
#include "platform/message_box.h"

CWxLogicDialog::CWxLogicDialog(wxWindow* parent, CDialogLogic& logic, IMessageBox* messages, int okId, int cancelId)
    : wxDialog(parent, wxID_ANY, DialogText(std::string(logic.Template().caption)), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE),
      m_logic(logic),
      m_controls(this, logic, messages),
      m_cancelId(cancelId) {
  SetClientSize(m_controls.TemplateSize());
  // A template that holds the standard OK and Cancel has them built here, so that the logic
  // enables them like its other controls.
  for (int id : {okId, cancelId})
    if (id == IDOK || id == IDCANCEL) m_controls.AddTemplateButton(id);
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

CWxLogicDialog::~CWxLogicDialog() {
  m_logic.SetEndHandler({});
  // The controls go with the window; a logic that lives on (the view's hole dialog) must not
  // reach them.
  m_logic.Attach(nullptr, nullptr);
}

int CWxLogicDialog::Run() {
  m_logic.OnInitDialog();
  // A dialog that ended while it was filled (nothing it can edit) is not shown.
  if (m_logic.GetResult() != 0) return m_logic.GetResult();
  RunModalDialog(*this);
  return m_logic.GetResult();
}
