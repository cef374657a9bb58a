// The text's vertex chain: vertices stored as fractions of the box, the box refitted to them, the
// outline with every closed figure closed, bounds, moves and status text; and what the machining
// makes of the chain, its tool path and the slot bands of its milled area.
#include <algorithm>
#include <cmath>

#include "core/shape_list.h"
#include "core/units.h"
#include "platform/glyph_source.h"
#include "platform/numbers.h"
#include "shapes/my_text.h"

namespace {

// Points of the milled area's bands: BuildSlotOutline's points per half circle, twice.
constexpr int kBandHalfPoints = 20;

// The unrotated box as the vertex fractions count it: width, height, left and bottom edges.
struct Box {
  double w, h, left, bottom;
};

Box BoxOf(const CShape& s) {
  const CDRect r = s.GetRect();
  return Box{s.GetWidth(), s.GetHeight(), r.left, r.bottom};
}

}  // namespace

CDPoint CmyText::ToFractions(const CDPoint& p, double& w, double& h, double left, double bottom) {
  CDPoint f(0.0, 0.0);
  const double dx = p.x - left;
  if (w == 0) {
    // A box side of no length takes the first distance off it.
    w = std::fabs(dx);
    m_width = w;
    m_pinX += w / 2;
  }
  if (w != 0) f.x = dx / w;
  const double dy = p.y - bottom;
  if (h == 0) {
    h = std::fabs(dy);
    m_height = h;
    m_pinY += h / 2;
  }
  if (h != 0) f.y = dy / h;
  return f;
}

CDPoint CmyText::BoxPoint(size_t index) const {
  const Box b = BoxOf(*this);
  return CDPoint(m_points[index].x * b.w + b.left, m_points[index].y * b.h + b.bottom);
}

