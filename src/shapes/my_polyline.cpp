// The polyline's identity, record, vertex operations and geometry.
#include "shapes/my_polyline.h"

#include <algorithm>
#include <cmath>

#include "core/shape_arena.h"
#include "core/shape_list.h"
#include "core/units.h"
#include "platform/numbers.h"

namespace {

// The bytes one stored vertex takes: two float64 fractions.
constexpr size_t kVertexBytes = 16;

}  // namespace

CmyPolyline::CmyPolyline() {
  m_height = 0;
  m_point1 = CDPoint(0.0, 0.0);
  m_point2 = CDPoint(0.0, 0.0);
  m_mode = int32_t{MT_ENGRAVING} | MODE_DIR_LEFT | MODE_USE_TOOL_DIAMETER | MODE_FROM_TOOL_TABLE;
  m_name = "Polyline";
  m_toolIndex = 7;
}

CmyPolyline& CmyPolyline::CopyFrom(const CmyPolyline& other) {
  // Copying onto itself must stop here, as FreePoints below would empty the source as well.
  if (this == &other) return *this;
  CShape::CopyFrom(other);
  FreePoints();
  m_points = other.m_points;
  return *this;
}

// ---- Record, identity and lifetime --------------------------------------------------------------

const CRuntimeClass* CmyPolyline::GetRuntimeClass() const { return RuntimeClassOf<CmyPolyline>(); }

void CmyPolyline::Serialize(CArchive& ar) {
  SerializeHeader(ar);
  if (ar.IsStoring()) {
    // The count goes first, then x and y of each vertex as box fractions; loading relies on this
    // exact order.
    ar << static_cast<int32_t>(m_points.size());
    for (const CDPoint& p : m_points) ar << p.x << p.y;
    return;
  }
  // The old vertices go before anything is read, so a refused count leaves the polyline empty
  // rather than with its former chain.
  FreePoints();
  const int32_t count = ar.ReadInt32();
  // The count comes from the file: a negative one, or more vertices than the bytes left could
  // hold, is no record of ours, and allocating for it first would be the fault.
  if (count < 0 || static_cast<size_t>(count) > ar.Remaining() / kVertexBytes) ar.ThrowBadFormat();
  m_points.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    CDPoint p;
    ar >> p.x >> p.y;
    m_points.push_back(p);
  }
  SaveState();
}

std::string CmyPolyline::GetClassName() const { return kClassName; }

CShape* CmyPolyline::Clone() const { return new CmyPolyline(*this); }

CShape* CmyPolyline::CloneIn(CShapeArena& arena) const { return arena.Place(*this); }

BOOL CmyPolyline::IsOpenPath() const { return TRUE; }

int CmyPolyline::GetType() const { return kType; }

void CmyPolyline::DeleteChildren() { FreePoints(); }

// Swapping with an empty array gives the memory back; clear() would keep the capacity.
void CmyPolyline::FreePoints() { CArray<CDPoint>().swap(m_points); }

// ---- Vertices -----------------------------------------------------------------------------------

CmyPolyline::BoxFrame CmyPolyline::GetBoxFrame() const {
  double pinX, pinY, w, h;
  GetWorldBox(pinX, pinY, w, h);
  // The pin lies at its fraction of the box: pin 50, width 40 and fraction 0.5 put the left side
  // at 30. The result is a snapshot and does not follow later changes of the box.
  return BoxFrame{w, h, pinX - w * m_pinFracX, pinY - h * m_pinFracY};
}

CDPoint CmyPolyline::StoreFraction(BoxFrame& box, const CDPoint& point) {
  CDPoint f(0.0, 0.0);
  const double dx = point.x - box.left;
  // A box without width takes it from the first vertex off its left side. With left 10 and x 30
  // the width becomes 20, the pin moves by 10 and the fraction is 1. Moving a centred pin by half
  // the width keeps the left side, so earlier vertices with fraction 0 stay put. The caller's box
  // is updated too, so the next vertex uses the same width.
  if (box.width == 0) {
    box.width = std::fabs(dx);
    m_width = box.width;
    m_pinX += box.width / 2;
  }
  // Not clamped: a vertex outside the box gets a fraction below 0 or above 1 until RecalcBounds
  // fits the box to it.
  if (box.width != 0) f.x = dx / box.width;
  const double dy = point.y - box.bottom;
  if (box.height == 0) {
    box.height = std::fabs(dy);
    m_height = box.height;
    m_pinY += box.height / 2;
  }
  if (box.height != 0) f.y = dy / box.height;
  return f;
}

