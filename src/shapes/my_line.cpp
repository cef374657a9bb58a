// The line's identity, record, geometry, transforms, group conversion and status text.
#include "shapes/my_line.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "core/shape_arena.h"
#include "core/shape_list.h"
#include "core/units.h"
#include "platform/numbers.h"

namespace {

// Multiplying by it turns radians into degrees, dividing by it turns degrees into radians, as
// ExtentAcross does.
constexpr double kDegrees = 180 / std::numbers::pi;

// A parent without extent on an axis gives 0 instead of a division by zero, so the coordinate then
// falls on the parent's left or bottom edge.
double FractionOf(double value, double extent) { return extent != 0 ? value / extent : 0.0; }

std::string Degrees(double value) { return FormatFixed(RoundDecimals(value, 2), 2); }

// The centre of the arc of chord s-e with the signed bulge h (not 0) and its signed radius.
CDPoint ArcCentre(const CDPoint& s, const CDPoint& e, double h, double& radius) {
  const double w = PointDistance(s, e);
  // The radius takes the sign of h, which must not be 0 here. A chord of 8 with h = 2 gives (64 +
  // 16) / 16 = 5, with h = -2 it gives -5.
  radius = (w * w + 4 * h * h) / (8 * h);
  const double b = DirectionAngle(e, s) + std::numbers::pi / 2;
  // b points to the left of s-e, away from a positive bulge. For s (0, 0), e (8, 0) and h = 2 the
  // centre is (4, 3) and the arc's lowest point (4, -2). With h = 8 the radius is again 5 but
  // radius - h is -3, so the centre moves to the bulge's own side.
  return CDPoint((s.x + e.x) / 2 + (radius - h) * std::cos(b), (s.y + e.y) / 2 + (radius - h) * std::sin(b));
}

// The directions (degrees) of s and e seen from the centre, a2 unwound so that a2 - a1 has the
// sign of h.
void ArcAngles(const CDPoint& centre, const CDPoint& s, const CDPoint& e, double h, double& a1, double& a2) {
  a1 = DirectionAngle(s, centre) * kDegrees;
  a2 = DirectionAngle(e, centre) * kDegrees;
  // Both directions are known only up to full turns, so the sign of h picks the way round. Chord 8
  // and h = 8 give a1 = 143.13 and a2 = 36.87, which becomes 396.87: a sweep of 253.74 degrees.
  // Equal directions are left alone and give a sweep of 0.
  if (h > 0) {
    while (a1 > a2) a2 += 360;
  } else {
    while (a1 < a2) a2 -= 360;
  }
}

}  // namespace

CmyLine::CmyLine() {
  m_mode = int32_t{MT_ENGRAVING} | MODE_DIR_LEFT | MODE_USE_TOOL_DIAMETER | MODE_FROM_TOOL_TABLE;
  m_point1 = CDPoint(0.0, 0.0);
  m_point2 = CDPoint(0.0, 0.0);
  m_name = "Line";
  m_toolIndex = 7;
}

// ---- Record and identity ------------------------------------------------------------------------

const CRuntimeClass* CmyLine::GetRuntimeClass() const { return RuntimeClassOf<CmyLine>(); }

void CmyLine::Serialize(CArchive& ar) {
  SerializeHeader(ar);  // any version reads the same record
  // The state is saved only after the whole record is in, so it holds the loaded values; storing
  // leaves the saved state untouched.
  if (ar.IsLoading()) SaveState();
}

std::string CmyLine::GetClassName() const { return kClassName; }

CShape* CmyLine::Clone() const { return new CmyLine(*this); }

CShape* CmyLine::CloneIn(CShapeArena& arena) const { return arena.Place(*this); }

int CmyLine::GetType() const { return kType; }

BOOL CmyLine::IsOpenPath() const { return TRUE; }

BOOL CmyLine::IsLineLike() const { return TRUE; }

int CmyLine::GetAllowedProtections() const { return PROTECT_X | PROTECT_Y | PROTECT_ROTATION; }

// ---- Frames -------------------------------------------------------------------------------------

const CShapeList* CmyLine::GroupParent() const { return IsTopLevel() ? nullptr : GetParent(); }

