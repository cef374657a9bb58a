// The shape's box in world coordinates, group membership, the box setters, moves, rotation,
// mirroring and the mapping of points through the shape and its groups.
#include <cmath>
#include <numbers>

#include "core/shape.h"
#include "core/shape_list.h"

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;

// Fraction of a parent extent; a parent of zero extent gives 0.
double FractionOf(double value, double extent) { return extent != 0 ? value / extent : 0.0; }

}  // namespace

// ---- Membership ----------------------------------------------------------------------------

CShapeList* CShape::GetRoot() const {
  CShapeList* p = m_parent;
  if (p == nullptr) return nullptr;
  while (p->m_parent != nullptr) p = p->m_parent;
  return p;
}

BOOL CShape::IsTopLevel() const {
  return (m_parent == nullptr || m_parent->m_parent == nullptr) ? TRUE : FALSE;
}

void CShape::SetParent(CShapeList* list) {
  CShapeList* const old = m_parent;
  if (list != nullptr && list->m_parent != nullptr) {
    if (old == list) return;
    if (old != nullptr && old->m_parent != nullptr) Detach();
    AttachTo(list);
  } else if (list != nullptr) {
    if (old == list) return;
    // From another root list the geometry is already absolute: Detach would read it as
    // fractions of the old root's box.
    if (old != nullptr && old->m_parent != nullptr) Detach();
    m_parent = list;
  } else if (old != nullptr) {
    if (old->m_parent != nullptr) {
      Detach();
    } else {
      m_parent = nullptr;
    }
  }
}

void CShape::AttachTo(CShapeList* list) {
  const CDRect r = list->GetRect();
  if ((m_protection & PROTECT_GROUP_RESIZE) == 0) {
    const double a = m_angle * kDegToRad;
    const double c2 = std::cos(a) * std::cos(a);
    const double s2 = std::sin(a) * std::sin(a);
    const double dw = r.Width() * c2 + r.Height() * s2;
    const double dh = r.Height() * c2 + r.Width() * s2;
    if (dw != 0) m_width /= dw;
    if (dh != 0) m_height /= dh;
  }
  m_pinX = FractionOf(m_pinX - r.left, r.Width());
  m_pinY = FractionOf(m_pinY - r.bottom, r.Height());
  m_parent = list;
}

void CShape::Detach() {
  if (m_parent == nullptr) return;
  const CDRect r = m_parent->GetRect();
  const double w = GetWidth();
  const double h = GetHeight();
  m_width = w;
  m_height = h;
  m_pinX = r.Width() * m_pinX + r.left;
  m_pinY = r.Height() * m_pinY + r.bottom;
  m_parent = nullptr;
}

int CShape::GetTotalSignX() const {
  int sign = SignX();
  for (const CShapeList* p = m_parent; p != nullptr && p->m_parent != nullptr; p = p->m_parent)
    sign *= p->SignX();
  return sign;
}

int CShape::GetTotalSignY() const {
  int sign = SignY();
  for (const CShapeList* p = m_parent; p != nullptr && p->m_parent != nullptr; p = p->m_parent)
    sign *= p->SignY();
  return sign;
}

// ---- World getters -------------------------------------------------------------------------

double CShape::GetWidth() const {
  if (IsTopLevel() || (m_protection & PROTECT_GROUP_RESIZE) != 0) return m_width;
  const double a = m_angle * kDegToRad;
  const double c2 = std::cos(a) * std::cos(a);
  const double s2 = std::sin(a) * std::sin(a);
  return (c2 * m_parent->GetWidth() + s2 * m_parent->GetHeight()) * m_width;
}

double CShape::GetHeight() const {
  if (IsTopLevel() || (m_protection & PROTECT_GROUP_RESIZE) != 0) return m_height;
  const double a = m_angle * kDegToRad;
  const double c2 = std::cos(a) * std::cos(a);
  const double s2 = std::sin(a) * std::sin(a);
  return (c2 * m_parent->GetHeight() + s2 * m_parent->GetWidth()) * m_height;
}

double CShape::GetPinX() const {
  if (IsTopLevel()) return m_pinX;
  return m_parent->GetWidth() * m_pinX + m_parent->GetLeft();
}

double CShape::GetPinY() const {
  if (IsTopLevel()) return m_pinY;
  return m_parent->GetHeight() * m_pinY + m_parent->GetBottom();
}

double CShape::GetAngle() const { return m_angle; }

double CShape::GetLeft() const { return GetPinX() - GetWidth() * m_pinFracX; }

double CShape::GetRight() const { return GetPinX() + GetWidth() * (1 - m_pinFracX); }

double CShape::GetBottom() const { return GetPinY() - GetHeight() * m_pinFracY; }

double CShape::GetTop() const { return GetPinY() + GetHeight() * (1 - m_pinFracY); }

CDRect CShape::GetRect() const { return CDRect(GetLeft(), GetTop(), GetRight(), GetBottom()); }

CDPoint CShape::GetCenter(BOOL) const {
  return CDPoint(GetLeft() + GetWidth() / 2, GetBottom() + GetHeight() / 2);
}

CDPoint CShape::GetStartPoint() const { return CDPoint(GetPinX(), GetPinY()); }

CDPoint CShape::GetEndPoint() const { return CDPoint(GetPinX(), GetPinY()); }

double CShape::GetParamA() const { return m_paramA; }
double CShape::GetParamB() const { return m_paramB; }
double CShape::GetSlantA() const { return m_userDoubles[1]; }
double CShape::GetSlantB() const { return m_userDoubles[2]; }

