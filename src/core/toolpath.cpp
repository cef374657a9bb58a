#include "core/toolpath.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/units.h"

namespace {

constexpr double kCornerFactor = 1.001;
// Upper bound of k in P = 2k + 1: a 20 mm groove needs 13; a value from a damaged file must not
// make the path grow without bound.
constexpr double kMaxGrooveSteps = 10000;
// Upper bound of the corner-arc points of a milled area (a tool radius of 6.5 m).
constexpr double kMaxCornerPoints = 65536;

// Offset direction of a segment of direction a: right of travel.
CDPoint RightNormal(double a) { return CDPoint(std::sin(a), -std::cos(a)); }

CDPoint Moved(const CDPoint& p, const CDPoint& n, double dist) { return CDPoint(p.x + dist * n.x, p.y + dist * n.y); }

// Direction halfway between the segment into a vertex (aIn) and the one out of it (aOut), both
// from atan2. The two are averaged across the turn actually made, at most half a revolution
// either way: averaging across the wrap at +-pi instead points the offset to the wrong side.
// Testing only aIn > pi/2 or aIn < -pi/2 misses turns of exactly 90 degrees out of a vertical
// segment and every turn sharper than 90 degrees.
double BisectorAngle(double aIn, double aOut) { return aIn + std::remainder(aOut - aIn, 2 * std::numbers::pi) / 2; }

}  // namespace

size_t AppendArcPoints(CArray<CDPoint>& out, double cx, double cy, double rx, double ry, double start, double sweep,
                       int n) {
  const size_t at = out.size();
  int produced = 0;
  const auto f = [](double v) { return static_cast<float>(v); };
  if (n == 1) {
    // A sweep of 0 gives two points at the start angle; the arc of one point is the first.
    BuildEllipsePoints(f(cx), f(cy), f(rx), f(ry), f(start), 0.0f, 2, &out, &produced, at);
    out.resize(at + 1);
    return at;
  }
  BuildEllipsePoints(f(cx), f(cy), f(rx), f(ry), f(start), f(sweep), n, &out, &produced, at);
  out.resize(at + static_cast<size_t>(produced));
  return at;
}

double UsableToolRadius(double r) { return (std::isfinite(r) && r > 0) ? r : 0.0; }

int GroovePassCount(double D) {
  if (!(D >= 0) || D / 80 > kMaxGrooveSteps) return 0;
  int k = static_cast<int>(D / 80);
  // With k = 0 and D > 0 the quotient is infinite, so k becomes 1; with D = 0 it stays 0.
  if (D > 0 && (k == 0 || D / k / 80 > 1.05)) ++k;
  return 2 * k + 1;
}

namespace {

// Unit direction from a to b and its length (0: a direction of no use).
CDPoint UnitDirection(const CDPoint& a, const CDPoint& b, double& len) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  len = std::hypot(dx, dy);
  return len != 0 ? CDPoint(dx / len, dy / len) : CDPoint(1.0, 0.0);
}

// The right normal (sin a, -cos a) of the unit direction u = (cos a, sin a).
CDPoint RightOf(const CDPoint& u) { return CDPoint(u.y, -u.x); }

// Below this |u + v|^2 the outline doubles back (a turn of 180 degrees up to rounding).
constexpr double kDoublesBack = 1e-24;

// What a pass at any offset needs of each point: the vector it moves along and the divisor of
// the offset (1 at the ends). A path of many passes over the same points works these out once
// per direction of travel instead of once per pass.
struct OffsetFrame {
  CArray<CDPoint> normals;
  std::vector<double> spans;
};

