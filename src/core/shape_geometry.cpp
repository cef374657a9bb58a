// The shape's box in world coordinates, group membership, the box setters, moves, rotation,
// mirroring and the mapping of points through the shape and its groups.
#include <cmath>
#include <numbers>
#include <vector>

#include "core/shape.h"
#include "core/shape_list.h"
#include "core/tool.h"
#include "core/units.h"

namespace {

// Works out where a shape lies and how its points map into the world. A top-level shape stores its
// pin, width and height as absolute values, while a member of a group stores its pin as fractions
// of the parent's box, and normally its size too. GetWorldBox turns these into world values by
// walking up the parents, and the width, pin and edge getters build on it. That box is still
// unmirrored and unrotated; ForEachTransform then carries points through the mirror and rotation
// of the shape and of its groups. Setters write the stored fields and call InvalidateCache to drop
// derived paths. MoveTo obeys the position locks, so operations that have to move the pin lift the
// locks around it.
constexpr double kDegToRad = std::numbers::pi / 180.0;

// Fraction of a parent extent; a parent of zero extent gives 0.
double FractionOf(double value, double extent) { return extent != 0 ? value / extent : 0.0; }

// Squared cosine and sine of an angle in degrees: how much of a parent's width and height a
// rotated member's own width spans.
void Spans(double degrees, double& c2, double& s2) {
  const double a = degrees * kDegToRad;
  // The two squares add up to 1. At 0 degrees c2 is 1 and a member's width follows the parent's
  // width; at 90 degrees s2 is 1 and it follows the parent's height.
  c2 = std::cos(a) * std::cos(a);
  s2 = std::sin(a) * std::sin(a);
}

// Direction from centre to p in degrees.
double DegreesFrom(const CDPoint& centre, const CDPoint& p) {
  return std::atan2(p.y - centre.y, p.x - centre.x) / kDegToRad;
}

// Mirrors p about c by the shape's own mirror bits.
void MirrorByOwnBits(const CShape& s, CDPoint& p, const CDPoint& c) {
  if (s.SignX() == -1) MirrorPointX(p, c);
  if (s.SignY() == -1) MirrorPointY(p, c);
}

// After a resize about the box centre: the pin goes to its new place, taken through the shape's
// own mirror and rotation about where the pin was, with the locks lifted for that one move.
void ReturnPinAfterResize(CShape& s, const CDPoint& oldPin) {
  CDPoint pin(s.m_pinX, s.m_pinY);
  MirrorByOwnBits(s, pin, oldPin);
  RotatePointAbout(pin, oldPin, s.m_angle);
  // The whole lock mask is saved and put back, because MoveTo would otherwise skip a locked axis
  // and leave the pin off the resized box.
  const int32_t locks = s.m_protection;
  s.m_protection = 0;
  s.MoveTo(pin.x, pin.y, 1);
  s.m_protection = locks;
}

}  // namespace

// ---- Membership ---------------------------------------------------------------------------------

CShapeList* CShape::GetRoot() const {
  // A shape without a parent gets null, even when it is itself a root list; GetRootOrSelf covers
  // that case for lists.
  CShapeList* p = m_parent;
  if (p == nullptr) return nullptr;
  while (p->m_parent != nullptr) p = p->m_parent;
  return p;
}

// True for a root list as well as for its direct members. It is the test for whether the stored
// geometry is absolute or relative to a parent.
BOOL CShape::IsTopLevel() const { return (m_parent == nullptr || m_parent->m_parent == nullptr) ? TRUE : FALSE; }

void CShape::SetParent(CShapeList* list) {
  CShapeList* const old = m_parent;
  // A list counts as a group only once it has a parent of its own. Joining a group converts the
  // geometry to fractions, while joining a root list just sets the pointer.
  if (list != nullptr && list->m_parent != nullptr) {
    if (old == list) return;
    // Leaving the old group first makes the geometry absolute again, which is what AttachTo
    // expects; otherwise fractions of the old box would be divided by the new one.
    if (old != nullptr && old->m_parent != nullptr) Detach();
    AttachTo(list);
  } else if (list != nullptr) {
    if (old == list) return;
    // From another root list the geometry is already absolute: Detach would read it as
    // fractions of the old root's box.
    if (old != nullptr && old->m_parent != nullptr) Detach();
    m_parent = list;
  } else if (old != nullptr) {
    Detach();
  }
}

