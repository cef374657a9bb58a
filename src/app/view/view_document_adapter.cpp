#include "app/view/view_document_adapter.h"

#include "document/velnor_doc.h"

CSize CViewDocumentAdapter::GetPanelSize() const { return m_doc.GetPanelSize(); }

COLORREF CViewDocumentAdapter::GetPanelColor() const { return m_doc.GetPanelColor(); }

DisplaySettings& CViewDocumentAdapter::GetDisplay() { return m_doc.m_display; }

void CViewDocumentAdapter::BuildPanelOutline(CArray<CDPoint>& out) const {
  m_doc.BuildPanelOutline(out);
}

CShapeList* CViewDocumentAdapter::GetRootList() { return m_doc.m_rootList.get(); }

CArray<CTool>* CViewDocumentAdapter::GetToolTable() { return &m_doc.m_tools; }
