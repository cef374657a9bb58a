/*
 * Runs the property sheets for an object and for a new text, and gives their text pages a font
 * chooser parented to the sheet's window.
 */
#include "dialogs/wx/object_properties_dlg.h"

#include "dialogs/object_properties_sheet.h"
#include "dialogs/text_pr_page.h"
#include "dialogs/wx/tree_prop_sheet.h"
#include "dialogs/wx/wx_font.h"

void RunObjectPropertiesSheet(wxWindow* parent, IMessageBox* messages, IPageNotifySink* sink, CShape& copy,
                              const std::vector<ObjectPage>& pages, CArray<CTool>& tools, LengthUnit unit) {
  CObjectPropertiesSheet sheet(copy, pages, tools, unit, sink);
  // With no pages to show, no window is built.
  if (sheet.Model().GetPageCount() == 0) return;
  CTreePropSheet window(parent, sheet.Model(), CObjectPropertiesSheet::kTreeWidth, messages);
  CWxFontChooser fonts(&window);
  // The cast picks out the text pages and passes over the others; the chooser is a local that
  // lasts through Run.
  for (int i = 0; i < sheet.Model().GetPageCount(); ++i)
    if (auto* text = dynamic_cast<CTextPrPage*>(sheet.Model().GetPage(i))) text->SetFontChooser(&fonts);
  window.Run();
}

bool RunTextPropertiesSheet(wxWindow* parent, IMessageBox* messages, CShape& text, CArray<CTool>* tools) {
  CTextPropertiesSheet sheet(text, tools, nullptr);
  CTreePropSheet window(parent, sheet.Model(), CTextPropertiesSheet::kTreeWidth, messages);
  CWxFontChooser fonts(&window);
  sheet.Page().SetFontChooser(&fonts);
  return window.Run() == wxID_OK;
}
