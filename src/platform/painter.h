// The small painter that stands where the GDI device context stood: the shapes draw their
// previews in the hole, D-hole and library dialogs through it. The app puts a wxDC behind it;
// tests use CRecordingDC. Coordinates are logical units of the current mapping (integers, as
// GDI had them); colours are COLORREF.
#pragma once

#include <string>

#include "platform/compat.h"

// Pen styles of SelectStyledPen.
enum PenStyle : int {
  PEN_SOLID_BEVEL = 0,  // solid, bevel joins and flat ends (a geometric pen)
  PEN_DOT = 1,          // dotted
  PEN_DASHDOTDOT = 2,   // dash, dot, dot
};

// Formats of DrawTextInRect (DT_ values).
enum TextFormat : unsigned {
  DT_CENTER = 0x1,
  DT_VCENTER = 0x4,
  DT_BOTTOM = 0x8,
  DT_SINGLELINE = 0x20,
};

// Mapping modes the shapes use.
enum MapMode : int {
  MM_TEXT = 1,       // one logical unit per pixel, y down
  MM_ISOTROPIC = 7,  // window and viewport extents, equal scale on both axes
};

class CDC {
 public:
  virtual ~CDC() = default;

  // Client size in pixels of the window the painter draws into.
  virtual CSize GetClientSize() const = 0;
  // Fills a rectangle given in pixels (x, y, width, height) with a solid colour.
  virtual void FillSolidRect(int x, int y, int width, int height, COLORREF color) = 0;

  // Mapping of logical units to pixels.
  virtual void SetMapMode(int mode) = 0;
  virtual void SetWindowExt(int cx, int cy) = 0;
  // A negative cy makes y point up.
  virtual void SetViewportExt(int cx, int cy) = 0;
  // Pixel position of logical (0, 0).
  virtual void SetViewportOrg(int x, int y) = 0;

  // A solid pen of the colour and width (logical units, round ends and joins as GDI's geometric
  // pens) for lines and path strokes.
  virtual void SelectPen(COLORREF color, int width) = 0;
  // A solid brush for path fills, polygons and ellipses.
  virtual void SelectBrush(COLORREF color) = 0;

  // Current position and straight lines (into the open path while one is begun).
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;
  // Path recording: moves and lines between BeginPath and EndPath form the path, which one of
  // the three calls then paints (fills use the odd-even rule).
  virtual void BeginPath() = 0;
  virtual void EndPath() = 0;
  virtual void StrokePath() = 0;
  virtual void FillPath() = 0;
  virtual void StrokeAndFillPath() = 0;

  // An ellipse in the bounding rectangle, filled with the current brush, outlined with the pen.
  virtual void Ellipse(int left, int top, int right, int bottom) = 0;
  // The part of the bounding rectangle's ellipse from the ray through (xStart, yStart) to the ray
  // through (xEnd, yEnd), counter-clockwise in logical units, outlined with the pen.
  virtual void Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) = 0;
  // A pen of a PenStyle, colour and width for lines and path strokes.
  virtual void SelectStyledPen(COLORREF color, int width, int style) = 0;
  // Text (cp1252) placed in a rectangle by TextFormat bits, on the background colour when opaque.
  virtual void DrawTextInRect(int left, int top, int right, int bottom, const std::string& text, unsigned format,
                              bool opaque, COLORREF background) = 0;
  // Text (cp1252) with its top-left corner at (x, y).
  virtual void TextOut(int x, int y, const std::string& text) = 0;
};
