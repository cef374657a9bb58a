// What the view reads of the open design and the document operations its keys, commands and
// notifications call: the panel with its outline, the display settings, the root list and the
// tool table, undo, the take-over of an edited copy and the clipboard transfer. CViewDocumentAdapter provides it over
// the document; tests use plain records and spies.
#pragma once

#include <cstdint>
#include <memory>

#include "core/geometry.h"
#include "core/shape.h"
#include "core/tool.h"
#include "document/display_settings.h"
#include "platform/compat.h"

class CShape;
class CShapeList;

class IViewDocument {
 public:
  virtual ~IViewDocument() = default;
  // Panel width and height in 1/100 mm.
  virtual CSize GetPanelSize() const = 0;
  // The panel colour (grid lines are drawn in its half-inverse).
  virtual COLORREF GetPanelColor() const = 0;
  // The design's grid, snap and display unit (the document's m_display).
  virtual DisplaySettings& GetDisplay() = 0;

  // Panel thickness in mm; 0 while none has been chosen.
  virtual double GetPanelThickness() const { return 0; }
  // The closed outline of the panel in mm, clockwise; the plain panel rectangle unless the
  // design rounds its corners.
  virtual void BuildPanelOutline(CArray<CDPoint>& out) const {
    const double w = GetPanelSize().cx / 100.0, h = GetPanelSize().cy / 100.0;
    out = {CDPoint(0.0, 0.0), CDPoint(0.0, h), CDPoint(w, h), CDPoint(w, 0.0), CDPoint(0.0, 0.0)};
  }
  // The design's root list; null for a record without shapes.
  virtual CShapeList* GetRootList() { return nullptr; }
  // The design's tool table, handed to the shapes' drawing; null for a record without one.
  virtual CArray<CTool>* GetToolTable() { return nullptr; }
  // Where the design keeps the prototype a new object of this kind starts from (the hole macro
  // and the D-hole); null for other kinds.
  virtual std::unique_ptr<CShape>* PrototypeSlot(int32_t /*shapeType*/) { return nullptr; }
  // Pushes an undo snapshot of the root list and marks the design modified. The root list may
  // be another object afterwards: fetch it again.
  virtual void SaveUndoSnapshot() {}
  // Changes whenever shapes of the design may have been freed or replaced (undo, redo, delete,
  // a new or opened design): a shape pointer kept from before is stale once this differs.
  virtual uint64_t GetShapeGeneration() const { return 0; }
  // TRUE once for a new design whose panel dialog has not been opened yet, which its first paint
  // opens; FALSE afterwards and for an opened design.
  virtual BOOL TakePanelDialogDue() { return FALSE; }
  // Object properties for the primary selection; with nothing selected the panel properties
  // when panelIfNothingSelected, else nothing.
  virtual void EditObjectProperties(BOOL /*panelIfNothingSelected*/) {}
  // The library tool's click: the member chosen in the library dialog at the pin (mm), or null.
  virtual std::unique_ptr<CShape> ChooseLibraryObject(double /*pinXMm*/, double /*pinYMm*/) { return nullptr; }
  // Edit > Undo and Edit > Redo.
  virtual void UndoStep() {}
  virtual void RedoStep() {}
  // TRUE when Undo can step back or a snapshot is pending; TRUE when Redo can step forward.
  virtual BOOL CanUndo() const { return FALSE; }
  virtual BOOL CanRedo() const { return FALSE; }
  // Every selected shape takes each attribute in which edited differs from the primary
  // selection; nothing without a primary selection or without a copy.
  virtual void ApplyEditToSelection(const CShape* /*edited*/) {}
  virtual void SetModifiedFlag(BOOL /*modified*/) {}
  // FALSE while the clipboard transfer of the selection is not available; Copy, Cut and Paste
  // are then disabled.
  virtual BOOL HasClipboardTransfer() const { return FALSE; }
  // Edit > Copy, Cut and Paste (keepSelection: the selection stays and the pasted objects join
  // it).
  virtual void CopyToClipboard() {}
  virtual void CutToClipboard() {}
  virtual void PasteFromClipboard(BOOL /*keepSelection*/) {}
};
