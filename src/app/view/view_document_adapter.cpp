/*
 * Passes the view's document calls on to the one CVelnorDoc behind m_doc and keeps no state of its
 * own. The display settings, root list, tool table and prototype slots are handed out as
 * references or pointers into the document, so a change made through them acts on the design
 * directly.
 */
#include "app/view/view_document_adapter.h"

#include "document/velnor_doc.h"

CSize CViewDocumentAdapter::GetPanelSize() const { return m_doc.GetPanelSize(); }

COLORREF CViewDocumentAdapter::GetPanelColor() const { return m_doc.GetPanelColor(); }

DisplaySettings& CViewDocumentAdapter::GetDisplay() { return m_doc.m_display; }

double CViewDocumentAdapter::GetPanelThickness() const { return m_doc.GetThickness(); }

void CViewDocumentAdapter::BuildPanelOutline(CArray<CDPoint>& out) const { m_doc.BuildPanelOutline(out); }

// Borrowed: m_rootList keeps ownership, and the result is null while it holds no list.
CShapeList* CViewDocumentAdapter::GetRootList() { return m_doc.m_rootList.get(); }

CArray<CTool>* CViewDocumentAdapter::GetToolTable() { return &m_doc.m_tools; }

// Gives the address of the owning pointer, not the shape, so a caller can fill or replace the
// prototype; a non-null slot may still hold no shape.
std::unique_ptr<CShape>* CViewDocumentAdapter::PrototypeSlot(int32_t shapeType) {
  if (shapeType == SHAPE_HOLEMACRO) return &m_doc.m_protoHoleMacro;
  if (shapeType == SHAPE_DHOLE) return &m_doc.m_protoDHole;
  return nullptr;
}

void CViewDocumentAdapter::SaveUndoSnapshot() { m_doc.SaveUndoSnapshot(); }

void CViewDocumentAdapter::UndoStep() { m_doc.UndoStep(); }

void CViewDocumentAdapter::RedoStep() { m_doc.RedoStep(); }

BOOL CViewDocumentAdapter::CanUndo() const { return m_doc.IsUndoEnabled(); }

BOOL CViewDocumentAdapter::CanRedo() const { return m_doc.IsRedoEnabled(); }

void CViewDocumentAdapter::EditObjectProperties(BOOL panelIfNothingSelected) {
  m_doc.EditObjectProperties(panelIfNothingSelected);
}

std::unique_ptr<CShape> CViewDocumentAdapter::ChooseLibraryObject(double pinXMm, double pinYMm) {
  return m_doc.ChooseLibraryObject(pinXMm, pinYMm);
}

void CViewDocumentAdapter::ApplyEditToSelection(const CShape* edited) { m_doc.ApplyEditToSelection(edited); }

uint64_t CViewDocumentAdapter::GetShapeGeneration() const { return m_doc.GetShapeGeneration(); }

void CViewDocumentAdapter::SetModifiedFlag(BOOL modified) { m_doc.SetModifiedFlag(modified); }

// Asked afresh on each call; a null clipboard greys Copy, Cut and Paste through OnUpdateCommand.
BOOL CViewDocumentAdapter::HasClipboardTransfer() const { return m_doc.GetClipboard() != nullptr; }

void CViewDocumentAdapter::CopyToClipboard() { m_doc.CopyToClipboard(); }

void CViewDocumentAdapter::CutToClipboard() { m_doc.CutToClipboard(); }

void CViewDocumentAdapter::PasteFromClipboard(BOOL keepSelection) { m_doc.PasteFromClipboard(keepSelection); }

BOOL CViewDocumentAdapter::TakePanelDialogDue() {
  if (m_doc.m_panelShown != 0) return FALSE;
  // Set before returning, so a repaint while the dialog is open gets FALSE and opens no second
  // one.
  m_doc.m_panelShown = 1;
  return TRUE;
}
