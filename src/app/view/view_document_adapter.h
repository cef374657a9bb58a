// The open document as the view sees it: IViewDocument over CVelnorDoc.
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
  double GetPanelThickness() const override;
  void BuildPanelOutline(CArray<CDPoint>& out) const override;
  CShapeList* GetRootList() override;
  CArray<CTool>* GetToolTable() override;
  std::unique_ptr<CShape>* PrototypeSlot(int32_t shapeType) override;
  void SaveUndoSnapshot() override;
  uint64_t GetShapeGeneration() const override;
  void UndoStep() override;
  void RedoStep() override;
  BOOL CanUndo() const override;
  BOOL CanRedo() const override;
  void EditObjectProperties(BOOL panelIfNothingSelected) override;
  std::unique_ptr<CShape> ChooseLibraryObject(double pinXMm, double pinYMm) override;
  BOOL TakePanelDialogDue() override;
  // The root list's primary selection and every other selected shape take the copy's changes.
  void ApplyEditToSelection(const CShape* edited) override;
  void SetModifiedFlag(BOOL modified) override;
  // TRUE when the document's host has a clipboard; the three commands are the document's.
  BOOL HasClipboardTransfer() const override;
  void CopyToClipboard() override;
  void CutToClipboard() override;
  void PasteFromClipboard(BOOL keepSelection) override;

 private:
  CVelnorDoc& m_doc;
};
