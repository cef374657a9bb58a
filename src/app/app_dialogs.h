// The program's dialogs in one place, by the command that opens them: the document's host and the
// view's window both ask here whether a command's dialog exists and run it from here. A new
// dialog is one row of the table and its run function.
#pragma once

#include <vector>

#include "core/geometry.h"
#include "core/tool.h"
#include "core/units.h"
#include "document/display_settings.h"
#include "document/document_host.h"
#include "document/page_notify.h"

class CMyPrintDlg;
class CShape;

// TRUE when the program has the dialog that the command opens.
bool CanRunDialog(int commandId);

// Shape > Properties: the "Object properties" sheet on the copy, notifying sink (null: nobody).
void RunObjectPropertiesDialog(IPageNotifySink* sink, CShape& copy, const std::vector<ObjectPage>& pages,
                               CArray<CTool>& tools, LengthUnit unit);
// The text tool: the "Text properties" sheet on the new text itself; true on OK.
bool RunNewTextDialog(CShape& text, CArray<CTool>* tools);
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
// The print options dialog before a print or preview; IDOK or IDCANCEL.
int RunPrintOptionsDialog(CMyPrintDlg& dlg);

// Insert > DIN Screw Hole: the view's hole dialog on a new macro (thickness and pin in mm); the
// macro first takes the unit last chosen there. TRUE on OK, with the pin and the outer diameter
// it ended with (mm).
bool RunNewHoleDialog(CShape& macro, double thicknessMm, const CDPoint& pinMm, CDPoint& placedPinMm,
                      double& outerDiameterMm);
// Shape > Properties on a hole macro: the same dialog editing the copy; Apply reports to sink.
void RunEditHoleDialog(IPageNotifySink* sink, CShape& copy, double thicknessMm, const CDPoint& pinMm);
// Insert > D-Hole: the D-hole dialog on a new D-hole (no Apply, nobody notified); TRUE on OK,
// with the pin it ended with (mm).
bool RunNewDHoleDialog(CShape& dhole, CArray<CTool>* tools, CDPoint& pinMm);
// Shape > Properties on a D-hole: the D-hole dialog editing the copy; Apply reports to sink.
void RunEditDHoleDialog(IPageNotifySink* sink, CShape& copy, CArray<CTool>& tools);
