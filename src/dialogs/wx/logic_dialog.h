// A dialog's logic on a real modal window: the controls built from its template on the window,
// the dialog's own buttons (any ids) routed to the logic, Escape and the close box as its Cancel
// button, F1 for its help, and the window closing once the logic ends the dialog.
#pragma once

#include <wx/dialog.h>

#include <functional>

#include "dialogs/dialog_logic.h"
#include "dialogs/wx/wx_controls.h"

class CWxLogicDialog : public wxDialog {
 public:
  // okId and cancelId: the template's buttons that Enter and Escape (and the close box) press.
  // logic and messages must outlive the window.
  CWxLogicDialog(wxWindow* parent, CDialogLogic& logic, IMessageBox* messages, int okId, int cancelId);
  ~CWxLogicDialog() override;

  // What a key pressed on the window itself does; it returns true when it answered the key.
  void SetKeyDownHandler(std::function<bool()> handler) { m_keyDown = std::move(handler); }

  // Initialises the logic, runs the window (RunModalDialog) and returns the logic's result (0
  // when the window was ended from outside).
  int Run();

  CWxControls& Controls() { return m_controls; }

 private:
  CDialogLogic& m_logic;
  CWxControls m_controls;
  int m_cancelId;
  std::function<bool()> m_keyDown;
};
