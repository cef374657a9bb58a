// The D-hole's identity, record, outline and tool path, its centre-keeping setters, status text
// and drawing.
#include "shapes/d_hole.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/shape_arena.h"
#include "core/toolpath.h"
#include "core/units.h"
#include "platform/numbers.h"
#include "shapes/rect_geometry.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRadToDeg = 180.0 / kPi;

// One point per half millimetre of arc, at least 10, and never more than an arc may hold (a box
// from a file can be of any size).
int ArcCount(double radians, double radius) {
  const double n = radians * radius / 100 / 0.5;
  if (!(n < kMaxArcPoints)) return n >= kMaxArcPoints ? kMaxArcPoints : 10;
  return std::max(10, RoundToInt(n));
}

// The numbers both the outline and the tool path are made of, for a corner or tool radius r.
struct DParams {
  double rc = 0;  // circle radius
  double cx = 0;  // circle centre
  double cy = 0;
  double xr = 0;    // right flat
  double left = 0;  // left flat (two flats)
  double e = 0;     // cosine of the half angle the flat cuts from the circle
  double s = 0;     // that angle, radians
  double a = 0;     // and in degrees
  double y1 = 0;    // upper and lower end of the flats (corner centres)
  double y2 = 0;
  bool fits = false;  // the flat distance leaves the corner or tool room (|e| <= 1 before clamping)
};

DParams Params(const CShape& d, bool oneFlat, double r) {
  DParams p;
  const double l = d.GetLeft(), right = d.GetRight(), b = d.GetBottom(), t = d.GetTop();
  const double h = d.GetHeight(), w = d.GetWidth();
  p.rc = h / 2;
  p.cy = (b + t) / 2;
  p.xr = h < right - l ? l + h : right;
  p.left = l;
  p.cx = oneFlat ? l + p.rc : (p.xr + l) / 2;
  const double dist = oneFlat ? w - p.rc : w / 2;
  p.e = (dist - r) / (p.rc - r);
  p.fits = p.rc - r > 0 && p.e >= -1;
  // acos is defined on [-1, 1] only.
  const double e = std::clamp(p.e, -1.0, 1.0);
  p.s = p.e > 1 ? 0 : std::acos(e);
  p.a = p.s * kRadToDeg;
  const double g = std::sin(p.s) * (p.rc - r);
  p.y1 = p.cy + g;
  p.y2 = p.cy - g;
  return p;
}

// Adds an arc's points; with shared, the next point takes the place of its last one.
void Arc(CArray<CDPoint>& out, double cx, double cy, double radius, double start, double sweep, int n, bool shared) {
  AppendArcPoints(out, cx, cy, radius, radius, start, sweep, n);
  if (shared && !out.empty()) out.pop_back();
}

// A rounded corner, or its single point when r is 0.
void Corner(CArray<CDPoint>& out, double x, double y, double r, double start, double sweep, int n, bool shared) {
  if (r == 0) {
    out.emplace_back(x, y);
  } else {
    Arc(out, x, y, r, start, sweep, n, shared);
  }
}

}  // namespace

CDHole::CDHole() {
  m_mode = int32_t{MT_THRU_HOLE} | MODE_DIR_LEFT | MODE_FROM_TOOL_TABLE;
  m_toolIndex = 3;
  m_options |= OPTION_ONE_FLAT;
  m_name = "DHole";
  SetRectXYXY(-500, 500, 300, -500);
  m_protection |= kAlwaysLocked;
}

const CRuntimeClass* CDHole::GetRuntimeClass() const { return RuntimeClassOf<CDHole>(); }

void CDHole::Serialize(CArchive& ar) {
  SerializeHeader(ar);  // any version reads the same record
  if (ar.IsLoading()) SaveState();
}

std::string CDHole::GetClassName() const { return kClassName; }

int CDHole::GetType() const { return kType; }

CShape* CDHole::Clone() const { return new CDHole(*this); }

