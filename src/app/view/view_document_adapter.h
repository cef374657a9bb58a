// The design document as the view reads it.
#pragma once

#include "app/view/view_document.h"

class CVelnorDoc;

class CViewDocumentAdapter : public IViewDocument {
 public:
  // doc must outlive the adapter.
  explicit CViewDocumentAdapter(CVelnorDoc& doc) : m_doc(doc) {}

  CSize GetPanelSize() const override;
  COLORREF GetPanelColor() const override;
  DisplaySettings& GetDisplay() override;
  void BuildPanelOutline(CArray<CDPoint>& out) const override;
  CShapeList* GetRootList() override;
  CArray<CTool>* GetToolTable() override;

 private:
  CVelnorDoc& m_doc;
};
