// The program's dialogs in one place, by the command that opens them: the document's host and the
// view's window both ask here whether a command's dialog exists and run it from here. A new
// dialog is one row of the table and its run function.
#pragma once

#include <vector>

#include "core/tool.h"
#include "core/units.h"
#include "document/display_settings.h"
#include "document/document_host.h"
#include "document/page_notify.h"

class CShape;

// TRUE when the program has the dialog that the command opens.
bool CanRunDialog(int commandId);

// Shape > Properties: the "Object properties" sheet on the copy, notifying sink (null: nobody).
void RunObjectPropertiesDialog(IPageNotifySink* sink, CShape& copy, const std::vector<ObjectPage>& pages,
                               CArray<CTool>& tools, LengthUnit unit);
// Edit > Panel preference and a new design's first paint: one run of the panel properties dialog.
PanelDialogResult RunPanelDialog(PanelDialogValues& values);
// The library folder of the settings, asked for with the folder picker when there is none.
BOOL EnsureLibraryFolderSetting();
// The library dialog on the settings' library folder; IDOK or IDCANCEL.
int RunLibraryDialogOnWindow(LibraryDialogRequest& request);
// Tools > Array placement on the document's settings; TRUE on OK.
BOOL RunArrayDialog(ArrayDlgSettings& settings);
// Edit > Settings: the "Settings" sheet, its Display page loaded with display and applying to
// sink (the view); TRUE when a page changed something.
bool RunSettingsDialog(IPageNotifySink* sink, const DisplayData& display);
// Order > Price Calculator: the "Price Calculator" dialog with the document's texts.
void ShowPriceCalculatorDialog(const PriceDialogTexts& texts);
// Order > Order Form: one run of the "Order Panel" sheet on copy; TRUE on OK.
BOOL RunOrderFormSheet(COrder& copy, double price, OrderSheetPage firstPage);