CDPoint CmyLine::FromRaw(const CDPoint& raw) const {
  const CShapeList* p = GroupParent();
  if (p == nullptr) return raw;
  // A raw x of 0.25 in a parent with left 10 and width 40 comes out as 20. At top level the raw
  // point is already absolute and has returned above.
  return CDPoint(raw.x * p->GetWidth() + p->GetLeft(), raw.y * p->GetHeight() + p->GetBottom());
}

double CmyLine::ExtentAcross(const CDRect& parent, double degrees) {
  const double a = degrees / kDegrees;
  const double c = std::cos(a), s = std::sin(a);
  // A horizontal line gets the parent's height and a vertical one its width, with a smooth blend
  // between. At 30 degrees in a box 80 wide and 40 high it is 0.75 * 40 + 0.25 * 80 = 50.
  return c * c * parent.Height() + s * s * parent.Width();
}

// The sign rule is the one GetHeight applies on reading, so the two negations cancel. Code that
// sets a bulge as seen on screen has to pass through here.
double CmyLine::StoredBulge(double h) const { return IsMirroredY() ? -h : h; }

// ---- Geometry -----------------------------------------------------------------------------------

CDPoint CmyLine::GetStartPoint() const { return FromRaw(m_point1); }

CDPoint CmyLine::GetEndPoint() const { return FromRaw(m_point2); }

CDPoint CmyLine::GetMidPoint() const {
  const CDPoint s = GetStartPoint(), e = GetEndPoint();
  return CDPoint((s.x + e.x) / 2, (s.y + e.y) / 2);
}

// The pin is worked out from the points on each call; the m_pinX and m_pinY fields are not
// consulted.
double CmyLine::GetPinX() const { return GetMidPoint().x; }

double CmyLine::GetPinY() const { return GetMidPoint().y; }

// Measured on the mapped points, since fractions distort directions. Raw (0, 0) to (1, 1) in a
// parent 100 wide and 50 high is 26.57 degrees, not 45.
double CmyLine::GetAngle() const { return DirectionAngle(GetEndPoint(), GetStartPoint()) * kDegrees; }

double CmyLine::GetWidth() const { return PointDistance(GetStartPoint(), GetEndPoint()); }

double CmyLine::GetHeight() const {
  double h = m_height;
  // Undoes the division made in AttachTo: a stored 0.1 on a horizontal line in a parent 50 high
  // reads as 5. GetAngle depends on the points alone, so there is no circular call.
  if (const CShapeList* p = GroupParent()) h *= ExtentAcross(p->GetRect(), GetAngle());
  return IsMirroredY() ? -h : h;
}

// The four sides enclose the chord only; a bulge can reach beyond them.
double CmyLine::GetLeft() const { return std::fmin(GetStartPoint().x, GetEndPoint().x); }

double CmyLine::GetRight() const { return std::fmax(GetStartPoint().x, GetEndPoint().x); }

double CmyLine::GetBottom() const { return std::fmin(GetStartPoint().y, GetEndPoint().y); }

double CmyLine::GetTop() const { return std::fmax(GetStartPoint().y, GetEndPoint().y); }

double CmyLine::GetHalfChord() const { return GetWidth() / 2; }

double CmyLine::GetArcRadius() const {
  const double h = std::fabs(GetHeight());
  if (h == 0) return 0;
  const double w = GetWidth();
  const double r = (w * w + 4 * h * h) / (8 * h);
  // The bulge exceeds the radius just when the arc is more than a half circle. Chord 8 gives 5 for
  // h = 2, -5 for h = 8, and 4 for the exact half circle at h = 4. SetBulgeFromRadius reads the
  // sign the same way.
  return h > r ? -r : r;
}

double CmyLine::GetArcAngle() const {
  const double h = GetHeight();
  if (h == 0) return 0;
  const CDPoint s = GetStartPoint(), e = GetEndPoint();
  double radius, a1, a2;
  const CDPoint z = ArcCentre(s, e, h, radius);
  ArcAngles(z, s, e, h, a1, a2);
  return a2 - a1;
}

CDPoint CmyLine::GetApex() const {
  const CDPoint m = GetMidPoint();
  const double h = GetHeight();
  // A quarter turn clockwise from the line's direction; a negative h runs backwards along it and
  // so lands on the left.
  const double d = DirectionAngle(GetEndPoint(), GetStartPoint()) - std::numbers::pi / 2;
  return CDPoint(m.x + h * std::cos(d), m.y + h * std::sin(d));
}