OffsetFrame PrepareOffset(const CArray<CDPoint>& pts) {
  OffsetFrame f;
  const size_t count = pts.size();
  if (count < 3) return f;
  f.normals.reserve(count);
  f.spans.reserve(count);
  f.normals.push_back(RightNormal(DirectionAngle(pts[1], pts[0])));
  f.spans.push_back(1);
  // Each inner point moves along the bisector of its two segments by d / |cos(t / 2)|, t the
  // turn made there. With unit directions u and v in and out, the bisector is u + v and
  // |u + v| = 2 |cos(t / 2)|: the move is d / (|u + v|^2 / 2) times the right normal of u + v,
  // the same as the angle form without its transcendental calls per point.
  double lenIn = 0, lenOut = 0;
  CDPoint u = UnitDirection(pts[0], pts[1], lenIn);
  for (size_t i = 1; i + 1 < count; ++i) {
    const CDPoint v = UnitDirection(pts[i], pts[i + 1], lenOut);
    if (lenIn == 0 || lenOut == 0 || !std::isfinite(lenIn) || !std::isfinite(lenOut)) {
      // A segment of no length has the direction angle 0 on both of its sides.
      const double a = BisectorAngle(DirectionAngle(pts[i], pts[i - 1]), DirectionAngle(pts[i + 1], pts[i]));
      f.normals.push_back(RightNormal(a));
      f.spans.push_back(std::fabs(std::sin(AngleBetween(pts[i - 1], pts[i], pts[i + 1]) / 2)));
    } else {
      const CDPoint w(u.x + v.x, u.y + v.y);
      const double w2 = w.x * w.x + w.y * w.y;
      f.normals.push_back(RightOf(w));
      // A vertex where the outline doubles back stays where it is (span 0).
      f.spans.push_back(w2 < kDoublesBack ? 0.0 : w2 / 2);
    }
    u = v;
    lenIn = lenOut;
  }
  f.normals.push_back(RightNormal(DirectionAngle(pts[count - 1], pts[count - 2])));
  f.spans.push_back(1);
  return f;
}

// The frame of the same points run the other way: each point moves the opposite way, by the
// same turn.
OffsetFrame Reversed(const OffsetFrame& f) {
  OffsetFrame r;
  r.normals.reserve(f.normals.size());
  for (size_t i = f.normals.size(); i-- > 0;) r.normals.emplace_back(-f.normals[i].x, -f.normals[i].y);
  r.spans.assign(f.spans.rbegin(), f.spans.rend());
  return r;
}

// One pass over pts at offset d with the frame PrepareOffset made of the same points.
void AppendPreparedPass(CArray<CDPoint>& out, const CArray<CDPoint>& pts, const OffsetFrame& f, double d,
                        double factor) {
  const size_t count = pts.size();
  if (count < 2) return;
  // No offset: every point stays where it is.
  if (d == 0) {
    out.insert(out.end(), pts.begin(), pts.end());
    return;
  }
  if (count == 2) {
    const CDPoint n = RightNormal(DirectionAngle(pts[1], pts[0]));
    out.push_back(Moved(pts[0], n, d));
    out.push_back(Moved(pts[1], n, d));
    return;
  }
  out.push_back(Moved(pts[0], f.normals[0], factor * d));
  for (size_t i = 1; i + 1 < count; ++i) {
    const double dist = f.spans[i] == 0 ? 0.0 : factor * d / f.spans[i];
    out.push_back(Moved(pts[i], f.normals[i], dist));
  }
  out.push_back(Moved(pts[count - 1], f.normals[count - 1], factor * d));
}

}  // namespace

void AppendOffsetPass(CArray<CDPoint>& out, const CArray<CDPoint>& pts, double d, double factor) {
  AppendPreparedPass(out, pts, PrepareOffset(pts), d, factor);
}

