// CDialogLogic: a dialog without its window. It keeps the dialog's fields, moves them to and from
// the controls (DoDataExchange), and takes the controls' events by notification code and control
// id. The window that carries it (the wx adapter, or the tests' control fake) attaches its
// controls and a message box, and forwards the events with Dispatch.
#pragma once

#include <functional>

#include "dialogs/controls.h"
#include "dialogs/dialog_template.h"
#include "platform/compat.h"

class CDataExchange;
class CDC;
class IMessageBox;

class CDialogLogic {
 public:
  explicit CDialogLogic(const DialogTemplate& tmpl) : m_template(tmpl) {}
  virtual ~CDialogLogic() = default;
  CDialogLogic(const CDialogLogic&) = delete;
  CDialogLogic& operator=(const CDialogLogic&) = delete;

  const DialogTemplate& Template() const { return m_template; }
  // The help id F1 asks for: the template's resource id.
  int GetHelpId() const { return m_template.id; }

  // The controls and message box of the window that shows the dialog; both must outlive it.
  void Attach(IControls* controls, IMessageBox* messages) {
    m_controls = controls;
    m_messages = messages;
  }
  IControls& Controls() const { return *m_controls; }
  IMessageBox* Messages() const { return m_messages; }

  // An event of a control. Events that arrive while the dialog exchanges data with its controls
  // are dropped: the dialog's own filling of the controls is never a change by the user.
  void Dispatch(int notify, int id);
  // Paints a control of kind CTL_PAINTED; dc covers its client area.
  virtual void OnPaintControl(int /*id*/, CDC& /*dc*/) {}

  // Moves the fields into the controls (save FALSE) or reads and checks them (save TRUE). A field
  // that does not parse shows its message, takes the focus with its text selected and stops the
  // exchange: fields before it keep their new values, the ones after it are not read. FALSE then.
  BOOL UpdateData(BOOL save = TRUE);
  // TRUE while an exchange runs.
  bool InExchange() const { return m_exchangeDepth > 0; }

  // Fills the controls; TRUE.
  virtual BOOL OnInitDialog();
  // OK reads the controls and ends the dialog with IDOK when they are valid; Cancel ends it with
  // IDCANCEL.
  virtual void OnOK();
  virtual void OnCancel();
  void EndDialog(int result) {
    m_result = result;
    if (m_onEnd) m_onEnd(result);
  }
  // What the window that shows the dialog does when the dialog ends (closes itself).
  void SetEndHandler(std::function<void(int result)> onEnd) { m_onEnd = std::move(onEnd); }
  // The result EndDialog gave; 0 while the dialog runs.
  int GetResult() const { return m_result; }

 protected:
  // The dialog's fields and their controls, in order.
  virtual void DoDataExchange(CDataExchange& /*dx*/) {}
  // The dialog's handlers; OK (IDOK) and Cancel (IDCANCEL) buttons reach OnOK and OnCancel first.
  virtual void OnCommand(int /*notify*/, int /*id*/) {}
  // Runs after every handler (colours of changed fields and the like).
  virtual void AfterEvent() {}

 private:
  const DialogTemplate& m_template;
  IControls* m_controls = nullptr;
  IMessageBox* m_messages = nullptr;
  int m_exchangeDepth = 0;
  int m_result = 0;
  std::function<void(int)> m_onEnd;
};