void CShape::AttachTo(CShapeList* list) {
  if (list == nullptr) return;
  const CDRect r = list->GetRect();
  // A member with this protection keeps its absolute size when the group is resized; only its pin
  // becomes a fraction.
  if ((m_protection & PROTECT_GROUP_RESIZE) == 0) {
    double c2, s2;
    Spans(m_angle, c2, s2);
    // This is the inverse of BoxInParent. In a 200 by 100 group, a member 50 wide at 0 degrees
    // stores 50 / 200 = 0.25; turned by 90 degrees its width is measured against the height and
    // stores 50 / 100 = 0.5.
    const double dw = r.Width() * c2 + r.Height() * s2;
    const double dh = r.Height() * c2 + r.Width() * s2;
    // A zero span leaves the size undivided, so no infinity or NaN gets into the stored fields.
    if (dw != 0) m_width /= dw;
    if (dh != 0) m_height /= dh;
  }
  // Fractions count from the group's left and bottom edges: with left 100 and width 200, a pin at
  // 150 is stored as 0.25.
  m_pinX = FractionOf(m_pinX - r.left, r.Width());
  m_pinY = FractionOf(m_pinY - r.bottom, r.Height());
  m_parent = list;
}

void CShape::Detach() {
  if (m_parent == nullptr) return;
  // A top-level shape's geometry is absolute already; reading it as fractions of the root
  // list's box would throw it off the panel.
  if (m_parent->m_parent == nullptr) {
    m_parent = nullptr;
    return;
  }
  const CDRect r = m_parent->GetRect();
  // The world size has to be read while m_parent is still set, since without a parent GetWidth
  // would hand back the stored fraction. The group's own mirror and rotation are not folded in
  // here; ApplyTransformOf does that.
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
  // The walk stops before the root list, whose mirror bits do not count for its members. Two
  // mirrored levels cancel out: -1 times -1 gives 1.
  for (const CShapeList* p = m_parent; p != nullptr && p->m_parent != nullptr; p = p->m_parent) sign *= p->SignX();
  return sign;
}

int CShape::GetTotalSignY() const {
  int sign = SignY();
  for (const CShapeList* p = m_parent; p != nullptr && p->m_parent != nullptr; p = p->m_parent) sign *= p->SignY();
  return sign;
}

// ---- World getters ------------------------------------------------------------------------------

namespace {

// A member's world box from its parent's: the one step of the walk up the groups, shared by
// GetWorldBox and the chain of pins below so that both give the same bits.
struct WorldBox {
  double pinX, pinY, width, height;
};

// The box passed in must be that of the direct parent of s, and s must have one, because the
// parent's pin fractions are read from it.
WorldBox BoxInParent(const CShape& s, const WorldBox& parent) {
  WorldBox b;
  if ((s.m_protection & PROTECT_GROUP_RESIZE) != 0) {
    b.width = s.m_width;
    b.height = s.m_height;
  } else {
    double c2, s2;
    Spans(s.m_angle, c2, s2);
    b.width = (c2 * parent.width + s2 * parent.height) * s.m_width;
    b.height = (c2 * parent.height + s2 * parent.width) * s.m_height;
  }
  // The bracket is the parent's left edge. With a parent pin of 100, width 200 and pin fraction
  // 0.5 the left edge is 0, so a stored 0.25 puts the member's pin at 50.
  b.pinX = parent.width * s.m_pinX + (parent.pinX - parent.width * s.GetParent()->m_pinFracX);
  b.pinY = parent.height * s.m_pinY + (parent.pinY - parent.height * s.GetParent()->m_pinFracY);
  return b;
}

}  // namespace

namespace {
// The innermost list whose world box is known, NULL when none.
thread_local const CShape::WorldBoxOfList* t_knownListBox = nullptr;
}  // namespace

CShape::WorldBoxOfList::WorldBoxOfList(const CShape& list) : m_list(&list), m_outer(t_knownListBox) {
  // The box is computed before this object is registered, so the walk can still use the enclosing
  // known list. The values are a snapshot: the list's geometry must not change while the object
  // lives.
  list.GetWorldBox(m_pinX, m_pinY, m_width, m_height);
  t_knownListBox = this;
}

// Restoring the outer entry makes these objects a stack, so they have to be destroyed in the
// reverse order of their creation, as local variables are.
CShape::WorldBoxOfList::~WorldBoxOfList() { t_knownListBox = m_outer; }

