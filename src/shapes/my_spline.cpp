// The spline's identity, record, curve sampling, transforms, group conversion and status text.
#include "shapes/my_spline.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "core/shape_arena.h"
#include "core/shape_list.h"
#include "core/units.h"
#include "platform/numbers.h"

namespace {

// Most samples a curve takes: one per half millimetre of a 32 m control polygon, far beyond any
// panel, but a bound for points read from a damaged file.
constexpr int kMaxCurvePoints = 65536;

// The truncated sample count of a length measure; 0 for one that is no number.
int SampleCount(double value) {
  // The negated test also catches NaN, which fails every comparison. The cap is applied before the
  // cast because converting a double too large for int is undefined: 7.9 gives 7, 1e9 gives 65536.
  if (!(value >= 0)) return 0;
  return value > kMaxCurvePoints ? kMaxCurvePoints : static_cast<int>(value);
}

// A side of length 0 gives the fraction 0 instead of a division by zero.
double FractionOf(double value, double extent) { return extent != 0 ? value / extent : 0.0; }

}  // namespace

CmySpline::CmySpline()
    : m_control1(0.0, 0.0), m_control1Saved(0.0, 0.0), m_control2(0.0, 0.0), m_control2Saved(0.0, 0.0) {
  m_name = "Spline";
}

CmySpline& CmySpline::CopyFrom(const CmySpline& other) {
  CShape::CopyFrom(other);
  m_control1 = other.m_control1;
  m_control2 = other.m_control2;
  // The saved control points come along too, so a RestoreState on the copy brings back the other's
  // saved curve, not its current one.
  m_control1Saved = other.m_control1Saved;
  m_control2Saved = other.m_control2Saved;
  return *this;
}

// ---- Record and identity ------------------------------------------------------------------------

const CRuntimeClass* CmySpline::GetRuntimeClass() const { return RuntimeClassOf<CmySpline>(); }

void CmySpline::Serialize(CArchive& ar) {
  SerializeHeader(ar);  // any version reads the same record
  if (ar.IsStoring()) {
    ar << m_control1.x << m_control1.y << m_control2.x << m_control2.y;
  } else {
    ar >> m_control1.x >> m_control1.y >> m_control2.x >> m_control2.y;
    // The record holds only the current control points; without this call RestoreState would bring
    // back the zeros set by the constructor.
    SaveState();
  }
}

std::string CmySpline::GetClassName() const { return kClassName; }

CShape* CmySpline::Clone() const { return new CmySpline(*this); }

CShape* CmySpline::CloneIn(CShapeArena& arena) const { return arena.Place(*this); }

int CmySpline::GetType() const { return kType; }

// ---- Geometry -----------------------------------------------------------------------------------

CDPoint CmySpline::GetControlPoint1() const { return FromRaw(m_control1); }

CDPoint CmySpline::GetControlPoint2() const { return FromRaw(m_control2); }

// The curve is never longer than this polygon, so its length is a cheap upper measure for choosing
// the sample count.
double CmySpline::GetControlPolygonLength() const {
  const CDPoint s = GetStartPoint(), c1 = GetControlPoint1(), c2 = GetControlPoint2(), e = GetEndPoint();
  return PointDistance(s, c1) + PointDistance(c1, c2) + PointDistance(c2, e);
}

// Samples the cubic at n even steps of t and returns the box of the ends and samples. With n of 3
// or less it returns the box of the ends and writes nothing to pts; otherwise pts must be null or
// hold n points.
CDRect CmySpline::EvalBezier(CDPoint* pts, int n) const {
  const CDPoint s = GetStartPoint(), c1 = GetControlPoint1(), c2 = GetControlPoint2(), e = GetEndPoint();
  CDRect bounds(s, e);
  if (n <= 3) return bounds;
  for (int i = 0; i < n; ++i) {
    // Dividing by n - 1 makes the first and last samples the exact ends. With n = 5, t is 0, 0.25,
    // 0.5, 0.75 and 1; at 0.5 the weights are 1/8, 3/8, 3/8 and 1/8.
    const double t = static_cast<double>(i) / (n - 1), u = 1 - t;
    const double a = u * u * u, b = 3 * t * u * u, c = 3 * t * t * u, d = t * t * t;
    const CDPoint p(a * s.x + b * c1.x + c * c2.x + d * e.x, a * s.y + b * c1.y + c * c2.y + d * e.y);
    if (pts != nullptr) pts[i] = p;
    if (p.x < bounds.left)
      bounds.left = p.x;
    else if (p.x > bounds.right)
      bounds.right = p.x;
    if (p.y > bounds.top)
      bounds.top = p.y;
    else if (p.y < bounds.bottom)
      bounds.bottom = p.y;
  }
  return bounds;
}

