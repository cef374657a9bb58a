// The keys meant for the drawing (Del, F9, the arrows ...) work only while the view has the
// keyboard focus: it takes it when the main window first shows and again whenever a dialog or a
// message box closes, whatever had the focus before.
#pragma once

// Gives the keyboard focus to the main window's view; nothing when there is none.
void FocusMainView();

// Runs a modal dialog (a wxDialog, or a toolkit dialog such as the page setup) and gives the
// focus back to the view when it closes; returns what ShowModal returned.
template <class Dialog>
int RunModalDialog(Dialog& dialog) {
  const int result = dialog.ShowModal();
  FocusMainView();
  return result;
}