void CmyPolyline::SetRectPts(const CDPoint& p1, const CDPoint& p2) {
  FreePoints();
  const CDRect r(p1, p2);
  // The shape's own box setter: the polyline's setters leave the box to the vertices.
  CShape::SetRectXYXY(r.left, r.top, r.right, r.bottom);
  const double w = r.Width(), h = r.Height();
  const auto fraction = [&](const CDPoint& p) {
    // A vertical or horizontal segment has no extent on one axis; both ends then get 0 there
    // instead of a division by zero.
    return CDPoint(w != 0 ? (p.x - r.left) / w : 0.0, h != 0 ? (p.y - r.bottom) / h : 0.0);
  };
  m_points.reserve(10);
  m_points.push_back(fraction(p1));
  m_points.push_back(fraction(p2));
  InvalidateCache();
}

void CmyPolyline::AddPoint(const CDPoint& point, int index) {
  const int count = GetPointCount();
  // An index outside -1 to count is ignored without notice.
  if (index < -1 || index > count) return;
  BoxFrame box = GetBoxFrame();
  // Grown ten at a time, as the chain is drawn vertex by vertex.
  if (m_points.size() == m_points.capacity()) m_points.reserve(m_points.size() + 10);
  // The last vertex's index appends as well. With 4 vertices, 2 inserts before the third one,
  // while 3, 4 and -1 all add at the end.
  const int at = (index == -1 || index == count - 1) ? count : index;
  const CDPoint f = StoreFraction(box, point);
  m_points.insert(m_points.begin() + at, f);
  RecalcBounds();
  InvalidateCache();
}

// The given points replace the whole chain; they are not added to it. A null array or a negative
// count leaves no vertices.
void CmyPolyline::AddPoints(const POINT* points, int n) {
  if (n < 0 || (points == nullptr && n > 0)) n = 0;
  CArray<CDPoint> fresh;
  fresh.reserve(static_cast<size_t>(n) + 10);
  // One frame serves the whole loop, so all fractions refer to the same box, even when
  // StoreFraction gives it its first extent on the way.
  BoxFrame box = GetBoxFrame();
  for (int i = 0; i < n; ++i) fresh.push_back(StoreFraction(box, CDPoint(points[i].x, points[i].y)));
  m_points.swap(fresh);
  // A text keeps the box it was laid out in.
  if (GetType() != SHAPE_TEXT) RecalcBounds();
  InvalidateCache();
}

void CmyPolyline::ReplacePoints(const CArray<CDPoint>& points) {
  CArray<CDPoint> fresh;
  fresh.reserve(points.size() + 10);
  BoxFrame box = GetBoxFrame();
  // The points are expected in the unrotated box frame, as StoreFraction takes no account of angle
  // or mirroring.
  for (const CDPoint& p : points) fresh.push_back(StoreFraction(box, p));
  m_points.swap(fresh);
  if (GetType() != SHAPE_TEXT) RecalcBounds();
  InvalidateCache();
}

int CmyPolyline::MovePoint(int index, const CDPoint& point) {
  if (index < 0 || index >= GetPointCount()) return 0;
  BoxFrame box = GetBoxFrame();
  // Only this fraction changes, still against the old box; RecalcBounds then refits the box and
  // rewrites the others so that they stay in place.
  m_points[static_cast<size_t>(index)] = StoreFraction(box, point);
  RecalcBounds();
  InvalidateCache();
  return 1;
}

int CmyPolyline::DeletePoint(int index) {
  if (index < 0 || index >= GetPointCount()) return DELETE_POINT_NONE;
  if (GetPointCount() > 2) {
    m_points.erase(m_points.begin() + index);
    RecalcBounds();
    InvalidateCache();
    return DELETE_POINT_VERTEX;
  }
  // A single segment loses its last vertex but one: the polyline goes as a whole.
  if (CShapeList* parent = GetParent()) {
    parent->RemoveChild(this);
    parent->InvalidateCache();
  } else {
    DeleteSelf();
  }
  return DELETE_POINT_REMOVED;
}

// Without transform the point stays in the unrotated box frame, the one AddPoint and MovePoint
// take. A bad index returns 0 and leaves out untouched.
int CmyPolyline::GetWorldPoint(int index, CDPoint& out, int transform) const {
  if (index < 0 || index >= GetPointCount()) return 0;
  out = BoxPoint(GetBoxFrame(), m_points[static_cast<size_t>(index)]);
  if (transform) TransformPoint(out, this);
  return 1;
}

// ---- Geometry -----------------------------------------------------------------------------------

CDPoint CmyPolyline::GetStartPoint() const {
  CDPoint p;
  if (GetWorldPoint(0, p, 1) == 0) return CShape::GetStartPoint();
  return p;
}

CDPoint CmyPolyline::GetEndPoint() const {
  CDPoint p;
  // An empty chain asks for index -1, which GetWorldPoint refuses, so the base shape's end point
  // is returned.
  if (GetWorldPoint(GetPointCount() - 1, p, 1) == 0) return CShape::GetEndPoint();
  return p;
}

