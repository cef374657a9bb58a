// What the text adds to the polyline's vertex chain: a type per vertex, a box the layout sets and
// keeps, the outline with every closed figure closed; and what the machining makes of the chain,
// its tool path and the slot bands of its milled area.
#include <algorithm>
#include <cmath>

#include "core/shape_list.h"
#include "core/units.h"
#include "platform/glyph_source.h"
#include "platform/numbers.h"
#include "shapes/my_text.h"

void CmyText::SetGlyphPoints(const CArray<POINT>& points, const CArray<BYTE>& types) {
  BoxFrame b = GetBoxFrame();
  m_points.resize(points.size());
  if (b.width != 0 && b.height != 0) {
    for (size_t i = 0; i < points.size(); ++i) {
      m_points[i].x = (points[i].x - b.left) / b.width;
      m_points[i].y = (points[i].y - b.bottom) / b.height;
    }
  } else {
    for (size_t i = 0; i < points.size(); ++i) m_points[i] = StoreFraction(b, CDPoint(points[i].x, points[i].y));
  }
  m_pointTypes.assign(types.begin(),
                      types.begin() + static_cast<std::ptrdiff_t>(std::min(types.size(), points.size())));
  m_pointTypes.resize(m_points.size(), PT_LINETO);
  UpdateClosings();
  InvalidateCache();
}

void CmyText::AddPoints(const POINT* points, int n) {
  const CArray<BYTE> types = m_pointTypes;
  const CArray<POINT> chain(points, points + std::max(n, 0));
  SetGlyphPoints(chain, types);
}

void CmyText::SetRectPts(const CDPoint& p1, const CDPoint& p2) {
  FreePoints();
  const CDRect box(p1, p2);
  CShape::SetRectFromCDRect(box);
  const auto fraction = [](double v, double from, double length) { return length != 0 ? (v - from) / length : 0.0; };
  for (const CDPoint& p : {p1, p2})
    m_points.emplace_back(fraction(p.x, box.left, box.Width()), fraction(p.y, box.bottom, box.Height()));
  m_pointTypes.assign(m_points.size(), PT_LINETO);
  UpdateClosings();
  InvalidateCache();
}

void CmyText::FreePoints() {
  CmyPolyline::FreePoints();
  m_pointTypes.clear();
  m_pointTypes.shrink_to_fit();
  m_closeAfter.clear();
  m_closeAfter.shrink_to_fit();
}

void CmyText::RecalcBounds() {
  // A single point would leave a box of no size to lay the text out in.
  if (m_points.size() > 1) {
    CmyPolyline::RecalcBounds();
    UpdateClosings();
  }
  InvalidateCache();
}

int CmyText::GetOutline(CArray<CDPoint>& out, BOOL world, double) const {
  const BoxFrame box = GetBoxFrame();
  out.clear();
  out.reserve(m_points.size() + m_closeAfter.size());
  auto closing = m_closeAfter.begin();
  size_t start = 0;
  for (size_t i = 0; i < m_points.size(); ++i) {
    if (i < m_pointTypes.size() && m_pointTypes[i] == PT_MOVETO) start = out.size();
    out.push_back(BoxPoint(box, m_points[i]));
    if (closing != m_closeAfter.end() && static_cast<size_t>(*closing) == i) {
      const CDPoint first = out[start];
      out.push_back(first);
      ++closing;
    }
  }
  if (world) {
    // The text's own mirror and rotation, then each enclosing group's below the root; the order of
    // the points stays, so they keep their types.
    for (const CShape* q = this; q != nullptr && (q == this || q->GetParent() != nullptr); q = q->GetParent()) {
      const CDPoint pin = q->GetPinPoint();
      const bool mx = q->SignX() == -1, my = q->SignY() == -1;
      for (CDPoint& p : out) {
        if (mx) MirrorPointX(p, pin);
        if (my) MirrorPointY(p, pin);
      }
      if (q->GetAngle() != 0) RotatePoints(out, pin, q->GetAngle());
    }
  }
  return static_cast<int>(out.size());
}

void CmyText::ReverseDirection() {}

void CmyText::SetRectD(double x1, double y1, double x2, double y2) { CShape::SetRectXYXY(x1, y1, x2, y2); }
void CmyText::SetRectXYXY(double x1, double y1, double x2, double y2) { CShape::SetRectXYXY(x1, y1, x2, y2); }

// ---- Machining --------------------------------------------------------------------------------

int CmyText::GetToolPath(CArray<CDPoint>& out, double, const CArray<CDPoint>& outline, double, int) {
  if (!outline.empty()) out = outline;
  return 0;
}

int CmyText::GetMilledArea(CArray<CDPoint>& out, double radius, const CArray<CDPoint>& outline, double) {
  if (outline.size() < 2) return 0;
  CArray<CDPoint> area;
  area.reserve((outline.size() - 1) * kBandPoints);
  // No band joins one contour to the next.
  if (AppendSegmentBands(area, radius, outline, true) && !area.empty()) out = std::move(area);
  return 0;
}