int BuildOpenToolPath(CArray<CDPoint>& out, const CArray<CDPoint>& outline, double r, double lineWidthMm, int mode) {
  r = UsableToolRadius(r);
  const double H = lineWidthMm * 100 / 2;
  double D = 0;
  int P = 1;
  if (!(mode & MODE_USE_TOOL_DIAMETER)) {
    if (!(r <= H)) return 0;  // the tool does not fit the groove (or H is not a number)
    D = H - r;
    P = GroovePassCount(D);
    if (P == 0) return 0;
  }

  double first = 0, max = 0;
  int passes = 1, h = 1;
  switch (MachiningTypeOf(mode)) {
    case MT_CENTER:
      first = 0, max = D, passes = P, h = P;
      break;
    case MT_OUTSIDE:
      first = r, max = r;
      break;
    case MT_INSIDE:
      first = -r, max = -r;
      break;
    case MT_CAVITY:
    case MT_ENGRAVING:
      first = 0, max = D, passes = P, h = P - 1;
      break;
    case MT_THRU_HOLE:
      first = -D, max = -D, passes = D == 0 ? 1 : 2;
      break;
    default:
      return 0;
  }
  if (IsContourRight(mode)) {
    first = -first;
    max = -max;
  }
  if (outline.size() < 2) return 0;

  CArray<CDPoint> result;
  result.reserve((outline.size()) * passes + 100);
  CArray<CDPoint> reversed(outline);
  ReversePoints(reversed);
  const OffsetFrame forward = PrepareOffset(outline);
  const OffsetFrame backward = passes > 1 ? Reversed(forward) : OffsetFrame{};
  double d = first;
  for (int j = 1; j <= passes; ++j) {
    AppendPreparedPass(result, (j % 2) ? outline : reversed, (j % 2) ? forward : backward, d, kCornerFactor);
    const int left = passes - j;
    if (left > 0 && left % 2 == 0) d = (h - left + 2) * max / h;
  }
  const int type = MachiningTypeOf(mode);
  if (type == MT_CAVITY || type == MT_ENGRAVING)
    result.push_back(outline.back());  // back on the centre line
  else if (type == MT_THRU_HOLE && passes == 2)
    result.push_back(result.front());  // closes the loop around the slot
  out = std::move(result);
  return static_cast<int>(out.size());
}

int BuildOpenMilledArea(CArray<CDPoint>& out, const CArray<CDPoint>& outline, double r, double lineWidthMm, int mode) {
  r = UsableToolRadius(r);
  // One corner-arc point per 0.1 mm of radius; at least one so that tiny tools do not divide by 0.
  int n = RoundToInt(std::min(r / 10, kMaxCornerPoints));
  if (n < 1) n = 1;
  const double H = lineWidthMm * 100 / 2;
  if (!(r <= H)) return 0;
  double B = (mode & MODE_USE_TOOL_DIAMETER) ? r : H;
  switch (MachiningTypeOf(mode)) {
    case MT_CENTER:
    case MT_CAVITY:
    case MT_ENGRAVING:
    case MT_THRU_HOLE:
      break;
    default:
      return 0;
  }
  int A = (n * 90 - 90) / n;
  if (IsContourRight(mode)) {
    B = -B;
    A = -A;
  }
  const int s = A >= 0 ? 1 : -1;
  const double rr = B >= 0 ? r : -r;
  const size_t N = outline.size() < 1 ? 0 : outline.size() - 1;
  if (N < 1) return 0;

  const size_t total = 2 * (N + 1) + 4 * static_cast<size_t>(n);
  CArray<CDPoint> result;
  result.reserve(total + 10);
  const double f = N == 1 ? 1.0 : kCornerFactor;
  auto side = [&](const CArray<CDPoint>& pts) {
    AppendOffsetPass(result, pts, B, kCornerFactor);
    const CDPoint& E = pts[N];
    const double a = DirectionAngle(pts[N], pts[N - 1]);
    const double deg = a * 180 / std::numbers::pi;
    const CDPoint nr = RightNormal(a);
    const double off = (B - rr) * f;
    AppendArcPoints(result, E.x + off * nr.x, E.y + off * nr.y, r, r, deg - A, A - s, n);
    AppendArcPoints(result, E.x - off * nr.x, E.y - off * nr.y, r, r, deg + s, A - s, n);
  };
  side(outline);
  CArray<CDPoint> reversed(outline);
  ReversePoints(reversed);
  side(reversed);
  out = std::move(result);
  return static_cast<int>(out.size());
}