CDRect CmyPolyline::GetBoundRect(int flags) {
  CDRect r;
  if ((flags & 2) != 0) {
    // An empty tool path is the sign that the paths have to be built; otherwise the stored outline
    // is measured as it is.
    if (m_toolPath.empty()) BuildPaths();
    r = GetPointsBounds(m_outline);
  } else {
    // Every vertex through the shape and all its groups, mirrored and nested ones too, so the
    // bounds agree with the outline that is drawn.
    CArray<CDPoint> points;
    GetOutline(points, FALSE, 0);
    TransformEachPoint(points, this);
    r = GetPointsBounds(points);
  }
  return GrowForToolRadius(r, flags);
}

int CmyPolyline::GetOutline(CArray<CDPoint>& out, BOOL world, double) const {
  const BoxFrame box = GetBoxFrame();
  out.clear();
  out.reserve(m_points.size());
  for (const CDPoint& f : m_points) out.push_back(BoxPoint(box, f));
  if (world) TransformPoints(out, this);
  return static_cast<int>(out.size());
}

int CmyPolyline::GetStatusText(std::string& out, int unitWord, int originX, int originY) const {
  const uint32_t unit = static_cast<uint32_t>(unitWord);
  const auto length = [unit](double v) { return InternalLengthText(v, unit); };
  if (((unit >> 8) & 0xFF) == 1) {
    out = EdgesStatusText(unit, originX, originY);
  } else {
    out = "Width: " + length(GetWidth()) + "   Height: " + length(GetHeight()) +
          "  Angle: " + FormatFixed(RoundDecimals(GetAngle(), 2), 2) + " \xB0  ";
  }
  return 1;
}

CDPoint CmyPolyline::MoveTo(double x, double y, int flag) {
  // The vertices are fractions and travel with the box, so the two point fields are put back to
  // what they were before the base's move.
  const CDPoint p1 = m_point1, p2 = m_point2;
  const CDPoint shift = CShape::MoveTo(x, y, flag);
  m_point1 = p1;
  m_point2 = p2;
  return shift;
}

void CmyPolyline::ReverseDirection() {
  // With fewer than two vertices there is no direction to turn, and the base's part is skipped
  // too.
  if (m_points.size() < 2) return;
  std::reverse(m_points.begin(), m_points.end());
  CShape::ReverseDirection();
}

void CmyPolyline::FlipH(int unused) {
  CShape::FlipH(unused);
  // A mirror image runs round the opposite way: a clockwise chain becomes counter-clockwise.
  // Reversing the vertices restores the former sense.
  ReverseDirection();
}

void CmyPolyline::FlipV(int unused) {
  CShape::FlipV(unused);
  ReverseDirection();
}

void CmyPolyline::RecalcBounds() {
  if (m_points.empty()) {
    InvalidateCache();
    return;
  }
  // The old frame is needed twice, here for the limits and again after FitToRect to turn the old
  // fractions back into positions.
  const BoxFrame box = GetBoxFrame();
  double loX = m_points.front().x, hiX = loX, loY = m_points.front().y, hiY = loY;
  for (const CDPoint& f : m_points) {
    loX = std::min(loX, f.x);
    hiX = std::max(hiX, f.x);
    loY = std::min(loY, f.y);
    hiY = std::max(hiY, f.y);
  }
  const double minX = loX * box.width + box.left, maxX = hiX * box.width + box.left;
  const double minY = loY * box.height + box.bottom, maxY = hiY * box.height + box.bottom;
  // The shape's own fit: a text's would lay its glyphs out again.
  CShape::FitToRect(CDRect(minX, maxY, maxX, minY), 1);
  const double w = maxX - minX, h = maxY - minY;
  for (CDPoint& f : m_points) {
    // The vertex keeps its place while its fraction is rewritten for the new box. With left 0,
    // width 10 and fractions 0, 0.5 and 1.5 the box becomes 15 wide and the fractions 0, 0.333 and
    // 1. A chain without extent on an axis gets 0.
    f.x = w != 0 ? (f.x * box.width + box.left - minX) / w : 0.0;
    f.y = h != 0 ? (f.y * box.height + box.bottom - minY) / h : 0.0;
  }
  InvalidateCache();
}

// Calling these on a polyline changes nothing. Code that has to move the box names the base's
// setter, as SetRectPts and RecalcBounds do, and must keep the fractions in step.
void CmyPolyline::SetRectInt(int, int, int, int) {}
void CmyPolyline::SetRectRect(const CDRect&) {}
void CmyPolyline::SetRectD(double, double, double, double) {}
void CmyPolyline::SetRectFromRECT(const RECT&) {}
void CmyPolyline::SetRectFromCDRect(const CDRect&) {}
void CmyPolyline::SetRectXYXY(double, double, double, double) {}
