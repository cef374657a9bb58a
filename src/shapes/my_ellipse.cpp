// The ellipse's identity, record, radii, box setters and its angular range with the grips'
// editing of the range's ends.
#include "shapes/my_ellipse.h"

#include <cmath>
#include <numbers>

#include "core/shape_arena.h"
#include "core/units.h"

namespace {

constexpr double kRadToDeg = 180.0 / std::numbers::pi;
constexpr double kMaxSweep = 360;

// A sweep beyond a full turn would draw the ellipse over itself with ever more points.
double ClampSweep(double a) {
  // The sign survives, since it is the arc's direction: 400 becomes 360 and -400 becomes -360.
  if (a > kMaxSweep) return kMaxSweep;
  if (a < -kMaxSweep) return -kMaxSweep;
  return a;
}

// The angle snapped to a multiple of step degrees (no snap for step <= 0).
double Snapped(double t, double step) { return step > 0 ? RoundToInt(t / step) * step : t; }

// A grip pulled across the other end of a short arc: the arc turns round and stays short.
double Wrapped(double old, double sweep) {
  // Applies when a sweep under 30 degrees jumps to more than 330: from 10 to 350 the result is
  // -10. A longer arc that is dragged nearly full keeps its large sweep.
  if (std::fabs(old) < 30 && std::fabs(sweep) > 330) return sweep < 0 ? sweep + 360 : sweep - 360;
  return sweep;
}

}  // namespace

CmyEllipse::CmyEllipse() {
  // No slants: the base's cold values already have none.
  m_name = "Ellipse";
}

// The saved range is copied along with the current one, so RestoreState on the copy returns to the
// same state as on the source.
CmyEllipse& CmyEllipse::CopyFrom(const CmyEllipse& other) {
  if (&other == this) return *this;
  CShape::CopyFrom(other);
  m_startAngle = other.m_startAngle;
  m_startAngleSaved = other.m_startAngleSaved;
  m_sweep = other.m_sweep;
  m_sweepSaved = other.m_sweepSaved;
  return *this;
}

const CRuntimeClass* CmyEllipse::GetRuntimeClass() const { return RuntimeClassOf<CmyEllipse>(); }

void CmyEllipse::Serialize(CArchive& ar) {
  SerializeHeader(ar);  // any version reads the same record
  if (ar.IsStoring()) {
    ar << m_startAngle << m_sweep;
    return;
  }
  double start = 0, sweep = 0;
  ar >> start >> sweep;
  // Checked before any of the range is stored, because NormalizeAngle and ClampSweep expect real
  // numbers: a NaN would pass both comparisons of the clamp.
  if (!std::isfinite(start) || !std::isfinite(sweep)) ar.ThrowBadFormat();
  NormalizeAngle(start);
  m_startAngle = start;
  m_sweep = ClampSweep(sweep);
  InvalidateCache();
  // Comes after the range is set, so a later RestoreState returns to the loaded angles and not to
  // the constructor's.
  SaveState();
}

std::string CmyEllipse::GetClassName() const { return kClassName; }

int CmyEllipse::GetType() const { return kType; }

CShape* CmyEllipse::Clone() const { return new CmyEllipse(*this); }

CShape* CmyEllipse::CloneIn(CShapeArena& arena) const { return arena.Place(*this); }

double CmyEllipse::GetParamA() const { return GetWidth() / 2; }
double CmyEllipse::GetParamB() const { return GetHeight() / 2; }

// The radii follow from the box, so setting them directly has no effect; the size is changed
// through the box setters.
void CmyEllipse::SetParamA(double) {}
void CmyEllipse::SetParamB(double) {}
void CmyEllipse::SetParamAB(double) {}

// Saves the angles beside the base's state. SaveState and RestoreState must cover the same fields,
// or a cancelled edit would bring back the box with a changed range.
void CmyEllipse::SaveState() {
  CShape::SaveState();
  m_startAngleSaved = m_startAngle;
  m_sweepSaved = m_sweep;
}

void CmyEllipse::RestoreState() {
  CShape::RestoreState();
  m_startAngle = m_startAngleSaved;
  m_sweep = m_sweepSaved;
  // The outline depends on the angles, which were restored after the base did its part, so cached
  // points must be dropped now.
  InvalidateCache();
}

// This and the other box setters below let the base change the box first and then call
// UpdateRadii, which reads the new width and height. In the reverse order the stored radii would
// lag one change behind.
void CmyEllipse::SetRectFromRECT(const RECT& rect) {
  CShape::SetRectFromRECT(rect);
  UpdateRadii();
}

void CmyEllipse::SetRectFromCDRect(const CDRect& rect) {
  CShape::SetRectFromCDRect(rect);
  UpdateRadii();
}

void CmyEllipse::SetRectXYXY(double x1, double y1, double x2, double y2) {
  CShape::SetRectXYXY(x1, y1, x2, y2);
  UpdateRadii();
}

void CmyEllipse::SetCircle(const CDPoint& centre, double radius) {
  CShape::SetCircle(centre, radius);
  UpdateRadii();
}