void CShape::GetWorldBox(double& pinX, double& pinY, double& width, double& height) const {
  if (IsTopLevel()) {
    pinX = m_pinX;
    pinY = m_pinY;
    width = m_width;
    height = m_height;
    return;
  }
  // One walk up the groups: asking the parent for its width, height, left and bottom
  // separately would double the work at every level.
  WorldBox parent;
  const WorldBoxOfList* known = t_knownListBox;
  // The kept box serves direct members of the known list. Others ask their parent, which makes the
  // same check one level up.
  if (known != nullptr && known->m_list == m_parent) {
    parent = WorldBox{known->m_pinX, known->m_pinY, known->m_width, known->m_height};
  } else {
    m_parent->GetWorldBox(parent.pinX, parent.pinY, parent.width, parent.height);
  }
  const WorldBox b = BoxInParent(*this, parent);
  pinX = b.pinX;
  pinY = b.pinY;
  width = b.width;
  height = b.height;
}

double CShape::GetWidth() const {
  double x, y, w, h;
  // Each of these single-value getters makes a walk of its own, and GetRect ends up making eight.
  // Loops over many members hold a WorldBoxOfList so that the walk ends at the first step.
  GetWorldBox(x, y, w, h);
  return w;
}

double CShape::GetHeight() const {
  double x, y, w, h;
  GetWorldBox(x, y, w, h);
  return h;
}

double CShape::GetPinX() const {
  double x, y, w, h;
  GetWorldBox(x, y, w, h);
  return x;
}

double CShape::GetPinY() const {
  double x, y, w, h;
  GetWorldBox(x, y, w, h);
  return y;
}

CDPoint CShape::GetPinPoint() const { return CDPoint(GetPinX(), GetPinY()); }

// This is the shape's own angle, not the sum over its groups, whose rotations are applied one
// after another by ForEachTransform.
double CShape::GetAngle() const { return m_angle; }

// The pin fraction says where in the box the pin sits: with the pin at 100, width 40 and fraction
// 0.25, left is 90 and right is 130. Vertically, y grows upwards, so bottom is below top in value.
double CShape::GetLeft() const { return GetPinX() - GetWidth() * m_pinFracX; }

double CShape::GetRight() const { return GetPinX() + GetWidth() * (1 - m_pinFracX); }

double CShape::GetBottom() const { return GetPinY() - GetHeight() * m_pinFracY; }

double CShape::GetTop() const { return GetPinY() + GetHeight() * (1 - m_pinFracY); }

CDRect CShape::GetRect() const { return CDRect(GetLeft(), GetTop(), GetRight(), GetBottom()); }

CDPoint CShape::GetCenter(BOOL world) const {
  CDPoint c(GetLeft() + GetWidth() / 2, GetBottom() + GetHeight() / 2);
  // Without this step the result is the centre of the unturned box, which differs from the visible
  // centre when the pin is off-centre and the shape is rotated or mirrored.
  if (world) TransformPoint(c, this);
  return c;
}

CDPoint CShape::GetStartPoint() const { return GetPinPoint(); }

CDPoint CShape::GetEndPoint() const { return GetPinPoint(); }

double CShape::GetParamA() const { return m_paramA; }
double CShape::GetParamB() const { return m_paramB; }
double CShape::GetSlantA() const { return Cold().m_userDoubles[1]; }
double CShape::GetSlantB() const { return Cold().m_userDoubles[2]; }

double CShape::GetWidthIn(int unit) const { return InternalToUnit(GetWidth(), unit); }
double CShape::GetHeightIn(int unit) const { return InternalToUnit(GetHeight(), unit); }
double CShape::GetPinXIn(int unit) const { return InternalToUnit(GetPinX(), unit); }
double CShape::GetPinYIn(int unit) const { return InternalToUnit(GetPinY(), unit); }
double CShape::GetParamAIn(int unit) const { return InternalToUnit(m_paramA, unit); }
double CShape::GetParamBIn(int unit) const { return InternalToUnit(m_paramB, unit); }

// Depth is held in millimetres, not in the internal units of the box, so it bypasses
// InternalToUnit. Units other than UNIT_INCH get millimetres.
double CShape::GetDepthIn(int unit) const { return unit == UNIT_INCH ? m_depth / 25.4 : m_depth; }

int CShape::SignX() const { return (m_mirror & MIRROR_X) != 0 ? -1 : 1; }
int CShape::SignY() const { return (m_mirror & MIRROR_Y) != 0 ? -1 : 1; }
int CShape::SignZ() const { return (m_mirror & MIRROR_Z) != 0 ? -1 : 1; }

