// A painter that draws nothing and keeps one line of text per call, for tests of the previews.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/painter.h"

class CRecordingDC : public CDC {
 public:
  // A painter of a window with the given client size in pixels.
  explicit CRecordingDC(int clientWidth = 200, int clientHeight = 100) : m_client{clientWidth, clientHeight} {}

  CSize GetClientSize() const override { return m_client; }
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

  // The calls so far, one per entry, e.g. "FillSolidRect 0 0 200 100 #c8c8dc" (colours as
  // #rrggbb) or "LineTo 10 -5".
  const std::vector<std::string>& Calls() const { return m_calls; }
  // The entries whose first word is name.
  std::vector<std::string> CallsNamed(const std::string& name) const;
  void Clear() { m_calls.clear(); }

 private:
  void Add(std::string call) { m_calls.push_back(std::move(call)); }
  CSize m_client;
  std::vector<std::string> m_calls;
};
