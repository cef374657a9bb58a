// The document's modal dialogs on real windows: the panel properties, the array placement and the
// "Settings" sheet.
#pragma once

#include "document/document_host.h"

class wxWindow;
class IMessageBox;
class IPageNotifySink;
class ISettingsStore;
struct DisplayData;
struct SettingsPages;

// One run of "Front panel properties" on values (lengths in mm); how it ended.
PanelDialogResult RunPanelPropertiesDialog(wxWindow* parent, IMessageBox* messages, PanelDialogValues& values);
// "Array placement" on the document's settings; TRUE on OK.
BOOL RunArrayPlacementDialog(wxWindow* parent, IMessageBox* messages, ArrayDlgSettings& settings);
// The "Settings" sheet on the kept pages, the Display page loaded with display; its applies go to
// sink. TRUE when the Display page changed something.
bool RunSettingsSheet(wxWindow* parent, IMessageBox* messages, SettingsPages& pages, const DisplayData& display,
                      IPageNotifySink* sink, ISettingsStore& settings);
