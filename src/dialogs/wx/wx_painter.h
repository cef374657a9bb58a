// The painter of the dialogs' own drawings (swatches, previews) over a wxDC.
#pragma once

#include <wx/dc.h>

#include <vector>

#include "platform/painter.h"

// The state is split: pen, brush and device origin live in the wxDC, while mapping mode, extents,
// current point and path are kept here.
class CWxDC : public CDC {
 public:
  // dc must outlive the painter; client is the painted window's client size.
  CWxDC(wxDC& dc, wxSize client);

  CSize GetClientSize() const override;
  void FillSolidRect(int x, int y, int width, int height, COLORREF color) override;
  void SetMapMode(int mode) override;
  void SetWindowExt(int cx, int cy) override;
  void SetViewportExt(int cx, int cy) override;
  void SetViewportOrg(int x, int y) override;
  void SelectPen(COLORREF color, int width) override;
  void SelectBrush(COLORREF color) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void BeginPath() override;
  void EndPath() override;
  void StrokePath() override;
  void FillPath() override;
  void StrokeAndFillPath() override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void TextOut(int x, int y, const std::string& text) override;
  void Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) override;
  void SelectStyledPen(COLORREF color, int width, int style) override;
  void DrawTextInRect(int left, int top, int right, int bottom, const std::string& text, unsigned format, bool opaque,
                      COLORREF background) override;

 private:
  // Must run after a change of m_mapMode or either extent, and after anything that overwrites the
  // wxDC's scale or axes.
  void ApplyMapping();

  wxDC& m_dc;
  wxSize m_client;
  int m_mapMode = MM_TEXT;
  // Neither part is ever 0, as the scale is divided by it.
  wxSize m_windowExt{1, 1};
  wxSize m_viewportExt{1, 1};
  // The end of the last MoveTo or LineTo, in logical units; it moves on while recording too.
  wxPoint m_current;
  bool m_recording = false;
  // One inner vector per figure. EndPath keeps them for the drawing call that follows.
  std::vector<std::vector<wxPoint>> m_path;
};