void CmyText::SetGlyphPoints(const CArray<POINT>& points, const CArray<BYTE>& types) {
  Box b = BoxOf(*this);
  m_points.resize(points.size());
  if (b.w != 0 && b.h != 0) {
    for (size_t i = 0; i < points.size(); ++i) {
      m_points[i].x = (points[i].x - b.left) / b.w;
      m_points[i].y = (points[i].y - b.bottom) / b.h;
    }
  } else {
    for (size_t i = 0; i < points.size(); ++i)
      m_points[i] = ToFractions(CDPoint(points[i].x, points[i].y), b.w, b.h, b.left, b.bottom);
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

int CmyText::GetWorldPoint(int index, CDPoint& out, int transform) const {
  if (index < 0 || static_cast<size_t>(index) >= m_points.size()) return 0;
  out = BoxPoint(static_cast<size_t>(index));
  if (transform != 0) TransformPoint(out, this);
  return 1;
}

void CmyText::FreePoints() {
  m_points.clear();
  m_points.shrink_to_fit();
  m_pointTypes.clear();
  m_pointTypes.shrink_to_fit();
  m_closeAfter.clear();
  m_closeAfter.shrink_to_fit();
}

void CmyText::DeleteChildren() { FreePoints(); }

void CmyText::RecalcBounds() {
  if (m_points.size() > 1) {
    const Box b = BoxOf(*this);
    double minX = m_points[0].x, maxX = minX, minY = m_points[0].y, maxY = minY;
    for (const CDPoint& p : m_points) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    const double x0 = minX * b.w + b.left, x1 = maxX * b.w + b.left;
    const double y0 = minY * b.h + b.bottom, y1 = maxY * b.h + b.bottom;
    CShape::FitToRect(CDRect(x0, y1, x1, y0), 1);
    for (CDPoint& p : m_points) {
      p.x = x1 != x0 ? (p.x * b.w + b.left - x0) / (x1 - x0) : 0;
      p.y = y1 != y0 ? (p.y * b.h + b.bottom - y0) / (y1 - y0) : 0;
    }
    UpdateClosings();
  }
  InvalidateCache();
}

int CmyText::GetOutline(CArray<CDPoint>& out, BOOL world, double) const {
  const Box b = BoxOf(*this);
  out.clear();
  out.reserve(m_points.size() + m_closeAfter.size());
  auto closing = m_closeAfter.begin();
  size_t start = 0;
  for (size_t i = 0; i < m_points.size(); ++i) {
    if (i < m_pointTypes.size() && m_pointTypes[i] == PT_MOVETO) start = out.size();
    out.emplace_back(m_points[i].x * b.w + b.left, m_points[i].y * b.h + b.bottom);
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

CDRect CmyText::GetBoundRect(int flags) {
  CDRect r;
  if ((flags & 2) != 0) {
    if (m_toolPath.empty()) BuildPaths();
    r = GetPointsBounds(m_outline);
  } else {
    // Every vertex through the shape and all its groups, as the outline maps it.
    CArray<CDPoint> points(m_points.size());
    for (size_t i = 0; i < m_points.size(); ++i) {
      points[i] = BoxPoint(i);
      TransformPoint(points[i], this);
    }
    r = GetPointsBounds(points);
  }
  if ((flags & 1) != 0) {
    const double grow = GetToolRadius() * 100;
    r.left -= grow;
    r.right += grow;
    r.bottom -= grow;
    r.top += grow;
  }
  return r;
}

CDPoint CmyText::GetStartPoint() const {
  CDPoint p;
  return GetWorldPoint(0, p, 1) != 0 ? p : GetPinPoint();
}

CDPoint CmyText::GetEndPoint() const {
  CDPoint p;
  return GetWorldPoint(GetPointCount() - 1, p, 1) != 0 ? p : GetPinPoint();
}

CDPoint CmyText::MoveTo(double x, double y, int flag) {
  const CDPoint p1 = m_point1, p2 = m_point2;
  const CDPoint shift = CShape::MoveTo(x, y, flag);
  m_point1 = p1;
  m_point2 = p2;
  return shift;
}

void CmyText::ReverseDirection() {}

void CmyText::SetRectInt(int, int, int, int) {}
void CmyText::SetRectRect(const CDRect&) {}
void CmyText::SetRectFromRECT(const RECT&) {}
void CmyText::SetRectFromCDRect(const CDRect&) {}
void CmyText::SetRectD(double x1, double y1, double x2, double y2) { CShape::SetRectXYXY(x1, y1, x2, y2); }
void CmyText::SetRectXYXY(double x1, double y1, double x2, double y2) { CShape::SetRectXYXY(x1, y1, x2, y2); }

int CmyText::GetStatusText(std::string& out, int unitWord, int originX, int originY) const {
  const uint32_t unit = static_cast<uint32_t>(unitWord);
  auto length = [unit](double v) {
    std::string text;
    FormatInternalLength(text, v, unit);
    return text;
  };
  if (((unit >> 8) & 0xFF) == 1) {
    out = "Left: " + length(GetLeft() + originX) + "    Right: " + length(GetRight() + originX) +
          "    Bottom: " + length(GetBottom() + originY) + "    Top: " + length(GetTop() + originY);
  } else {
    out = "Width: " + length(GetWidth()) + "   Height: " + length(GetHeight()) +
          "  Angle: " + FormatFixed(RoundDecimals(GetAngle(), 2), 2) + " \xB0  ";
  }
  return 1;
}

// ---- Machining --------------------------------------------------------------------------------

int CmyText::GetToolPath(CArray<CDPoint>& out, double, const CArray<CDPoint>& outline, double, int) {
  if (!outline.empty()) out = outline;
  return 0;
}

int CmyText::GetMilledArea(CArray<CDPoint>& out, double radius, const CArray<CDPoint>& outline, double) {
  if (outline.size() < 2) return 0;
  CArray<CDPoint> area, band;
  area.reserve((outline.size() - 1) * 2 * kBandHalfPoints);
  for (size_t i = 1; i < outline.size(); ++i) {
    // No band joins one contour to the next.
    if (IsGlyphBreak(static_cast<int>(i))) continue;
    if (BuildSlotOutline(outline[i - 1], outline[i], band, radius, kBandHalfPoints) == 0) continue;
    area.insert(area.end(), band.begin(), band.end());
  }
  if (!area.empty()) out = std::move(area);
  return 0;
}
