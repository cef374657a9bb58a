/*
 * Focuses the main frame's view, unless the application, frame or view is missing or the frame is
 * being deleted.
 */
#include "app/view_focus.h"

#include "app/main_frame.h"
#include "app/velnor_app.h"

void FocusMainView() {
  if (!wxTheApp) return;
  CMainFrame* frame = theApp().MainFrame();
  wxWindow* view = frame ? frame->ViewWindow() : nullptr;
  if (view && !frame->IsBeingDeleted()) view->SetFocus();
}