// True when the arc of the bulge can be built in single precision: a bulge from a damaged file
// that is tiny beside the chord puts the centre beyond any float (and is as good as straight).
bool ArcFitsFloat(const CDPoint& s, const CDPoint& e, double h) {
  // Tested first because ArcCentre divides by h.
  if (h == 0) return false;
  double radius;
  const CDPoint z = ArcCentre(s, e, h, radius);
  const double limit = 1e30;
  // The limit stays well below the largest float, about 3.4e38, as the callers cast these values
  // to float. Infinite or NaN results fail the comparisons too, and the line is then drawn
  // straight.
  return std::fabs(radius) < limit && std::fabs(z.x) < limit && std::fabs(z.y) < limit;
}

CDRect CmyLine::BuildArcPoints(CDPoint* pts, int n) const {
  const CDPoint s = GetStartPoint(), e = GetEndPoint();
  const double h = GetHeight();
  if (!ArcFitsFloat(s, e, h)) {
    if (pts != nullptr) {
      for (int i = 0; i < n; ++i) {
        // Five points get t = 0, 0.25, 0.5, 0.75 and 1; a single point takes t = 0, which avoids
        // dividing by zero.
        const double t = n > 1 ? static_cast<double>(i) / (n - 1) : 0.0;
        pts[i] = CDPoint(s.x + t * (e.x - s.x), s.y + t * (e.y - s.y));
      }
    }
    return GetRect();
  }
  double radius, a1, a2;
  const CDPoint z = ArcCentre(s, e, h, radius);
  ArcAngles(z, s, e, h, a1, a2);
  // A left bulge has a2 below a1, so it starts from the end point to keep the sweep positive. The
  // points then run from end to start, and a caller that needs line order must reverse them.
  const double start = h > 0 ? a1 : a2;
  const double sweep = h > 0 ? a2 - a1 : a1 - a2;
  CArray<CDPoint> points;
  const float r = static_cast<float>(std::fabs(radius));
  const CDRect bounds = BuildEllipsePoints(static_cast<float>(z.x), static_cast<float>(z.y), r, r,
                                           static_cast<float>(start), static_cast<float>(sweep), n, &points);
  // The copy is bounded by both n and the number of points built, so pts needs room for no more
  // than n.
  if (pts != nullptr)
    for (size_t i = 0; i < points.size() && i < static_cast<size_t>(n); ++i) pts[i] = points[i];
  return bounds;
}

int CmyLine::GetOutline(CArray<CDPoint>& out, BOOL, double) const {
  const CDPoint s = GetStartPoint(), e = GetEndPoint();
  const double h = GetHeight();
  // Coinciding ends have no chord to span and give two equal points, whatever the bulge.
  if (s == e || !ArcFitsFloat(s, e, h)) {
    out = {s, e};
  } else {
    // The centre and the end angles once, for the point count and the points alike (the same
    // values BuildArcPoints finds), the points written where they go.
    double radius, a1, a2;
    const CDPoint z = ArcCentre(s, e, h, radius);
    ArcAngles(z, s, e, h, a1, a2);
    // A sweep of 106.26 degrees gives 53 + 1 = 54 points. The minimum of 5 keeps very flat arcs
    // from shrinking to a bare chord.
    const int n = std::max(RoundToInt(std::fabs(a2 - a1) / 2) + 1, 5);
    out.assign(static_cast<size_t>(n), CDPoint(0.0, 0.0));
    const double start = h > 0 ? a1 : a2;
    const double sweep = h > 0 ? a2 - a1 : a1 - a2;
    const float r = static_cast<float>(std::fabs(radius));
    BuildEllipsePoints(static_cast<float>(z.x), static_cast<float>(z.y), r, r, static_cast<float>(start),
                       static_cast<float>(sweep), n, &out);
    // A left bulge was built from end to start; reversing restores the order from start to end.
    if (h < 0) ReversePoints(out);
  }
  ToWorld(out);
  return static_cast<int>(out.size());
}

int CmyLine::ToWorld(CArray<CDPoint>& points) const { return TransformPoints(points, GetParent()); }