int CmySpline::GetOutline(CArray<CDPoint>& out, BOOL world, double) const {
  // Two samples per 100 units of polygon length: 1000 units give 20 points. The minimum of 5 keeps
  // EvalBezier past its early return, so the zeros assigned below are always overwritten.
  const int n = std::max(SampleCount(2 * GetControlPolygonLength() / 100), 5);
  out.assign(static_cast<size_t>(n), CDPoint(0.0, 0.0));
  EvalBezier(out.data(), n);
  if (world) ToWorld(out);
  return n;
}

// Takes half the outline's sampling density, 10 samples for 1000 units, and stores no points
// because only the bounds are wanted.
CDRect CmySpline::GetRect() const { return EvalBezier(nullptr, SampleCount(GetControlPolygonLength() / 100)); }

// ---- Setters and transforms ---------------------------------------------------------------------

void CmySpline::SetRectPts(const CDPoint& a, const CDPoint& b) {
  CmyLine::SetRectPts(a, b);
  // The ends are read back after the base call has set them. Control points at the thirds make the
  // new curve a straight line: ends at x 0 and 300 put them at 100 and 200.
  const CDPoint d((m_point2.x - m_point1.x) / 3, (m_point2.y - m_point1.y) / 3);
  m_control1 = CDPoint(m_point1.x + d.x, m_point1.y + d.y);
  m_control2 = CDPoint(m_point2.x - d.x, m_point2.y - d.y);
}

// The point is stored raw, while the getters pass it through FromRaw, so p must already be in raw
// coordinates. Any index but 1 or 2 changes nothing and keeps the cache.
void CmySpline::SetControlPoint(int which, const CDPoint& p) {
  if (which == 1) {
    m_control1 = p;
  } else if (which == 2) {
    m_control2 = p;
  } else {
    return;
  }
  InvalidateCache();
}

void CmySpline::MoveStartPoint(const CDPoint& p) {
  // Inside a group the raw points are fractions of its rectangle, so an absolute point is taken
  // only at top level.
  if (IsTopLevel()) m_point1 = p;
  InvalidateCache();
}

void CmySpline::MoveEndPoint(const CDPoint& p) {
  if (IsTopLevel()) m_point2 = p;
  InvalidateCache();
}

void CmySpline::SetAngle(double degrees) {
  if (IsRotationProtected() || !IsTopLevel()) return;
  const CDPoint m((m_point1.x + m_point2.x) / 2, (m_point1.y + m_point2.y) / 2);
  // The midpoint and the turn are both worked out before the loop, which moves the ends they
  // depend on. Going from 30 to 90 degrees turns the raw points by 60.
  const double turn = degrees - GetAngle();
  for (CDPoint* p : RawPoints()) RotatePointAbout(*p, m, turn);
  InvalidateCache();
}

void CmySpline::RotateAbout(const CDPoint& centre, const CDPoint& from, const CDPoint& to) {
  if (!IsTopLevel()) return;
  // The turn is the angle swept around centre between the two points, converted from radians
  // because RotatePointAbout takes degrees: a quarter turn gives 90. A jump of a full turn in the
  // difference rotates to the same place.
  const double turn = (DirectionAngle(to, centre) - DirectionAngle(from, centre)) * 180 / std::numbers::pi;
  for (CDPoint* p : RawPoints()) RotatePointAbout(*p, centre, turn);
  InvalidateCache();
}

CDPoint CmySpline::MoveTo(double x, double y, int flag) {
  // The start is kept so that its real displacement can be passed on to the control points;
  // otherwise the ends would move alone and the curve would change shape.
  const CDPoint before = m_point1;
  const CDPoint shift = CmyLine::MoveTo(x, y, flag);
  // The ends moved on the axes the locks allow, also when no shift is reported.
  const double dx = m_point1.x - before.x, dy = m_point1.y - before.y;
  for (CDPoint* c : {&m_control1, &m_control2}) {
    c->x += dx;
    c->y += dy;
  }
  return shift;
}

