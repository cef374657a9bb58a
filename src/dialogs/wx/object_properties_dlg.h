// The "Object properties" sheet and a new text's "Text properties" sheet on real windows.
#pragma once

#include <vector>

#include "core/tool.h"
#include "core/units.h"
#include "document/document_host.h"
#include "document/page_notify.h"

class wxWindow;

// Runs the sheet with these pages on the copy; the pages notify sink (null: nobody) and show
// their messages through messages. Returns when the sheet has closed.
void RunObjectPropertiesSheet(wxWindow* parent, IMessageBox* messages, IPageNotifySink* sink, CShape& copy,
                              const std::vector<ObjectPage>& pages, CArray<CTool>& tools, LengthUnit unit);
// Runs the "Text properties" sheet on a newly placed text (tools may be null); true on OK.
bool RunTextPropertiesSheet(wxWindow* parent, IMessageBox* messages, CShape& text, CArray<CTool>* tools);
