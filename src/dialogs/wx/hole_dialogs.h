// The hole and D-hole dialogs on real windows: the template's controls with its own OK and Cancel
// (and Apply while editing), which follow the logic's enable state, the previews through the
// painter and F1 for their help.
#pragma once

class wxWindow;
class IMessageBox;
class CDHoleDlg;
class CHoleDlg;

// One run of the D-hole dialog as its caller set it up (object, tools, editing, sink); IDOK or
// IDCANCEL.
int RunDHoleDialogWindow(wxWindow* parent, IMessageBox* messages, CDHoleDlg& dlg);
// One run of the hole dialog after its Prepare; IDOK or IDCANCEL.
int RunHoleDialogWindow(wxWindow* parent, IMessageBox* messages, CHoleDlg& dlg);
