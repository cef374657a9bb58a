#include "app/app_dialogs.h"

#include "app/help_map.h"
#include "app/main_frame.h"
#include "app/velnor_app.h"
#include "app/view_focus.h"
#include "dialogs/wx/dialog_runner.h"
#include "dialogs/wx/object_properties_dlg.h"
#include "dialogs/wx/print_options_dlg.h"
#include "resources/command_ids.h"

namespace {

// The commands whose dialogs the program has.
constexpr int kDialogCommands[] = {
    ID_SHAPE_PROPERTIES,
};

// The dialogs are transient for the main frame, and F1 in them opens its help book.
wxWindow* DialogParent() {
  SetDialogHelp([](int helpId) {
    if (CMainFrame* f = theApp().MainFrame()) f->HtmlHelp(HID_BASE_RESOURCE + static_cast<uint32_t>(helpId));
  });
  return theApp().MainFrame();
}

}  // namespace

bool CanRunDialog(int commandId) {
  for (int id : kDialogCommands)
    if (id == commandId) return true;
  return false;
}

void RunObjectPropertiesDialog(IPageNotifySink* sink, CShape& copy, const std::vector<ObjectPage>& pages,
                               CArray<CTool>& tools, LengthUnit unit) {
  RunObjectPropertiesSheet(DialogParent(), &theApp().MessageBox(), sink, copy, pages, tools, unit);
  FocusMainView();
}

int RunPrintOptionsDialog(CMyPrintDlg& dlg) {
  CPrintOptionsWindow window(DialogParent(), dlg, &theApp().MessageBox());
  const int result = window.Run();
  FocusMainView();
  return result;
}

bool RunSettingsDialog(const DisplayData& /*display*/) { return false; }
