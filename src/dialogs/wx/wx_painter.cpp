/*
 * Carries out the CDC drawing calls on a wxDC and keeps the state that they share between calls:
 * the mapping, the current point and the recorded path. The mapping setters store their values and
 * have ApplyMapping turn them into the wxDC's scale and axis directions. Between BeginPath and
 * EndPath, MoveTo and LineTo collect figures instead of drawing. StrokePath, FillPath or
 * StrokeAndFillPath then draws the figures and empties the path, so a path can be painted only
 * once.
 */
#include "dialogs/wx/wx_painter.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>

#include "dialogs/wx/wx_controls.h"

namespace {

wxColour ColourOf(COLORREF c) { return wxColour(GetRValue(c), GetGValue(c), GetBValue(c)); }

}  // namespace

CWxDC::CWxDC(wxDC& dc, wxSize client) : m_dc(dc), m_client(client) {}

CSize CWxDC::GetClientSize() const { return CSize{m_client.x, m_client.y}; }

void CWxDC::FillSolidRect(int x, int y, int width, int height, COLORREF color) {
  // In pixels, whatever the mapping.
  const wxPoint origin = m_dc.GetDeviceOrigin();
  // With origin 0 and scale 1 a logical unit is one pixel. The origin is put back from the saved
  // copy, scale and axes by ApplyMapping.
  m_dc.SetDeviceOrigin(0, 0);
  m_dc.SetUserScale(1, 1);
  m_dc.SetAxisOrientation(true, false);
  const wxPen pen = m_dc.GetPen();
  const wxBrush brush = m_dc.GetBrush();
  m_dc.SetPen(*wxTRANSPARENT_PEN);
  m_dc.SetBrush(wxBrush(ColourOf(color)));
  m_dc.DrawRectangle(x, y, width, height);
  m_dc.SetPen(pen);
  m_dc.SetBrush(brush);
  m_dc.SetDeviceOrigin(origin.x, origin.y);
  ApplyMapping();
}

void CWxDC::SetMapMode(int mode) {
  m_mapMode = mode;
  ApplyMapping();
}

void CWxDC::SetWindowExt(int cx, int cy) {
  // ApplyMapping divides by the window extent, so 0 is stored as 1.
  m_windowExt = wxSize(cx == 0 ? 1 : cx, cy == 0 ? 1 : cy);
  ApplyMapping();
}

void CWxDC::SetViewportExt(int cx, int cy) {
  m_viewportExt = wxSize(cx == 0 ? 1 : cx, cy == 0 ? 1 : cy);
  ApplyMapping();
}

// ApplyMapping never touches the device origin, so this may come before or after the other mapping
// calls.
void CWxDC::SetViewportOrg(int x, int y) { m_dc.SetDeviceOrigin(x, y); }

void CWxDC::ApplyMapping() {
  // Every mode but MM_ISOTROPIC draws at one unit per pixel and ignores the extents.
  if (m_mapMode != MM_ISOTROPIC) {
    m_dc.SetUserScale(1, 1);
    m_dc.SetAxisOrientation(true, false);
    return;
  }
  // Equal scale on both axes: the smaller of the two, signs from the viewport extents.
  const double sx = std::fabs(static_cast<double>(m_viewportExt.x) / m_windowExt.x);
  const double sy = std::fabs(static_cast<double>(m_viewportExt.y) / m_windowExt.y);
  // A window of 2000 by 1000 on a viewport of 400 by 300 gives 0.2 and 0.3; taking 0.2 makes the
  // drawing fit both ways.
  const double s = std::min(sx, sy);
  m_dc.SetUserScale(s, s);
  // The second flag means that y grows upwards, hence the opposite test: window 1000 with viewport
  // -300 gives true.
  m_dc.SetAxisOrientation((m_viewportExt.x > 0) == (m_windowExt.x > 0), (m_viewportExt.y > 0) != (m_windowExt.y > 0));
}

void CWxDC::SelectPen(COLORREF color, int width) {
  wxPen pen(ColourOf(color), width < 1 ? 1 : width);
  pen.SetCap(wxCAP_ROUND);
  pen.SetJoin(wxJOIN_ROUND);
  m_dc.SetPen(pen);
}

void CWxDC::SelectBrush(COLORREF color) { m_dc.SetBrush(wxBrush(ColourOf(color))); }

void CWxDC::MoveTo(int x, int y) {
  m_current = wxPoint(x, y);
  // Each MoveTo starts a new figure while recording.
  if (m_recording) m_path.push_back({m_current});
}

void CWxDC::LineTo(int x, int y) {
  const wxPoint to(x, y);
  if (m_recording) {
    // Without a MoveTo since BeginPath, the figure starts at the point where earlier drawing
    // ended.
    if (m_path.empty()) m_path.push_back({m_current});
    m_path.back().push_back(to);
  } else {
    m_dc.DrawLine(m_current, to);
  }
  m_current = to;
}

void CWxDC::BeginPath() {
  m_path.clear();
  m_recording = true;
}

void CWxDC::EndPath() { m_recording = false; }