double CShape::GetWidthIn(int) const { return GetWidth(); }
double CShape::GetHeightIn(int) const { return GetHeight(); }
double CShape::GetPinXIn(int) const { return GetPinX(); }
double CShape::GetPinYIn(int) const { return GetPinY(); }
double CShape::GetParamAIn(int) const { return m_paramA; }
double CShape::GetParamBIn(int) const { return m_paramB; }

int CShape::SignX() const { return (m_mirror & MIRROR_X) != 0 ? -1 : 1; }
int CShape::SignY() const { return (m_mirror & MIRROR_Y) != 0 ? -1 : 1; }
int CShape::SignZ() const { return (m_mirror & MIRROR_Z) != 0 ? -1 : 1; }

CDRect CShape::GetBoundRect(int) { return GetRect(); }

int CShape::GetOutline(CArray<CDPoint>& out, BOOL, double) const {
  const double l = GetLeft(), r = GetRight(), b = GetBottom(), t = GetTop();
  out = {CDPoint(l, t), CDPoint(r, t), CDPoint(r, t), CDPoint(r, b),
         CDPoint(r, b), CDPoint(l, b), CDPoint(l, b), CDPoint(l, t)};
  return static_cast<int>(out.size());
}

int CShape::ToWorld(CArray<CDPoint>& points) const { return TransformPoints(points, this); }

int CShape::TransformPoints(CArray<CDPoint>&, const CShape*) const { return 0; }

// ---- Box setters ---------------------------------------------------------------------------

void CShape::SetAngle(double degrees) {
  m_angle = degrees;
  InvalidateCache();
}

void CShape::SetRectXYXY(double x1, double y1, double x2, double y2) {
  m_angle = 0;
  m_width = std::fabs(x2 - x1);
  m_height = std::fabs(y1 - y2);
  m_pinX = (x1 + x2) / 2;
  m_pinY = (y1 + y2) / 2;
  m_pinFracX = 0.5;
  m_pinFracY = 0.5;
  InvalidateCache();
}

void CShape::SetRectFromCDRect(const CDRect& rect) {
  SetRectXYXY(rect.left, rect.top, rect.right, rect.bottom);
}

void CShape::SetRectFromRECT(const RECT& rect) {
  SetRectXYXY(rect.left, rect.top, rect.right, rect.bottom);
}

void CShape::SetRectD(double x1, double y1, double x2, double y2) { SetRectXYXY(x1, y1, x2, y2); }

void CShape::SetRectRect(const CDRect& rect) { SetRectFromCDRect(rect); }

void CShape::SetRectInt(int left, int top, int right, int bottom) {
  RECT r;
  r.left = left;
  r.top = top;
  r.right = right;
  r.bottom = bottom;
  SetRectFromRECT(r);
}

void CShape::SetRectPts(const CDPoint& p1, const CDPoint& p2) {
  SetRectXYXY(p1.x, p1.y, p2.x, p2.y);
}

void CShape::SetCircle(const CDPoint& centre, double radius) {
  m_angle = 0;
  m_width = std::fabs(2 * radius);
  m_height = m_width;
  m_pinX = centre.x;
  m_pinY = centre.y;
  m_pinFracX = 0.5;
  m_pinFracY = 0.5;
  InvalidateCache();
}

void CShape::SetParamA(double value) {
  m_paramA = value < 0 ? 0 : value;
  InvalidateCache();
}

void CShape::SetParamB(double value) {
  m_paramB = value < 0 ? 0 : value;
  InvalidateCache();
}

void CShape::SetParamAB(double value) {
  m_paramA = m_paramB = value < 0 ? 0 : value;
  InvalidateCache();
}

void CShape::SetWidth(double, BOOL) {}
void CShape::SetHeight(double, BOOL) {}

void CShape::SetStartPoint(const CDPoint&) { InvalidateCache(); }
void CShape::SetEndPoint(const CDPoint&) { InvalidateCache(); }

void CShape::AddPoint(const CDPoint&, int) {}
void CShape::AddPoints(const POINT*, int) {}
void CShape::RebuildPoints() {}

// ---- Moves and transforms ------------------------------------------------------------------

CDPoint CShape::MoveTo(double, double, int) { return CDPoint(0.0, 0.0); }
CDPoint CShape::MovePin(double, double, int) { return CDPoint(0.0, 0.0); }
CDPoint CShape::PinToCenter() { return CDPoint(0.0, 0.0); }
CDPoint CShape::MoveBy(double, double) { return CDPoint(0.0, 0.0); }
int CShape::Shrink(double) { return -1; }
void CShape::SetBoundsXYXY(double, double, double, double, int) {}
void CShape::FitToRect(const CDRect&, int) {}
void CShape::RotateAbout(const CDPoint&, const CDPoint&, const CDPoint&) {}

void CShape::FlipH(int) {
  m_angle = -m_angle;
  m_mirror ^= MIRROR_X;
  InvalidateCache();
}

void CShape::FlipV(int) {
  m_angle = -m_angle;
  m_mirror ^= MIRROR_Y;
  InvalidateCache();
}

void CShape::ReverseOrder() {}
void CShape::ReverseDirection() {}
void CShape::ApplyTransformOf(const CShape&) {}

void CShape::RecalcBounds() { InvalidateCache(); }

void CShape::InvalidateCache() {
  m_outline.clear();
  m_toolPath.clear();
  m_milledArea.clear();
  ReleaseDisplayList();
}
