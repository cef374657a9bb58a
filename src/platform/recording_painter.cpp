/*
 * Turns painter calls into lines of text, appended in call order, so that a test can compare a
 * whole drawing as strings. A line is the method's name followed by its arguments, separated by
 * single spaces. Nothing is checked or mapped: coordinates appear as passed in, whatever mapping
 * mode was set. The name must stay the first word, because CallsNamed selects lines by it.
 */
#include "platform/recording_painter.h"

#include <cstdio>
#include <initializer_list>
#include <utility>

namespace {

std::string Hex(COLORREF c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
  return buf;
}

// Puts a space before every number, so the result joins straight onto a name: "LineTo" with {10,
// -5} becomes "LineTo 10 -5".
std::string Ints(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += " " + std::to_string(v);
  return s;
}

}  // namespace

void CRecordingDC::FillSolidRect(int x, int y, int width, int height, COLORREF color) {
  Add("FillSolidRect" + Ints({x, y, width, height}) + " " + Hex(color));
}
void CRecordingDC::SetMapMode(int mode) { Add("SetMapMode" + Ints({mode})); }
void CRecordingDC::SetWindowExt(int cx, int cy) { Add("SetWindowExt" + Ints({cx, cy})); }
void CRecordingDC::SetViewportExt(int cx, int cy) { Add("SetViewportExt" + Ints({cx, cy})); }
void CRecordingDC::SetViewportOrg(int x, int y) { Add("SetViewportOrg" + Ints({x, y})); }
void CRecordingDC::SelectPen(COLORREF color, int width) { Add("SelectPen " + Hex(color) + Ints({width})); }
void CRecordingDC::SelectBrush(COLORREF color) { Add("SelectBrush " + Hex(color)); }
void CRecordingDC::MoveTo(int x, int y) { Add("MoveTo" + Ints({x, y})); }
void CRecordingDC::LineTo(int x, int y) { Add("LineTo" + Ints({x, y})); }
void CRecordingDC::BeginPath() { Add("BeginPath"); }
void CRecordingDC::EndPath() { Add("EndPath"); }
void CRecordingDC::StrokePath() { Add("StrokePath"); }
void CRecordingDC::FillPath() { Add("FillPath"); }
void CRecordingDC::StrokeAndFillPath() { Add("StrokeAndFillPath"); }
void CRecordingDC::Ellipse(int left, int top, int right, int bottom) {
  Add("Ellipse" + Ints({left, top, right, bottom}));
}
void CRecordingDC::TextOut(int x, int y, const std::string& text) { Add("TextOut" + Ints({x, y}) + " " + text); }

void CRecordingDC::Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
  Add("Arc" + Ints({left, top, right, bottom, xStart, yStart, xEnd, yEnd}));
}
void CRecordingDC::SelectStyledPen(COLORREF color, int width, int style) {
  Add("SelectStyledPen " + Hex(color) + Ints({width, style}));
}
void CRecordingDC::DrawTextInRect(int left, int top, int right, int bottom, const std::string& text, unsigned format,
                                  bool opaque, COLORREF background) {
  // The "-" keeps the background's place in the line when the text is not opaque. The text comes
  // last because it may contain spaces itself.
  Add("DrawTextInRect" + Ints({left, top, right, bottom, static_cast<int>(format)}) + " " +
      (opaque ? Hex(background) : std::string("-")) + " " + text);
}

std::vector<std::string> CRecordingDC::CallsNamed(const std::string& name) const {
  std::vector<std::string> out;
  for (const auto& c : m_calls) {
    // The name must end at a space or at the end of the line, so "Select" does not match
    // "SelectPen #000000 1", while "BeginPath" matches although it has no arguments.
    if (c.compare(0, name.size(), name) == 0 && (c.size() == name.size() || c[name.size()] == ' ')) out.push_back(c);
  }
  return out;
}
