#include "app/app_dialogs.h"

#include "app/help_map.h"
#include "app/main_frame.h"
#include "app/velnor_app.h"
#include "app/view_canvas.h"
#include "app/view_focus.h"
#include "dialogs/dhole_dlg.h"
#include "dialogs/hole_dlg.h"
#include "dialogs/settings_pages.h"
#include "dialogs/wx/dialog_runner.h"
#include "dialogs/wx/hole_dialogs.h"
#include "dialogs/wx/lib_dialog.h"
#include "dialogs/wx/modal_dialogs.h"
#include "dialogs/wx/object_properties_dlg.h"
#include "dialogs/wx/print_options_dlg.h"
#include "ordering/ui/wx/order_sheet_dlg.h"
#include "ordering/ui/wx/price_calculator_dlg.h"
#include "resources/command_ids.h"
#include "shapes/d_hole.h"
#include "shapes/hole_macro.h"

namespace {

// The commands whose dialogs the program has.
constexpr int kDialogCommands[] = {
    ID_SHAPE_PROPERTIES,
    // The new text's "Text properties" sheet.
    ID_INSERT_TEXT,
    ID_EDIT_PANEL_PREFERENCE,
    ID_TOOLS_ARRAY,
    ID_EDIT_SETTINGS,
    ID_ORDER_PRICE,
    ID_ORDER_FORM,
    // File > Import > HPGL: its file dialog.
    ID_FILE_IMPORT_HPGL,
    ID_INSERT_DIN_HOLE,
    ID_INSERT_DHOLE,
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

// The view's hole dialog: made once, as the program's one view is, so that its unit choice
// carries over to the next new hole.
CHoleDlg& ViewHoleDialog() {
  static CHoleDlg dialog;
  return dialog;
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

bool RunNewTextDialog(CShape& text, CArray<CTool>* tools) {
  const bool ok = RunTextPropertiesSheet(DialogParent(), &theApp().MessageBox(), text, tools);
  FocusMainView();
  return ok;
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

int RunPrintOptionsDialog(CMyPrintDlg& dlg) {
  CPrintOptionsWindow window(DialogParent(), dlg, &theApp().MessageBox());
  const int result = window.Run();
  FocusMainView();
  return result;
}

bool RunNewHoleDialog(CShape& macro, double thicknessMm, const CDPoint& pinMm, CDPoint& placedPinMm,
                      double& outerDiameterMm) {
  auto* hole = dynamic_cast<CHoleMacro*>(&macro);
  if (hole == nullptr) return false;
  CHoleDlg& dlg = ViewHoleDialog();
  dlg.Prepare(hole, thicknessMm, pinMm, 0);
  dlg.GiveUnitTo(*hole);
  dlg.SetNotifySink(nullptr);
  const int result = RunHoleDialogWindow(DialogParent(), &theApp().MessageBox(), dlg);
  placedPinMm = CDPoint(dlg.m_pinX, dlg.m_pinY);
  outerDiameterMm = dlg.m_outerDiameter;
  // The macro is the caller's; the dialog keeps only its unit choice.
  dlg.Prepare(nullptr, thicknessMm, pinMm, 0);
  FocusMainView();
  return result == IDOK;
}

void RunEditHoleDialog(IPageNotifySink* sink, CShape& copy, double thicknessMm, const CDPoint& pinMm) {
  auto* hole = dynamic_cast<CHoleMacro*>(&copy);
  if (hole == nullptr) return;
  CHoleDlg& dlg = ViewHoleDialog();
  dlg.Prepare(hole, thicknessMm, pinMm, 1);
  dlg.SetNotifySink(sink);
  RunHoleDialogWindow(DialogParent(), &theApp().MessageBox(), dlg);
  // The copy and the sink go when this returns; the dialog lives on.
  dlg.SetNotifySink(nullptr);
  dlg.Prepare(nullptr, thicknessMm, pinMm, 0);
  FocusMainView();
}

bool RunNewDHoleDialog(CShape& dhole, CArray<CTool>* tools, CDPoint& pinMm) {
  auto* object = dynamic_cast<CDHole*>(&dhole);
  if (object == nullptr) return false;
  CDHoleDlg dlg;
  dlg.m_pObject = object;
  dlg.m_pTools = tools;
  dlg.m_bEditing = 0;
  const int result = RunDHoleDialogWindow(DialogParent(), &theApp().MessageBox(), dlg);
  FocusMainView();
  if (result != IDOK) return false;
  pinMm = CDPoint(dlg.m_pinXMm, dlg.m_pinYMm);
  return true;
}

void RunEditDHoleDialog(IPageNotifySink* sink, CShape& copy, CArray<CTool>& tools) {
  auto* object = dynamic_cast<CDHole*>(&copy);
  if (object == nullptr) return;
  CDHoleDlg dlg;
  dlg.m_pObject = object;
  dlg.m_pTools = &tools;
  dlg.m_bEditing = 1;
  dlg.SetNotifySink(sink);
  RunDHoleDialogWindow(DialogParent(), &theApp().MessageBox(), dlg);
  FocusMainView();
}
