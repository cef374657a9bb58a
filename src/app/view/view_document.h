// What the view reads of the open design: the panel size, its colour and the display settings.
// The document provides it; tests use a plain record.
#pragma once

#include <cstdint>

#include "document/display_settings.h"
#include "platform/compat.h"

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

  // The design's root list; null for a record without shapes.
  virtual CShapeList* GetRootList() { return nullptr; }
  // Pushes an undo snapshot of the root list and marks the design modified. The root list may
  // be another object afterwards: fetch it again.
  virtual void SaveUndoSnapshot() {}
  // Changes whenever shapes of the design may have been freed or replaced (undo, redo, delete,
  // a new or opened design): a shape pointer kept from before is stale once this differs.
  virtual uint64_t GetShapeGeneration() const { return 0; }
  // Object properties for the primary selection; with nothing selected the panel properties
  // when panelIfNothingSelected, else nothing.
  virtual void EditObjectProperties(BOOL /*panelIfNothingSelected*/) {}
};