CShape* CDHole::CloneIn(CShapeArena& arena) const { return arena.Place(*this); }

void CDHole::ApplyChanges(const CShape& old, const CShape& edited, BOOL geometry) {
  // The dialog hands its copy over with the copy's locks lifted; a merge of that word would strip
  // every selected D-hole of its own locks, so the word is kept whole.
  const int32_t protection = m_protection;
  m_protection &= ~kAlwaysLocked;
  if (geometry) {
    if (old.m_pinFracX != edited.m_pinFracX) m_pinFracX = edited.m_pinFracX;
    if (old.m_pinFracY != edited.m_pinFracY) m_pinFracY = edited.m_pinFracY;
  }
  CShape::ApplyChanges(old, edited, geometry);
  m_protection = protection | kAlwaysLocked;
}

int CDHole::GetOutline(CArray<CDPoint>& out, BOOL world, double grow) const {
  const bool oneFlat = HasOption(OPTION_ONE_FLAT) != FALSE;
  out.clear();
  if (!(GetHeight() / 2 > 0) || !std::isfinite(GetHeight()) || !std::isfinite(GetWidth())) return 0;
  double r = GetToolRadius() * 100 + grow;
  DParams p = Params(*this, oneFlat, r);
  if (!p.fits || !(r > 0)) {
    // The tool does not fit the flats: the hole as drawn, with sharp corners.
    r = 0;
    p = Params(*this, oneFlat, r);
  }
  const int nc = ArcCount(p.s, r);
  const int nt = ArcCount(kPi - 2 * p.s, p.rc);
  const int nd = ArcCount(2 * kPi - 2 * p.s, p.rc);
  out.reserve(static_cast<size_t>(oneFlat ? nd + 2 * nc + 10 : 2 * nt + 4 * nc + 10));
  const double xf = p.xr - r, xl = p.left + r;
  if (p.a != 0) {
    Corner(out, xf, p.y1, r, p.a, -p.a, nc, false);
    Corner(out, xf, p.y2, r, 0, -p.a, nc, true);
  }
  if (oneFlat) {
    if (p.a != 180) Arc(out, p.cx, p.cy, p.rc, -p.a, -(360 - 2 * p.a), nd, true);
  } else {
    if (p.a != 90) Arc(out, p.cx, p.cy, p.rc, -p.a, -(180 - 2 * p.a), nt, true);
    if (p.a != 0) {
      Corner(out, xl, p.y2, r, p.a - 180, -p.a, nc, false);
      Corner(out, xl, p.y1, r, 180, -p.a, nc, true);
    }
    if (p.a != 90) Arc(out, p.cx, p.cy, p.rc, 180 - p.a, -(180 - 2 * p.a), nt, true);
  }
  if (world) TransformPoints(out, this);
  return static_cast<int>(out.size());
}

int CDHole::GetToolPath(CArray<CDPoint>& out, double radius, const CArray<CDPoint>&, double, int flags) {
  const bool oneFlat = HasOption(OPTION_ONE_FLAT) != FALSE;
  const double rc = GetHeight() / 2;
  if (!(radius < rc) || !std::isfinite(rc) || !std::isfinite(GetWidth())) return 0;
  const DParams p = Params(*this, oneFlat, radius);
  if (!p.fits) return 0;
  const double rr = rc - radius;
  const int m = ArcCount(kPi - 2 * p.s, rc);
  const int o = ArcCount(2 * kPi - 2 * p.s, rc);
  CArray<CDPoint> path;
  if (oneFlat) {
    if (p.a != 180) Arc(path, p.cx, p.cy, rr, -p.a, -(360 - 2 * p.a), o, false);
  } else if (p.a != 90) {
    Arc(path, p.cx, p.cy, rr, -p.a, -(180 - 2 * p.a), m, false);
    Arc(path, p.cx, p.cy, rr, 180 - p.a, -(180 - 2 * p.a), m, false);
  }
  // Flats exactly one tool apart (or a flat through the centre of the tool's circle) leave no
  // arc: no loop.
  if (path.empty()) return 0;
  path.push_back(path.front());
  // Mapped as a whole, so the loop stays clockwise also when the shape or a group is mirrored.
  if ((flags & 1) == 0) TransformPoints(path, this);
  const int type = MachiningTypeOf(m_mode);
  if ((IsContourRight(m_mode) && (type == MT_INSIDE || type == MT_THRU_HOLE)) ||
      (IsContourLeft(m_mode) && (type == MT_CENTER || type == MT_OUTSIDE)))
    ReversePoints(path);
  out = std::move(path);
  return static_cast<int>(out.size());
}