int CShape::GetMirrorSign() const {
  // A result of -1 means an odd number of single-axis mirrors, which turns the running direction
  // of a path around. Mirroring on both axes gives 1, as it equals a half turn.
  const int own = SignX() * SignY();
  if (IsTopLevel()) return own;
  return own * m_parent->GetTotalSignX() * m_parent->GetTotalSignY();
}

// ---- Mapping into the world ---------------------------------------------------------------------

namespace {

// The shapes whose own transform applies to points of s, the shape's own first: s unless it is
// a root list, then each ancestor below the root; each with its world pin. The groups' pins are
// composed once, from the top down, so that a member n groups deep costs n steps and not n*n.
template <class Visit>
void ForEachTransform(const CShape* s, Visit visit) {
  if (s == nullptr) return;
  // A list without a parent is a root and adds no transform of its own; a single shape without a
  // parent still applies its own.
  const bool sIsRoot = s->GetParent() == nullptr && dynamic_cast<const CShapeList*>(s) != nullptr;
  if (!sIsRoot) visit(*s, s->GetPinPoint());
  // Past this line there is at least one group below the root, so chain[depth - 1] is valid
  // further down.
  if (s->GetParent() == nullptr || s->GetParent()->GetParent() == nullptr) return;
  constexpr size_t kInline = 32;
  const CShapeList* inlineChain[kInline];
  std::vector<const CShapeList*> longChain;
  size_t depth = 0;
  for (const CShapeList* p = s->GetParent(); p != nullptr && p->GetParent() != nullptr; p = p->GetParent()) {
    if (depth < kInline) {
      inlineChain[depth] = p;
    } else {
      // The 33rd group moves the chain to the heap: the first 32 entries are copied once and later
      // ones appended.
      if (longChain.empty()) longChain.assign(inlineChain, inlineChain + kInline);
      longChain.push_back(p);
    }
    ++depth;
  }
  // The pointer is taken after the walk, because the vector may have reallocated while it grew.
  const CShapeList* const* chain = depth <= kInline ? inlineChain : longChain.data();
  // Pins from the top group down; the topmost group's box is its own.
  std::vector<CDPoint> longPins;
  CDPoint inlinePins[kInline];
  if (depth > kInline) longPins.resize(depth);
  CDPoint* pins = depth <= kInline ? inlinePins : longPins.data();
  WorldBox box{chain[depth - 1]->m_pinX, chain[depth - 1]->m_pinY, chain[depth - 1]->m_width,
               chain[depth - 1]->m_height};
  pins[depth - 1] = CDPoint(box.pinX, box.pinY);
  // The test comes before the decrement, which keeps the unsigned index from wrapping: a depth of
  // 3 visits 1 and 0, a depth of 1 visits nothing.
  for (size_t i = depth - 1; i-- > 0;) {
    box = BoxInParent(*chain[i], box);
    pins[i] = CDPoint(box.pinX, box.pinY);
  }
  // Pins were composed from the top down, but the visits run from the innermost group outwards,
  // since a point must pass through the inner transforms before the outer ones.
  for (size_t i = 0; i < depth; ++i) visit(*chain[i], pins[i]);
}

}  // namespace

int CShape::TransformPoints(CArray<CDPoint>& points, const CShape* shape) const {
  int reversed = 0;
  ForEachTransform(shape, [&](const CShape& q, const CDPoint& c) {
    const bool mx = q.SignX() == -1;
    const bool my = q.SignY() == -1;
    if (mx || my) {
      for (CDPoint& p : points) {
        if (mx) MirrorPointX(p, c);
        if (my) MirrorPointY(p, c);
      }
      // Only a mirror on exactly one axis flips the running direction, and a second such level
      // flips it back. The points are therefore reversed at most once, after the last transform,
      // and the return value reports it.
      if (mx != my) reversed ^= 1;
    }
    // Mirroring comes before rotation at every level; swapping them would turn a mirrored shape
    // the wrong way.
    if (q.GetAngle() != 0) RotatePoints(points, c, q.GetAngle());
  });
  if (reversed) ReversePoints(points);
  return reversed;
}

int CShape::ToWorld(CArray<CDPoint>& points) const { return TransformPoints(points, this); }

void CShape::TransformPoint(CDPoint& point, const CShape* shape) const {
  ForEachTransform(shape, [&](const CShape& q, const CDPoint& c) {
    MirrorByOwnBits(q, point, c);
    if (q.GetAngle() != 0) RotatePointAbout(point, c, q.GetAngle());
  });
}

