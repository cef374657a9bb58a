// What the view reads of the open design: the panel, its colour, the display settings, the
// shapes and the tool table. The document provides it (CViewDocumentAdapter); tests use a plain
// record.
#pragma once

#include "core/geometry.h"
#include "core/tool.h"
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
  // The closed outline of the panel in mm, clockwise, corners rounded as the panel says.
  virtual void BuildPanelOutline(CArray<CDPoint>& out) const = 0;
  // The root list of the design's shapes; null while there is none.
  virtual CShapeList* GetRootList() = 0;
  // The design's tool table, handed to the shapes' drawing.
  virtual CArray<CTool>* GetToolTable() = 0;
};