int OffsetClosedOutline(CArray<CDPoint>& out, const CArray<CDPoint>& outline, double d, double factor, bool fitTest) {
  if (outline.size() < 3) return 0;
  const size_t U = outline.size() - 1;
  CArray<CDPoint> result(U + 1);
  const double reach = std::fabs(d) * (1 + 1e-9) + 1e-9;
  CDPoint prev = outline[U - 1];
  for (size_t i = 0; i < U; ++i) {
    const CDPoint& cur = outline[i];
    const CDPoint& next = outline[i + 1];
    const double a = BisectorAngle(DirectionAngle(cur, prev), DirectionAngle(next, cur));
    const double half = AngleBetween(prev, cur, next) / 2;
    double dist = factor * d;
    if (half != 0) dist /= std::fabs(std::sin(half));
    result[i] = Moved(cur, RightNormal(a), dist);
    prev = cur;

    if (!fitTest) continue;
    const CDPoint& p = result[i];
    for (size_t j = 0; j < U; ++j) {
      if (j == i) continue;
      const CDPoint& q1 = outline[j];
      const CDPoint& q2 = outline[j + 1];
      // Every failing case below has a point of the segment closer than |d| to p, so a segment
      // whose box grown by |d| (and a hair against rounding) misses p cannot fail.
      if (p.x < std::min(q1.x, q2.x) - reach || p.x > std::max(q1.x, q2.x) + reach ||
          p.y < std::min(q1.y, q2.y) - reach || p.y > std::max(q1.y, q2.y) + reach)
        continue;
      bool fails = false;
      if (q2.x == q1.x) {
        // A vertical (or zero-length) segment is tested by its end points only.
        fails = PointDistance(p, q1) < d || PointDistance(p, q2) < d;
      } else {
        const double m = (q2.y - q1.y) / (q2.x - q1.x);
        const double c = (q1.y - p.y) - (q1.x - p.x) * m;
        if ((m * m + 1) * d * d - c * c > 0) {
          if (PointDistance(p, q1) < d || PointDistance(p, q2) < d) {
            fails = true;
          } else {
            // Foot of the perpendicular from p on the segment's line.
            const double dx = q2.x - q1.x, dy = q2.y - q1.y;
            const double u = ((p.x - q1.x) * dx + (p.y - q1.y) * dy) / (dx * dx + dy * dy);
            const double fx = q1.x + u * dx, fy = q1.y + u * dy;
            const bool betweenX = (fx > q1.x && fx < q2.x) || (fx > q2.x && fx < q1.x);
            const bool betweenY = (fy > q1.y && fy < q2.y) || (fy > q2.y && fy < q1.y);
            fails = betweenX || betweenY;
          }
        }
      }
      if (fails) {
        out.clear();
        return 16;
      }
    }
  }
  result[U] = result[0];
  out = std::move(result);
  return 0;
}

double EstimateMachiningTime(const MachiningTimeInputs& in) {
  double T = 0;
  // A tool without a row in the estimate table counts like no tool: the fixed 0.1.
  if (in.toolIndex > 0 && in.toolCount > 0 && in.toolIndex < in.toolCount && in.hasFeedRow && in.feedXY > 0 &&
      in.feedZ > 0) {
    double depth = in.depth;
    if (depth == 0) {
      if (in.thickness == 0) return 0;
      depth = in.thickness;
    }
    if (!(-in.thickness > in.faceLevel)) {
      int passes = in.passes;
      if (in.thickness != 0 && depth > in.thickness) {
        passes = RoundToInt(in.passCountFromTable * in.thickness / depth);
        depth = in.thickness;
      }
      if (in.usesToolTable) {
        // A pass depth of 0 (or a quotient that is no number) leaves one pass.
        const double q = depth / in.toolPassDepth;
        passes = std::isfinite(q) ? RoundToInt(q) : 1;
      }
      if (passes <= 0) passes = 1;
      const double L = in.pathLength ? in.pathLength() : 0.0;
      T = passes * (L / in.feedXY + depth / in.feedZ);
    }
  }
  return T * 1.15 + 0.1;
}