CDRect CmyLine::GetBoundRect(int flags) { return CShape::GetBoundRect(flags | 2); }

// ---- Setters and transforms ---------------------------------------------------------------------

void CmyLine::SetRectPts(const CDPoint& a, const CDPoint& b) {
  m_point1 = a;
  m_point2 = b;
  // Must follow the two assignments, because GetAngle reads the points just stored.
  m_angle = GetAngle();
  m_pinFracX = 0.5;
  m_pinFracY = 0.5;
  InvalidateCache();
}

// The point is stored raw, while GetStartPoint returns it mapped. The two agree at top level; in a
// group p has to be a fraction of the parent's box.
void CmyLine::SetStartPoint(const CDPoint& p) { SetRectPts(p, m_point2); }

void CmyLine::SetEndPoint(const CDPoint& p) { SetRectPts(m_point1, p); }

void CmyLine::SetAngle(double degrees) {
  // Inside a group the raw points are fractions of the parent's box: turning them as if they
  // were lengths would shear the line, so a member keeps its direction, as a spline does.
  if (IsRotationProtected() || !IsTopLevel()) return;
  const CDPoint m((m_point1.x + m_point2.x) / 2, (m_point1.y + m_point2.y) / 2);
  // Only the difference is turned: a line at 30 degrees asked for 90 turns by 60. The bulge is
  // measured from the chord and so turns along unchanged.
  const double turn = degrees - GetAngle();
  RotatePointAbout(m_point1, m, turn);
  RotatePointAbout(m_point2, m, turn);
  InvalidateCache();
}

CDPoint CmyLine::MoveTo(double x, double y, int flag) {
  if (!IsTopLevel()) return CDPoint(0.0, 0.0);
  const CDPoint m = GetMidPoint();
  double dx = x - m.x, dy = y - m.y;
  bool moved = false;
  if (!IsXProtected()) {
    m_point1.x += dx;
    m_point2.x += dx;
    m_pinX = x;
    moved = true;
  } else {
    // A locked axis reports no shift, so the returned vector is what the points really moved.
    dx = 0;
  }
  if (!IsYProtected()) {
    m_point1.y += dy;
    m_point2.y += dy;
    m_pinY = y;
    moved = true;
  } else {
    dy = 0;
  }
  // With flag 0 the points have still moved, but the caches are kept and (0, 0) is returned.
  if (!moved || flag == 0) return CDPoint(0.0, 0.0);
  InvalidateCache();
  return CDPoint(dx, dy);
}

CDPoint CmyLine::PinToCenter() { return CDPoint(0.0, 0.0); }

void CmyLine::FlipH(int) {
  // Mirroring the raw points about their midpoint is the same map in a group's fractions.
  const CDPoint c((m_point1.x + m_point2.x) / 2, (m_point1.y + m_point2.y) / 2);
  CDPoint s = m_point1, e = m_point2;
  MirrorPointX(s, c);
  MirrorPointX(e, c);
  SetRectPts(s, e);
  // A reflection puts the arc on the other side of its direction. Toggling the bit negates what
  // GetHeight returns; ReverseDirection below then swaps the ends and negates m_height, so the
  // reading has its former sign again and the shape stays the mirror image.
  m_mirror ^= MIRROR_Y;
  SetContourDirection(MODE_DIR_TOGGLE);
  ReverseDirection();
  InvalidateCache();
}

void CmyLine::FlipV(int) {
  const CDPoint c((m_point1.x + m_point2.x) / 2, (m_point1.y + m_point2.y) / 2);
  CDPoint s = m_point1, e = m_point2;
  MirrorPointY(s, c);
  MirrorPointY(e, c);
  SetRectPts(s, e);
  // The same bit as in FlipH, since a reflection about either axis changes the bulge's side.
  // Flipping both ways therefore restores it.
  m_mirror ^= MIRROR_Y;
  SetContourDirection(MODE_DIR_TOGGLE);
  ReverseDirection();
  InvalidateCache();
}

void CmyLine::ReverseDirection() {
  std::swap(m_point1, m_point2);
  // Right and left trade places when the ends are swapped; without the negation the arc would jump
  // across the chord.
  m_height = -m_height;
  CShape::ReverseDirection();
}

