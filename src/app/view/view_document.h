// What the view reads of the open design: the panel size, its colour and the display settings.
// The document provides it; tests use a plain record.
#pragma once

#include "document/display_settings.h"
#include "platform/compat.h"

class IViewDocument {
 public:
  virtual ~IViewDocument() = default;
  // Panel width and height in 1/100 mm.
  virtual CSize GetPanelSize() const = 0;
  // The panel colour (grid lines are drawn in its half-inverse).
  virtual COLORREF GetPanelColor() const = 0;
  // The design's grid, snap and display unit (the document's m_display).
  virtual DisplaySettings& GetDisplay() = 0;
};
