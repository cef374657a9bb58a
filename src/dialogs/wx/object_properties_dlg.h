// The "Object properties" sheet on a real window.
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