void CShape::TransformEachPoint(CArray<CDPoint>& points, const CShape* shape) const {
  // The points keep their order here, unlike in TransformPoints, so an index still refers to the
  // same point afterwards.
  ForEachTransform(shape, [&](const CShape& q, const CDPoint& c) {
    const double angle = q.GetAngle();
    if (q.SignX() != -1 && q.SignY() != -1 && angle == 0) return;
    for (CDPoint& p : points) {
      MirrorByOwnBits(q, p, c);
      if (angle != 0) RotatePointAbout(p, c, angle);
    }
  });
}

CDPoint CShape::WorldToLocal(const CDPoint& point) const {
  const CDPoint c = GetPinPoint();
  CDPoint p = point;
  // Undoes the shape's own transform in reverse order: first the rotation, then the mirror, which
  // is its own inverse. The transforms of enclosing groups are not undone.
  RotatePointAbout(p, c, -GetAngle());
  MirrorByOwnBits(*this, p, c);
  return p;
}

CDRect CShape::GrowForToolRadius(CDRect r, int flags) const {
  if ((flags & 1) != 0) {
    const double grow = GetToolRadius() * 100;
    r.left -= grow;
    r.right += grow;
    r.bottom -= grow;
    r.top += grow;
  }
  return r;
}

CDRect CShape::GetBoundRect(int flags) {
  if ((flags & 2) != 0) {
    if (m_toolPath.empty()) BuildPaths();
    // When building yields no tool path, the outline's bounds are returned without the tool
    // radius.
    if (m_toolPath.empty()) return GetPointsBounds(m_outline);
    return GrowForToolRadius(GetPointsBounds(m_toolPath), flags);
  }
  const double l = GetLeft(), r = GetRight(), b = GetBottom(), t = GetTop();
  CArray<CDPoint> corners = {CDPoint(l, t), CDPoint(r, b), CDPoint(r, t), CDPoint(l, b)};
  TransformEachPoint(corners, this);
  // Starting from a real corner keeps the origin out of the union. For a 100 by 100 square turned
  // by 45 degrees the result is about 141 on each side.
  CDRect box(corners[0], corners[0]);
  for (const CDPoint& c : corners) box.Union(CDRect(c, c));
  return box;
}

int CShape::GetOutline(CArray<CDPoint>& out, BOOL world, double) const {
  const double l = GetLeft(), r = GetRight(), b = GetBottom(), t = GetTop();
  // Four edges are written as pairs of end points, so corners appear twice, and the last point
  // equals the first, which closes the path.
  out = {CDPoint(l, t), CDPoint(r, t), CDPoint(r, t), CDPoint(r, b),
         CDPoint(r, b), CDPoint(l, b), CDPoint(l, b), CDPoint(l, t)};
  if (world) TransformPoints(out, this);
  return static_cast<int>(out.size());
}

double CShape::GetPathLength() {
  if (m_toolPath.empty()) BuildPaths();
  return GetPolylineLength(m_toolPath, FALSE) / 100;
}

// ---- Box setters --------------------------------------------------------------------------------

void CShape::SetAngle(double degrees) {
  NormalizeAngle(degrees);
  m_angle = degrees;
  InvalidateCache();
}

void CShape::RotateBy(double degrees) { SetAngle(GetAngle() + degrees); }

void CShape::SetRectXYXY(double x1, double y1, double x2, double y2) {
  // The corners may come in any order: (30, 0) and (10, 50) give width 20, height 50 and the pin
  // at (20, 25). The rotation is dropped, mirror bits stay and locks are not consulted. Values are
  // stored unconverted, so they are world coordinates only for a top-level shape.
  m_angle = 0;
  m_width = std::fabs(x2 - x1);
  m_height = std::fabs(y1 - y2);
  m_pinX = (x1 + x2) / 2;
  m_pinY = (y1 + y2) / 2;
  m_pinFracX = 0.5;
  m_pinFracY = 0.5;
  InvalidateCache();
}

void CShape::SetRectFromCDRect(const CDRect& rect) { SetRectXYXY(rect.left, rect.top, rect.right, rect.bottom); }

void CShape::SetRectFromRECT(const RECT& rect) { SetRectXYXY(rect.left, rect.top, rect.right, rect.bottom); }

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

void CShape::SetRectPts(const CDPoint& p1, const CDPoint& p2) { SetRectXYXY(p1.x, p1.y, p2.x, p2.y); }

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

