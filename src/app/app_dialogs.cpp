#include "app/app_dialogs.h"

#include <wx/glcanvas.h>

#include "app/help_map.h"
#include "app/main_frame.h"
#include "app/velnor_app.h"
#include "app/view_canvas.h"
#include "dialogs/wx/dialog_runner.h"
#include "dialogs/wx/object_properties_dlg.h"
#include "ordering/ui/wx/order_sheet_dlg.h"
#include "ordering/ui/wx/price_calculator_dlg.h"
#include "resources/command_ids.h"

namespace {

// The commands whose dialogs the program has.
constexpr int kDialogCommands[] = {
    ID_SHAPE_PROPERTIES,
    ID_ORDER_PRICE,
    ID_ORDER_FORM,
};

// The dialogs are transient for the main frame, and F1 in them opens its help book.
wxWindow* DialogParent() {
  SetDialogHelp([](int helpId) {
    if (CMainFrame* f = theApp().MainFrame()) f->HtmlHelp(HID_BASE_RESOURCE + static_cast<uint32_t>(helpId));
  });
  return theApp().MainFrame();
}

// The view takes the keyboard again once a dialog has closed.
void FocusView() {
  CMainFrame* frame = theApp().MainFrame();
  if (auto* canvas = frame ? dynamic_cast<CViewCanvas*>(frame->ViewWindow()) : nullptr) canvas->GLCanvas()->SetFocus();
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
  FocusView();
}

void ShowPriceCalculatorDialog(const PriceDialogTexts& texts) {
  RunPriceCalculator(DialogParent(), &theApp().MessageBox(), texts);
  FocusView();
}

BOOL RunOrderFormSheet(COrder& copy, double price, OrderSheetPage firstPage) {
  const BOOL ok = RunOrderPanelSheet(DialogParent(), theApp().MessageBox(), theApp().Shell(), copy, price, firstPage);
  FocusView();
  return ok;
}

bool RunSettingsDialog(const DisplayData& /*display*/) { return false; }
