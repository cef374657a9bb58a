/*
 * Builds the property sheet: each requested kind is turned into a page on the same copy, given the
 * sink and added to the model in list order. The sheet owns the pages, while the model holds plain
 * pointers to them.
 */
#include "dialogs/object_properties_sheet.h"

#include "dialogs/line_size_dlg.h"
#include "dialogs/protect_dlg.h"
#include "dialogs/rect_size_dlg.h"
#include "dialogs/text_pr_page.h"
#include "dialogs/user_tool.h"
#include "dialogs/work_type.h"

std::unique_ptr<CObjectPage> MakeObjectPage(ObjectPage kind, CShape& copy, CArray<CTool>& tools, LengthUnit unit) {
  switch (kind) {
    case PAGE_RECT_SIZE:
      return std::make_unique<CRectSizeDlg>(&copy, &tools, unit);
    case PAGE_TYPE:
      return std::make_unique<CWorkType>(&copy, &tools);
    case PAGE_TOOL:
      return std::make_unique<CUserTool>(&copy, &tools);
    case PAGE_PROTECTION:
      return std::make_unique<CProtectDlg>(&copy);
    case PAGE_LINE_SIZE:
      return std::make_unique<CLineSizeDlg>(&copy);
    case PAGE_TEXT:
      return std::make_unique<CTextPrPage>(&copy, &tools, 1);
  }
  return nullptr;
}

CObjectPropertiesSheet::CObjectPropertiesSheet(CShape& copy, const std::vector<ObjectPage>& pages, CArray<CTool>& tools,
                                               LengthUnit unit, IPageNotifySink* sink) {
  for (ObjectPage kind : pages) {
    std::unique_ptr<CObjectPage> page = MakeObjectPage(kind, copy, tools, unit);
    // A kind without a page is left out, so the model's page indices can differ from positions in
    // the list.
    if (!page) continue;
    page->SetNotifySink(sink);
    // Moving the unique_ptr afterwards does not move the page itself, so the model's pointer stays
    // valid.
    m_model.AddPage(page.get());
    m_pages.push_back(std::move(page));
  }
}