void CShape::SetWidth(double value, BOOL raw) {
  if (!IsTopLevel() || (m_protection & PROTECT_WIDTH) != 0) return;
  // A raw change leaves the pin alone, so the box grows around the pin; otherwise it grows around
  // its centre.
  if (raw) {
    m_width = value;
  } else {
    const CDPoint p0 = GetPinPoint();
    // Half the growth goes to the left. From width 100 to 200 with the pin on the left edge, the
    // pin moves 50 to the left in the unturned box, and ReturnPinAfterResize then maps that step
    // through mirror and rotation.
    const double left = GetLeft() - (value - m_width) / 2;
    m_width = value;
    m_pinX = m_width * m_pinFracX + left;
    ReturnPinAfterResize(*this, p0);
  }
  InvalidateCache();
}

void CShape::SetHeight(double value, BOOL raw) {
  if (!IsTopLevel() || (m_protection & PROTECT_HEIGHT) != 0) return;
  if (raw) {
    m_height = value;
  } else {
    const CDPoint p0 = GetPinPoint();
    const double bottom = GetBottom() - (value - m_height) / 2;
    m_height = value;
    m_pinY = m_height * m_pinFracY + bottom;
    ReturnPinAfterResize(*this, p0);
  }
  InvalidateCache();
}

void CShape::SetStartPoint(const CDPoint&) { InvalidateCache(); }
void CShape::SetEndPoint(const CDPoint&) { InvalidateCache(); }

void CShape::AddPoint(const CDPoint&, int) {}
void CShape::AddPoints(const POINT*, int) {}
void CShape::RebuildPoints() {}

// ---- Depth, line width and the tool's values ----------------------------------------------------

void CShape::SetDepth(double mm) { m_depth = mm > 10 ? 10 : mm; }

double CShape::SetLineWidth(double mm) {
  m_lineWidth = mm > 20 ? 20 : mm;
  return m_lineWidth;
}

double CShape::GetLineWidth() const { return m_lineWidth; }

double CShape::GetDepth(BOOL fromTool) const {
  if (!fromTool) return m_depth;
  const int type = MachiningTypeOf(m_mode);
  // Only engraving takes its depth from the tool, and it falls back to the shape's own depth when
  // the table has no tool at the index.
  if (type == MT_ENGRAVING && UsesToolTable()) {
    if (const CTool* tool = GetToolAt(g_toolTable, m_toolIndex)) return tool->m_engraveDepth;
  }
  if (type == MT_THRU_HOLE) return 0;
  return m_depth;
}

double CShape::GetToolRadius() const {
  const CTool* tool = GetToolAt(g_toolTable, m_toolIndex);
  return tool != nullptr ? tool->GetDiameter() / 2 : 0;
}

BOOL CShape::UsesToolTable() const {
  return ((m_mode & MODE_FROM_TOOL_TABLE) != 0 && g_toolTable != nullptr) ? TRUE : FALSE;
}

// The shape's tool in the table when its values come from the table, else NULL: outside the
// table a shape keeps its own values.
static const CTool* TableTool(const CShape& s, const CArray<CTool>* table) {
  if (!s.UsesToolTable()) return nullptr;
  return GetToolAt(table, s.m_toolIndex);
}

double CShape::GetFeedXY(const CArray<CTool>* table) const {
  const CTool* tool = TableTool(*this, table);
  return tool != nullptr ? tool->m_feedXY : m_feedXY;
}

double CShape::GetFeedZ(const CArray<CTool>* table) const {
  const CTool* tool = TableTool(*this, table);
  return tool != nullptr ? tool->m_feedZ : m_feedZ;
}

int CShape::GetSpindleSpeed(const CArray<CTool>* table) const {
  const CTool* tool = TableTool(*this, table);
  return tool != nullptr ? tool->m_rpm : m_spindleSpeed;
}

int CShape::GetPassCount(const CArray<CTool>* table) const {
  const CTool* tool = TableTool(*this, table);
  // A tool without a pass depth ("NO Tool") gives no pass count of its own.
  if (tool == nullptr || !(tool->m_passDepth > 0)) return m_passes;
  // A depth of 6 with a pass depth of 2 gives 3 passes. The depth is the tool's for engraving, and
  // 0 for a through hole.
  return RoundToInt(GetDepth(TRUE) / tool->m_passDepth);
}

// ---- Moves --------------------------------------------------------------------------------------

