// The polyline's tool paths and milled areas.
#include "shapes/polyline_paths.h"

#include <cmath>
#include <numbers>

#include "core/machining.h"
#include "core/units.h"
#include "shapes/my_polyline.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRadToDeg = 180.0 / kPi;
// Ends and mitres stand a little further out than the radius.
constexpr double kOffsetFactor = 1.001;

// p moved by d to the right of the direction a (radians).
CDPoint Offset(const CDPoint& p, double a, double d) { return CDPoint(p.x + d * std::sin(a), p.y - d * std::cos(a)); }

}  // namespace

int BuildPolylineOffsetPath(CArray<CDPoint>& out, const CArray<CDPoint>& outline, double radius, int32_t mode) {
  const size_t n = outline.size();
  if (n < 3) return 0;
  const double d = IsContourRight(mode) ? -radius : radius;
  CArray<CDPoint> path((n - 1) * 100 + 1, CDPoint(0.0, 0.0));
  size_t q = 0;
  path[q++] = Offset(outline[0], DirectionAngle(outline[1], outline[0]), kOffsetFactor * d);
  for (size_t i = 1; i + 1 < n; ++i) {
    const CDPoint& P = outline[i - 1];
    const CDPoint& V = outline[i];
    const CDPoint& N = outline[i + 1];
    const double a1 = DirectionAngle(V, P);
    double a2 = DirectionAngle(N, V);
    if (a2 - a1 < -kPi) {
      a2 += 2 * kPi;
    } else if (a2 - a1 > kPi) {
      a2 -= 2 * kPi;
    }
    const double turn = a2 - a1;
    const double L = std::fmin(PointDistance(P, V), PointDistance(V, N));
    const bool outer = (IsContourRight(mode) && turn < 0) || (IsContourLeft(mode) && turn > 0);
    if (outer) {
      const double start = (a1 - kPi / 2) * kRadToDeg;
      const double sweep = turn * kRadToDeg;
      int count = RoundToInt(std::fabs(sweep) / 5) + 1;
      if (count < 2) count = 2;
      BuildEllipsePoints(static_cast<float>(V.x), static_cast<float>(V.y), static_cast<float>(d), static_cast<float>(d),
                         static_cast<float>(start), static_cast<float>(sweep), count, &path, nullptr, q);
      q += static_cast<size_t>(count);
    } else {
      // A chain that turns back on itself has no mitre (its half angle has no sine).
      const double s = std::fabs(std::sin(AngleBetween(P, V, N) / 2));
      if (s == 0) continue;
      const double m = kOffsetFactor * d / s;
      if (std::fabs(m) < L) path[q++] = Offset(V, (a1 + a2) / 2, m);
    }
  }
  path[q++] = Offset(outline[n - 1], DirectionAngle(outline[n - 1], outline[n - 2]), kOffsetFactor * d);
  path.resize(q);
  out.swap(path);
  return static_cast<int>(out.size());
}

int CmyPolyline::GetToolPath(CArray<CDPoint>& out, double radius, const CArray<CDPoint>& outline, double, int) {
  switch (MachiningTypeOf(m_mode)) {
    case MT_CENTER:
    case MT_CAVITY:
    case MT_ENGRAVING:
    case MT_THRU_HOLE:
      out = outline;
      break;
    case MT_OUTSIDE:
    case MT_INSIDE:
      BuildPolylineOffsetPath(out, outline, radius, m_mode);
      break;
    default:
      break;
  }
  return 0;
}

bool CmyPolyline::AppendSegmentBands(CArray<CDPoint>& out, double radius, const CArray<CDPoint>& outline,
                                     bool skipGlyphBreaks) const {
  CArray<CDPoint> band;
  for (size_t i = 0; i + 1 < outline.size(); ++i) {
    // No band joins the end of one contour to the start of the next.
    if (skipGlyphBreaks && IsGlyphBreak(static_cast<int>(i + 1))) continue;
    if (BuildSlotOutline(outline[i], outline[i + 1], band, radius, kBandPoints / 2) == 0) return false;
    out.insert(out.end(), band.begin(), band.end());
  }
  return true;
}

int CmyPolyline::GetMilledArea(CArray<CDPoint>& out, double radius, const CArray<CDPoint>& outline, double) {
  // Fewer than two points have no segment, so no band (and no negative size to allocate).
  if (outline.size() < 2) {
    out.clear();
    return 0;
  }
  CArray<CDPoint> area;
  area.reserve((outline.size() - 1) * kBandPoints);
  if (AppendSegmentBands(area, radius, outline, false)) out.swap(area);
  return 0;
}