int CDHole::GetMilledArea(CArray<CDPoint>&, double, const CArray<CDPoint>&, double) { return 0; }

CDPoint CDHole::GetCenter(BOOL world) const {
  if (!HasOption(OPTION_ONE_FLAT)) return CShape::GetCenter(world);
  const double rc = GetHeight() / 2;
  CDPoint c(GetLeft() + rc, GetBottom() + rc);
  if (world) TransformPoint(c, this);
  return c;
}

CDPoint CDHole::PinToCenter() {
  if (!HasOption(OPTION_ONE_FLAT)) return SetPinFraction(0.5, 0.5);
  const double w = GetWidth();
  // A box of no width has its circle centre nowhere in particular: the box centre then.
  return SetPinFraction(w != 0 && std::isfinite(w) ? GetHeight() / 2 / w : 0.5, 0.5);
}

void CDHole::FitToRect(const CDRect& rect, int flag) {
  CShape::FitToRect(rect, flag);
  PinToCenter();
}

void CDHole::SetWidth(double value, BOOL raw) {
  if (!HasOption(OPTION_ONE_FLAT)) {
    CShape::SetWidth(value, raw);
    return;
  }
  CDRect box = GetRect();
  box.right = box.left + value;
  FitToRect(box, 1);
}

void CDHole::SetHeight(double value, BOOL raw) {
  if (!IsTopLevel() || IsHeightProtected()) return;
  // The centre where it lies in the design: of a rotated D-hole the unrotated one is elsewhere.
  const CDPoint c = GetCenter(TRUE);
  CShape::SetHeight(value, raw);
  // Keeping the centre is part of this edit, so the position locks do not refuse it.
  const int token = SuspendProtection();
  PinToCenter();
  MoveTo(c.x, c.y, 1);
  ResumeProtection(token);
}

int CDHole::SetOption(int bits, BOOL on) {
  if (bits != OPTION_ONE_FLAT) return CShape::SetOption(bits, on);
  if ((HasOption(OPTION_ONE_FLAT) != FALSE) == (on != FALSE)) return m_options;
  const CDPoint c = GetCenter(TRUE);
  const int old = CShape::SetOption(bits, on);
  const int token = SuspendProtection();
  PinToCenter();
  MoveTo(c.x, c.y, 1);
  ResumeProtection(token);
  return old;
}

int CDHole::GetStatusText(std::string& out, int unitWord, int originX, int originY) const {
  const uint32_t unit = static_cast<uint32_t>(unitWord);
  const auto length = [unit](double v) { return InternalLengthText(v, unit); };
  const CDPoint c = GetCenter(TRUE);
  out = "X: " + length(c.x + originX) + "  Y: " + length(c.y + originY) + "   width: " + length(GetWidth()) +
        "  height: " + length(GetHeight()) + "  Rotation: " + FormatFixed(RoundDecimals(GetAngle(), 2), 2) + " \xB0  ";
  return 1;
}

int CDHole::Draw(CDC* dc, double zoom, int flags, CArray<CTool>* tools) {
  return DrawClosedOutline(dc, zoom, flags, tools, true);
}

BOOL CDHole::DrawsInBatch(int flags) const { return CachesClosedOutline(flags); }
