// The "Object properties" sheet without its window: the pages of the primary selection's kind,
// in the order the document chose them, each on the same copy. A later page kind is one more
// case in MakeObjectPage.
#pragma once

#include <memory>
#include <vector>

#include "core/units.h"
#include "dialogs/object_page.h"
#include "document/document_host.h"

// The page of a kind on the copy; null for a kind whose page the program does not have yet.
std::unique_ptr<CObjectPage> MakeObjectPage(ObjectPage kind, CShape& copy, CArray<CTool>& tools, LengthUnit unit);

class CObjectPropertiesSheet {
 public:
  static constexpr const char* kCaption = "Object properties";
  static constexpr int kTreeWidth = 110;
  // Shown for a tree item without a page; no page of this sheet is missing, so it is never shown.
  static constexpr const char* kEmptyPageText = "Bitte lass mich in Ruhe ! '%s'.";

  // sink: where the pages' notifications go (null: nowhere). copy and tools outlive the sheet.
  CObjectPropertiesSheet(CShape& copy, const std::vector<ObjectPage>& pages, CArray<CTool>& tools, LengthUnit unit,
                         IPageNotifySink* sink);

  CPropertySheetModel& Model() { return m_model; }

 private:
  std::vector<std::unique_ptr<CObjectPage>> m_pages;
  CPropertySheetModel m_model{kCaption};
};
