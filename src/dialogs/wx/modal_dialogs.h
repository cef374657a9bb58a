// The document's modal dialogs on real windows: the panel properties, the array placement and the
// "Settings" sheet.
#pragma once

#include "document/document_host.h"

class wxWindow;
class IMessageBox;

// One run of "Front panel properties" on values (lengths in mm); how it ended.
PanelDialogResult RunPanelPropertiesDialog(wxWindow* parent, IMessageBox* messages, PanelDialogValues& values);
// "Array placement" on the document's settings; TRUE on OK.
BOOL RunArrayPlacementDialog(wxWindow* parent, IMessageBox* messages, ArrayDlgSettings& settings);