CDPoint CShape::MoveTo(double x, double y, int flag) {
  CDPoint shift(x - GetPinX(), y - GetPinY());
  bool changed = false;
  if (IsTopLevel()) {
    if ((m_protection & PROTECT_X) == 0) {
      // Both points shift by the distance from the old pin, so they have to be updated before
      // m_pinX is overwritten.
      m_point1.x += x - m_pinX;
      m_point2.x += x - m_pinX;
      m_pinX = x;
      changed = changed || flag != 0;
    } else {
      shift.x = 0;
    }
    if ((m_protection & PROTECT_Y) == 0) {
      m_point1.y += y - m_pinY;
      m_point2.y += y - m_pinY;
      m_pinY = y;
      changed = changed || flag != 0;
    } else {
      shift.y = 0;
    }
  } else {
    double ppx, ppy, pw, ph;
    m_parent->GetWorldBox(ppx, ppy, pw, ph);
    if ((m_protection & PROTECT_X) == 0) {
      // Inverse of BoxInParent: the world position is measured from the parent's left edge and
      // divided by its width. A parent of zero width stores 0.
      m_pinX = FractionOf(x - (ppx - pw * m_parent->m_pinFracX), pw);
      changed = changed || flag != 0;
    } else {
      shift.x = 0;
    }
    if ((m_protection & PROTECT_Y) == 0) {
      m_pinY = FractionOf(y - (ppy - ph * m_parent->m_pinFracY), ph);
      changed = changed || flag != 0;
    } else {
      shift.y = 0;
    }
  }
  // With flag 0 the new position has been stored, yet the caches stay and no shift is reported. A
  // locked axis reports 0 for its part.
  if (!changed) return CDPoint(0.0, 0.0);
  InvalidateCache();
  return shift;
}

CDPoint CShape::MoveBy(double dx, double dy) { return MoveTo(GetPinX() + dx, GetPinY() + dy, 1); }

CDPoint CShape::MovePin(double x, double y, int flag) {
  const double w = GetWidth();
  const double h = GetHeight();
  const CDPoint pin = GetPinPoint();
  CDPoint centre(pin.x + SignX() * w * (0.5 - m_pinFracX), pin.y + SignY() * h * (0.5 - m_pinFracY));
  const CDPoint before = centre;
  // The pin moves while the box stays in place. The first rotation finds the true centre from the
  // old pin; the second turns it back about the new pin, giving the centre of the unturned box the
  // new fractions are measured in.
  RotatePointAbout(centre, pin, m_angle);
  RotatePointAbout(centre, CDPoint(x, y), -m_angle);
  const int token = SuspendProtection();
  MoveTo(x, y, flag);
  ResumeProtection(token);
  if (w == 0) {
    m_pinFracX = 0.5;
  } else {
    // With width 100, the centre at 50 and the new pin at 25, the fraction is 0.25, or 0.75 when
    // mirrored, because the box then runs the other way from the pin.
    m_pinFracX = SignX() == -1 ? (w / 2 + centre.x - x) / w : (x - (centre.x - w / 2)) / w;
  }
  if (h == 0) {
    m_pinFracY = 0.5;
  } else {
    m_pinFracY = SignY() == -1 ? (h / 2 + centre.y - y) / h : (y - (centre.y - h / 2)) / h;
  }
  return CDPoint(centre.x - before.x, centre.y - before.y);
}

CDPoint CShape::SetPinFraction(double fx, double fy) {
  const double w = GetWidth();
  const double h = GetHeight();
  const CDPoint pin = GetPinPoint();
  const CDPoint unrotated(pin.x + SignX() * w * (fx - m_pinFracX), pin.y + SignY() * h * (fy - m_pinFracY));
  CDPoint rotated = unrotated;
  RotatePointAbout(rotated, pin, m_angle);
  const int token = SuspendProtection();
  MoveTo(rotated.x, rotated.y, 1);
  ResumeProtection(token);
  // The fractions are written last, because the step to the new pin is worked out from the old
  // ones.
  m_pinFracX = fx;
  m_pinFracY = fy;
  InvalidateCache();
  return CDPoint(rotated.x - unrotated.x, rotated.y - unrotated.y);
}

CDPoint CShape::PinToCenter() { return SetPinFraction(0.5, 0.5); }

