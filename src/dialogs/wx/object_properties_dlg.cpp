#include "dialogs/wx/object_properties_dlg.h"

#include "dialogs/object_properties_sheet.h"
#include "dialogs/wx/tree_prop_sheet.h"

void RunObjectPropertiesSheet(wxWindow* parent, IMessageBox* messages, IPageNotifySink* sink, CShape& copy,
                              const std::vector<ObjectPage>& pages, CArray<CTool>& tools, LengthUnit unit) {
  CObjectPropertiesSheet sheet(copy, pages, tools, unit, sink);
  if (sheet.Model().GetPageCount() == 0) return;
  CTreePropSheet window(parent, sheet.Model(), CObjectPropertiesSheet::kTreeWidth, messages);
  window.Run();
}