void CmyLine::AttachTo(CShapeList* list) {
  if (list == nullptr) return;
  const CDRect p = list->GetRect();
  // Taken while the points are still absolute and the list is not yet linked; later GetAngle would
  // read fractions. A horizontal line with bulge 5 entering a parent 50 high stores 0.1. With no
  // extent across the line the bulge is kept as it is.
  const double k = ExtentAcross(p, GetAngle());
  if (k != 0) m_height /= k;
  for (CDPoint* q : {&m_point1, &m_point2}) {
    q->x = FractionOf(q->x - p.left, p.Width());
    q->y = FractionOf(q->y - p.bottom, p.Height());
  }
  m_pinX = FractionOf(m_pinX - p.left, p.Width());
  m_pinY = FractionOf(m_pinY - p.bottom, p.Height());
  // Linked last, because from then on the getters map the points through the parent.
  SetParentLink(list);
  InvalidateCache();
}

void CmyLine::Detach() {
  if (GetParent() == nullptr) return;
  // Below the root list the values are absolute already.
  if (GetParent()->GetParent() == nullptr) {
    SetParentLink(nullptr);
    return;
  }
  const CDRect p = GetParent()->GetRect();
  // The reverse of AttachTo, and the bulge must come first: GetAngle still needs the fractions and
  // the parent link. Once the points are absolute it would map them a second time.
  m_height *= ExtentAcross(p, GetAngle());
  for (CDPoint* q : {&m_point1, &m_point2}) {
    q->x = q->x * p.Width() + p.left;
    q->y = q->y * p.Height() + p.bottom;
  }
  m_pinX = m_pinX * p.Width() + p.left;
  m_pinY = m_pinY * p.Height() + p.bottom;
  SetParentLink(nullptr);
  InvalidateCache();
}

void CmyLine::SetBulgeFromPoint(const CDPoint& p) {
  const CDPoint s = GetStartPoint(), e = GetEndPoint();
  // Distance times sine leaves only the part across the chord: a point 5 from the start at 30
  // degrees to the chord gives a bulge of size 2.5. Dragging along the chord changes nothing.
  m_height = StoredBulge(PointDistance(p, s) * std::sin(AngleBetween(p, s, e)));
  InvalidateCache();
}

void CmyLine::SetBulgeFromRadius(const double& r, BOOL otherSide) {
  if (r == 0) {
    m_height = 0;
    InvalidateCache();
    return;
  }
  const double w = GetWidth();
  double q = std::fabs(r);
  if (2 * q < w) q = w / 2;
  // The maximum with 0 keeps rounding from putting a negative value under the root when q is just
  // half the chord.
  const double c = std::sqrt(std::fmax(4 * q * q - w * w, 0.0));
  // The two solutions for one radius. Chord 8 with r = 5 has c = 6 and h = 2; r = -5 gives h = 8.
  // A radius of 3 was raised to 4, so c = 0 and h = 4, the half circle.
  double h = r > 0 ? (2 * q - c) / 2 : (2 * q + c) / 2;
  if (otherSide) h = -h;
  m_height = StoredBulge(h);
  InvalidateCache();
}

// ---- Texts --------------------------------------------------------------------------------------

int CmyLine::GetStatusText(std::string& out, int unitWord, int originX, int originY) const {
  const uint32_t unit = static_cast<uint32_t>(unitWord);
  // A unit word such as 0x0100 selects the end points; the low byte plays no part in this choice.
  if (((unit >> 8) & 0xFF) == 1) {
    const CDPoint s = GetStartPoint(), e = GetEndPoint();
    out = "BeginX: " + InternalLengthText(s.x + originX, unit) +
          "    BeginY: " + InternalLengthText(s.y + originY, unit) +
          "    EndX: " + InternalLengthText(e.x + originX, unit) +
          "    EndY: " + InternalLengthText(e.y + originY, unit);
  } else {
    // The degree sign is the single byte B0, not UTF-8. Keep the space after it: a hex digit there
    // would be read as part of the escape.
    out = InternalLengthText(GetWidth(), unit) + "  " + Degrees(GetAngle()) + "\xB0 " +
          "  H: " + InternalLengthText(GetHeight(), unit) + "   R: " + InternalLengthText(GetArcRadius(), unit) +
          " Arc: " + Degrees(GetArcAngle()) + "\xB0 ";
  }
  return 1;
}