void CmyEllipse::FitToRect(const CDRect& rect, int flag) {
  CShape::FitToRect(rect, flag);
  UpdateRadii();
}

void CmyEllipse::SetWidth(double value, BOOL raw) {
  CShape::SetWidth(value, raw);
  UpdateRadii();
}

void CmyEllipse::SetHeight(double value, BOOL raw) {
  CShape::SetHeight(value, raw);
  UpdateRadii();
}

void CmyEllipse::SetStartAngle(double a) {
  NormalizeAngle(a);
  m_startAngle = a;
  InvalidateCache();
}

void CmyEllipse::SetSweep(double a) {
  // Clamped, not normalized, so a full turn stays 360.
  m_sweep = ClampSweep(a);
  InvalidateCache();
}

// Keeps the base's stored radii equal to half the box, matching what GetParamA and GetParamB
// compute, and drops cached points of the old size.
void CmyEllipse::UpdateRadii() {
  m_paramA = GetWidth() / 2;
  m_paramB = GetHeight() / 2;
  InvalidateCache();
}

// The angle is the ellipse's parameter, not the direction seen from the centre. In a box of 200 by
// 100, 45 degrees gives an offset of about (70.7, 35.4), which lies at about 26.6 degrees. The
// result is in the unrotated box frame.
CDPoint CmyEllipse::PointAtAngle(double degrees) const {
  const double w = GetWidth(), h = GetHeight();
  const double t = degrees / kRadToDeg;
  return CDPoint(GetLeft() + w / 2 + std::cos(t) * w / 2, GetBottom() + h / 2 + std::sin(t) * h / 2);
}

// Mirrors about the pin first and rotates last; with one axis mirrored, the other order would turn
// the point the opposite way. The mapping of enclosing groups is not applied.
CDPoint CmyEllipse::ToOwnWorld(CDPoint p) const {
  const CDPoint pin = GetPinPoint();
  if (IsMirroredX()) MirrorPointX(p, pin);
  if (IsMirroredY()) MirrorPointY(p, pin);
  RotatePointAbout(p, pin, GetAngle());
  return p;
}

CDPoint CmyEllipse::GetArcStartPoint(BOOL world) const {
  const CDPoint p = PointAtAngle(m_startAngle);
  return world ? ToOwnWorld(p) : p;
}

CDPoint CmyEllipse::GetArcEndPoint(BOOL world) const {
  // The sum may pass 360 without harm, since sine and cosine repeat.
  const CDPoint p = PointAtAngle(m_startAngle + m_sweep);
  return world ? ToOwnWorld(p) : p;
}

void CmyEllipse::GetArcEndPoints(CDPoint out[2]) const {
  // With a mirror sign of -1, out[0] holds the arc's end. Code that names or labels these points
  // has to make the same test.
  const bool swap = GetMirrorSign() == -1;
  out[swap ? 1 : 0] = GetArcStartPoint(FALSE);
  out[swap ? 0 : 1] = GetArcEndPoint(FALSE);
}

void CmyEllipse::DragStartPoint(const CDPoint& p, double step) {
  const CDPoint centre(GetLeft() + GetWidth() / 2, GetBottom() + GetHeight() / 2);
  // The point is compared with the box centre as it comes, so it must already be in the unrotated
  // box frame.
  const double t = Snapped(DirectionAngle(p, centre) * kRadToDeg, step);
  const double old = m_sweep;
  // The far end stays fixed, as start plus sweep is kept: start 0 with sweep 90, dragged to 30,
  // leaves a sweep of 60.
  double sweep = m_sweep + (m_startAngle - t);
  NormalizeAngle(sweep);
  // The arc keeps its direction.
  if (old > 0 && sweep < 0) sweep += 360;
  // The mirror case of the line above, for an arc that runs negatively.
  if (old < 0 && sweep > 0) sweep -= 360;
  m_startAngle = t;
  // Wrapped needs the sweep from before the drag. With start 30 and sweep 20, a drag to 60 gives
  // -10, then 350, and Wrapped turns it back into -10, so the short arc changes direction here.
  m_sweep = Wrapped(old, sweep);
  InvalidateCache();
}

void CmyEllipse::DragEndPoint(const CDPoint& p, double step) {
  const CDPoint centre(GetLeft() + GetWidth() / 2, GetBottom() + GetHeight() / 2);
  double t = Snapped(DirectionAngle(p, centre) * kRadToDeg, step);
  const double old = m_sweep;
  // The new end is moved by a turn to lie on the arc's side of the start: start 300 and end 40
  // become 400 - 300 = 100. For a negative arc, start 40 and end 300 become -60 - 40 = -100. A
  // sweep of 0 is treated as negative.
  if (old > 0) {
    if (m_startAngle > t) t += 360;
  } else if (m_startAngle < t) {
    t -= 360;
  }
  m_sweep = ClampSweep(Wrapped(old, t - m_startAngle));
  InvalidateCache();
}