void CShape::FitToRect(const CDRect& rect, int flag) {
  const CDPoint p0 = GetPinPoint();
  if (IsTopLevel()) {
    if ((m_protection & PROTECT_WIDTH) == 0) {
      m_width = rect.Width();
      m_pinX = m_width * m_pinFracX + rect.left;
    }
    if ((m_protection & PROTECT_HEIGHT) == 0) {
      m_height = rect.Height();
      m_pinY = m_height * m_pinFracY + rect.bottom;
    }
  } else {
    m_width = FractionOf(rect.Width(), m_parent->GetWidth());
    m_height = FractionOf(rect.Height(), m_parent->GetHeight());
    MoveTo(rect.Width() * m_pinFracX + rect.left, rect.Height() * m_pinFracY + rect.bottom, 1);
  }
  CDPoint pin = GetPinPoint();
  // The rectangle is meant in the shape's unturned frame, so the new pin is carried through the
  // shape's own mirror and rotation about the old pin.
  MirrorByOwnBits(*this, pin, p0);
  RotatePointAbout(pin, p0, m_angle);
  const int token = SuspendProtection();
  MoveTo(pin.x, pin.y, flag);
  ResumeProtection(token);
  AutoSelectTool();
}

void CShape::SetBoundsXYXY(double x1, double y1, double x2, double y2, int flag) {
  FitToRect(CDRect(x1, y1, x2, y2), flag);
}

int CShape::Shrink(double d) {
  const double l = GetLeft() + d, r = GetRight() - d, t = GetTop() - d, b = GetBottom() + d;
  // A negative d grows the box. If nothing would be left, as with a width of 100 and d of 50, the
  // shape stays untouched and -1 is returned.
  if (r <= l || b >= t) return -1;
  const double w = GetWidth(), h = GetHeight();
  // A box of no extent that grows keeps its parameters rather than scaling them by infinity.
  if (w != 0) SetParamA(GetParamA() * (r - l) / w);
  if (h != 0) SetParamB(GetParamB() * (t - b) / h);
  FitToRect(CDRect(l, t, r, b), 1);
  InvalidateCache();
  return 0;
}

// ---- Rotation and mirroring ---------------------------------------------------------------------

void CShape::RotateByDrag(const CDPoint& p1, const CDPoint& p2, double step) {
  const CDPoint pin = GetPinPoint();
  const double t = DegreesFrom(pin, p2) - DegreesFrom(pin, p1);
  // The final angle is snapped, not the drag: 10 degrees plus a drag of 12 with step 15 gives 15.
  // The step must not be zero.
  SetAngle(RoundToInt((GetAngle() + t) / step) * step);
}

void CShape::RotateAbout(const CDPoint& centre, const CDPoint& from, const CDPoint& to) {
  const double t = DegreesFrom(centre, to) - DegreesFrom(centre, from);
  CDPoint pin = GetPinPoint();
  RotatePointAbout(pin, centre, t);
  SetAngle(GetAngle() + t);
  // The pin travels around the centre on both axes, so a locked axis would leave the shape off its
  // circle.
  const int token = SuspendProtection();
  MoveTo(pin.x, pin.y, 1);
  ResumeProtection(token);
  InvalidateCache();
}

void CShape::FlipH(int) {
  // Mirroring is applied before rotation, so flipping an already rotated shape means turning it
  // the opposite way: 30 degrees becomes -30. The pin stays where it is.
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

void CShape::ReverseDirection() {
  SetContourDirection(MODE_DIR_TOGGLE);
  InvalidateCache();
}

void CShape::ApplyTransformOf(const CShape& other) {
  const double a = other.GetAngle();
  CDPoint p = GetPinPoint();
  if (other.SignX() == -1) {
    FlipH(0);
    ReverseOrder();
    // The flip above leaves the pin alone, so its mirrored place is worked out here: about 100, a
    // pin at 130 goes to 70. Mirrors precede the rotation below, in the same order as
    // ForEachTransform.
    p.x = 2 * other.GetPinX() - p.x;
  }
  if (other.SignY() == -1) {
    FlipV(0);
    ReverseOrder();
    p.y = 2 * other.GetPinY() - p.y;
  }
  RotatePointAbout(p, other.GetPinPoint(), a);
  SetAngle(GetAngle() + a);
  const int token = SuspendProtection();
  MoveTo(p.x, p.y, 1);
  ResumeProtection(token);
}

void CShape::RecalcBounds() { InvalidateCache(); }

void CShape::InvalidateCache() {
  // Emptiness is the sign that a path must be rebuilt: GetBoundRect and GetPathLength call
  // BuildPaths when m_toolPath is empty. Lists override this to reach their children too.
  m_outline.clear();
  m_toolPath.clear();
  m_milledArea.clear();
  ReleaseDisplayList();
}