void CWxDC::StrokePath() {
  // A figure of one point is a MoveTo that no line followed. Figures are drawn open, with no line
  // back to their start.
  for (const auto& figure : m_path)
    if (figure.size() > 1) m_dc.DrawLines(static_cast<int>(figure.size()), figure.data());
  m_path.clear();
}

void CWxDC::FillPath() {
  const wxPen pen = m_dc.GetPen();
  // A transparent pen turns the stroke-and-fill call into a plain fill; that call also empties the
  // path.
  m_dc.SetPen(*wxTRANSPARENT_PEN);
  StrokeAndFillPath();
  m_dc.SetPen(pen);
}

void CWxDC::StrokeAndFillPath() {
  // The figures are laid end to end: one of 4 points and one of 3 give counts {4, 3} and 7 points.
  std::vector<int> counts;
  std::vector<wxPoint> points;
  for (const auto& figure : m_path) {
    if (figure.size() < 2) continue;
    counts.push_back(static_cast<int>(figure.size()));
    points.insert(points.end(), figure.begin(), figure.end());
  }
  // The graphics context's poly-polygon takes two figures or more.
  if (counts.size() == 1) {
    // By the odd-even rule, a figure lying inside another one is left as a hole.
    m_dc.DrawPolygon(counts[0], points.data(), 0, 0, wxODDEVEN_RULE);
  } else if (!counts.empty()) {
    m_dc.DrawPolyPolygon(static_cast<int>(counts.size()), counts.data(), points.data(), 0, 0, wxODDEVEN_RULE);
  }
  m_path.clear();
}

void CWxDC::Ellipse(int left, int top, int right, int bottom) {
  // The corners may come in either order: top 50 and bottom 10 give y 10 and height 40.
  m_dc.DrawEllipse(std::min(left, right), std::min(top, bottom), std::abs(right - left), std::abs(bottom - top));
}

void CWxDC::TextOut(int x, int y, const std::string& text) { m_dc.DrawText(DialogText(text), x, y); }

void CWxDC::Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
  // Drawn as a polyline in logical units, so its direction does not depend on how the mapping
  // turns the device's axes.
  const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
  const double rx = std::abs(right - left) / 2.0, ry = std::abs(bottom - top) / 2.0;
  const double a0 = std::atan2(yStart - cy, xStart - cx);
  double a1 = std::atan2(yEnd - cy, xEnd - cx);
  // The angle must grow from a0 to a1. From 90 to 0 degrees becomes 90 to 360, three quarters of a
  // turn, and equal angles give the full ellipse.
  if (a1 <= a0) a1 += 2 * M_PI;
  constexpr int kSteps = 64;
  std::vector<wxPoint> points;
  // Both ends are included, so 64 steps make 65 points.
  for (int i = 0; i <= kSteps; ++i) {
    const double a = a0 + (a1 - a0) * i / kSteps;
    points.emplace_back(static_cast<int>(std::lround(cx + rx * std::cos(a))),
                        static_cast<int>(std::lround(cy + ry * std::sin(a))));
  }
  m_dc.DrawLines(static_cast<int>(points.size()), points.data());
}

void CWxDC::SelectStyledPen(COLORREF color, int width, int style) {
  wxPen pen(ColourOf(color), width < 1 ? 1 : width);
  if (style == PEN_DOT) {
    pen.SetStyle(wxPENSTYLE_DOT);
  } else if (style == PEN_DASHDOTDOT) {
    // Static because wxPen keeps the pointer to the dashes, not a copy, and the pen stays selected
    // after this call.
    static const wxDash kDashDotDot[] = {6, 2, 1, 2, 1, 2};
    pen.SetStyle(wxPENSTYLE_USER_DASH);
    pen.SetDashes(6, kDashDotDot);
  } else {
    // Any other style is a solid line with flat ends, which does not reach past its end points as
    // the round caps of SelectPen do.
    pen.SetJoin(wxJOIN_BEVEL);
    pen.SetCap(wxCAP_BUTT);
  }
  m_dc.SetPen(pen);
}

void CWxDC::DrawTextInRect(int left, int top, int right, int bottom, const std::string& text, unsigned format,
                           bool opaque, COLORREF background) {
  const wxRect rect(wxPoint(std::min(left, right), std::min(top, bottom)),
                    wxPoint(std::max(left, right), std::max(top, bottom)));
  int align = (format & DT_CENTER) != 0 ? wxALIGN_CENTER_HORIZONTAL : wxALIGN_LEFT;
  // DT_BOTTOM wins when DT_VCENTER is set as well.
  align |=
      (format & DT_BOTTOM) != 0 ? wxALIGN_BOTTOM : ((format & DT_VCENTER) != 0 ? wxALIGN_CENTER_VERTICAL : wxALIGN_TOP);
  const wxString label = DialogText(text);
  if (opaque) {
    m_dc.SetTextBackground(ColourOf(background));
    m_dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
  } else {
    m_dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  }
  m_dc.DrawLabel(label, rect, align);
  // Text drawn later must not inherit the opaque background.
  m_dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
}
