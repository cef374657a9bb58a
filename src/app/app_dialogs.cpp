#include "app/app_dialogs.h"

#include "app/help_map.h"
#include "app/main_frame.h"
#include "app/velnor_app.h"
#include "app/view_canvas.h"
#include "app/view_focus.h"
#include "dialogs/settings_pages.h"
#include "dialogs/wx/dialog_runner.h"
#include "dialogs/wx/lib_dialog.h"
#include "dialogs/wx/modal_dialogs.h"
#include "dialogs/wx/object_properties_dlg.h"
#include "ordering/ui/wx/order_sheet_dlg.h"
#include "ordering/ui/wx/price_calculator_dlg.h"
#include "resources/command_ids.h"

namespace {

// The commands whose dialogs the program has.
constexpr int kDialogCommands[] = {
    ID_SHAPE_PROPERTIES,
    // The new text's sheet; until it exists the text is placed with its class defaults.
    ID_INSERT_TEXT,
    ID_EDIT_PANEL_PREFERENCE,
    ID_TOOLS_ARRAY,
    ID_EDIT_SETTINGS,
    ID_ORDER_PRICE,
    ID_ORDER_FORM,
    // File > Import > HPGL: its file dialog.
    ID_FILE_IMPORT_HPGL,
    // The library dialog: adding a group, and placing with the library tool.
    ID_SHAPE_ADD_TO_LIBRARY,
    ID_INSERT_LIBRARY,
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

PanelDialogResult RunPanelDialog(PanelDialogValues& values) {
  const PanelDialogResult result = RunPanelPropertiesDialog(DialogParent(), &theApp().MessageBox(), values);
  FocusMainView();
  return result;
}

BOOL EnsureLibraryFolderSetting() {
  std::string folder;
  return EnsureLibraryFolderWithPicker(DialogParent(), theApp().Settings(), folder);
}

int RunLibraryDialogOnWindow(LibraryDialogRequest& request) {
  const std::string folder = theApp().Settings().GetString(kSettingsSection, kLibraryFolderKey);
  const int result = RunLibraryDialogWindow(DialogParent(), &theApp().MessageBox(), folder, request);
  FocusMainView();
  return result;
}

BOOL RunArrayDialog(ArrayDlgSettings& settings) {
  const BOOL ok = RunArrayPlacementDialog(DialogParent(), &theApp().MessageBox(), settings);
  FocusMainView();
  return ok;
}

bool RunSettingsDialog(IPageNotifySink* sink, const DisplayData& display) {
  // The pages live as long as the program, as the main frame's would.
  static SettingsPages pages;
  const bool changed =
      RunSettingsSheet(DialogParent(), &theApp().MessageBox(), pages, display, sink, theApp().Settings());
  FocusMainView();
  return changed;
}

void ShowPriceCalculatorDialog(const PriceDialogTexts& texts) {
  RunPriceCalculator(DialogParent(), &theApp().MessageBox(), texts);
  FocusMainView();
}

BOOL RunOrderFormSheet(COrder& copy, double price, OrderSheetPage firstPage) {
  const BOOL ok = RunOrderPanelSheet(DialogParent(), theApp().MessageBox(), theApp().Shell(), copy, price, firstPage);
  FocusMainView();
  return ok;
}
