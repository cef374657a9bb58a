/*
 * Runs the caller's hole or D-hole logic in a window that lives for one call; a result other than
 * IDOK, even 0, comes back as IDCANCEL.
 */
#include "dialogs/wx/hole_dialogs.h"

#include "dialogs/dhole_dlg.h"
#include "dialogs/hole_dlg.h"
#include "dialogs/wx/logic_dialog.h"
#include "platform/message_box.h"

int RunDHoleDialogWindow(wxWindow* parent, IMessageBox* messages, CDHoleDlg& dlg) {
  CWxLogicDialog window(parent, dlg, messages, IDOK, IDCANCEL);
  return window.Run() == IDOK ? IDOK : IDCANCEL;
}

int RunHoleDialogWindow(wxWindow* parent, IMessageBox* messages, CHoleDlg& dlg) {
  CWxLogicDialog window(parent, dlg, messages, IDOK, IDCANCEL);
  return window.Run() == IDOK ? IDOK : IDCANCEL;
}