void CmySpline::FlipH(int) {
  // Mirroring the raw points about their midpoint is the same map in a group's fractions.
  const CDPoint c((m_point1.x + m_point2.x) / 2, (m_point1.y + m_point2.y) / 2);
  for (CDPoint* p : RawPoints()) MirrorPointX(*p, c);
  m_mirror ^= MIRROR_Y;
  SetContourDirection(MODE_DIR_TOGGLE);
  ReverseDirection();
  InvalidateCache();
}

void CmySpline::FlipV(int) {
  // The midpoint of the ends stays fixed under the mirroring, so the spline flips in place, and no
  // group rectangle is needed.
  const CDPoint c((m_point1.x + m_point2.x) / 2, (m_point1.y + m_point2.y) / 2);
  for (CDPoint* p : RawPoints()) MirrorPointY(*p, c);
  m_mirror ^= MIRROR_Y;
  SetContourDirection(MODE_DIR_TOGGLE);
  ReverseDirection();
  InvalidateCache();
}

// Both pairs must be swapped together: a cubic with its four points in reverse order traces the
// same curve backwards, while swapping only the ends would bend it differently.
void CmySpline::ReverseDirection() {
  std::swap(m_control1, m_control2);
  std::swap(m_point1, m_point2);
  CShape::ReverseDirection();
}

void CmySpline::AttachTo(CShapeList* list) {
  if (list == nullptr) return;
  // The rectangle is read once, before the loop and the new link, so the pin and the points share
  // one frame. With left 100 and width 400, an x of 300 becomes 0.5; y is measured from the bottom
  // edge.
  const CDRect r = list->GetRect();
  m_pinX = FractionOf(m_pinX - r.left, r.Width());
  m_pinY = FractionOf(m_pinY - r.bottom, r.Height());
  for (CDPoint* p : RawPoints()) {
    p->x = FractionOf(p->x - r.left, r.Width());
    p->y = FractionOf(p->y - r.bottom, r.Height());
  }
  SetParentLink(list);
  InvalidateCache();
}

void CmySpline::Detach() {
  if (GetParent() == nullptr) return;
  // Below the root list the values are absolute already.
  if (GetParent()->GetParent() == nullptr) {
    SetParentLink(nullptr);
    return;
  }
  // The parent's rectangle must be read before the link is cleared. This inverts the fractions of
  // AttachTo: 0.5 with left 100 and width 400 returns to 300.
  const CDRect r = GetParent()->GetRect();
  m_pinX = m_pinX * r.Width() + r.left;
  m_pinY = m_pinY * r.Height() + r.bottom;
  for (CDPoint* p : RawPoints()) {
    p->x = p->x * r.Width() + r.left;
    p->y = p->y * r.Height() + r.bottom;
  }
  SetParentLink(nullptr);
  InvalidateCache();
}

void CmySpline::SaveState() {
  CShape::SaveState();
  m_control1Saved = m_control1;
  m_control2Saved = m_control2;
}

void CmySpline::RestoreState() {
  CShape::RestoreState();
  m_control1 = m_control1Saved;
  m_control2 = m_control2Saved;
  // The cached drawing data may come from the control points just replaced, so it is dropped after
  // they are restored.
  InvalidateCache();
}

// ---- Texts --------------------------------------------------------------------------------------

int CmySpline::GetStatusText(std::string& out, int unitWord, int originX, int originY) const {
  const uint32_t unit = static_cast<uint32_t>(unitWord);
  // The second byte selects the text form: 0x0102 has 1 there and goes to the line's version,
  // while 0x0002 continues below.
  if (((unit >> 8) & 0xFF) == 1) return CmyLine::GetStatusText(out, unitWord, originX, originY);
  // The degree sign is the single Latin-1 byte 0xB0, so the result is not UTF-8 text.
  out = "Start to End-> Length: " + InternalLengthText(GetWidth(), unit) +
        "  ,  Angle: " + FormatFixed(RoundDecimals(GetAngle(), 2), 2) + "\xB0 ";
  return 1;
}
