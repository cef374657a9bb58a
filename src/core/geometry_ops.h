// Stand-ins for the point helpers until the shared geometry helpers are merged.
#pragma once

#include <climits>
#include <cmath>
#include <numbers>
#include <utility>

#include "core/geometry.h"

namespace tpgeo {

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. The negated range test is also true for
// NaN, so NaN and values outside int yield INT_MIN instead of reaching an undefined cast.
inline int RoundToInt(double x) {
  if (!(x > INT_MIN - 0.5 && x < INT_MAX + 0.5)) return INT_MIN;
  if (x > 0) return static_cast<int>(x + 0.5);
  if (x < 0) return static_cast<int>(x - 0.5);
  return 0;
}
inline double DirectionAngle(const CDPoint& p, const CDPoint& from) {
  return std::atan2(p.y - from.y, p.x - from.x);
}
// The difference is not wrapped: directions of 170 and -170 degrees give -340 degrees, not 20, in
// radians.
inline double AngleBetween(const CDPoint& p1, const CDPoint& v, const CDPoint& p3) {
  return DirectionAngle(p3, v) - DirectionAngle(p1, v);
}
inline double PointDistance(const CDPoint& a, const CDPoint& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}
inline void ReversePoints(CArray<CDPoint>& a) {
  // j stays one past the right-hand partner, so an empty array ends the loop without size_t
  // wrapping below zero.
  for (size_t i = 0, j = a.size(); i + 1 < j; ++i, --j) std::swap(a[i], a[j - 1]);
}
inline double GetPolylineLength(const CArray<CDPoint>& a, bool closed) {
  if (a.size() < 2) return 0;
  double len = 0;
  for (size_t i = 1; i < a.size(); ++i) len += PointDistance(a[i - 1], a[i]);
  if (closed) len += PointDistance(a.back(), a.front());
  return len;
}
// out needs room for count points, and for 2 even when count is 0 or negative; pointCount is added
// to, so the caller initialises it.
inline CDRect BuildEllipsePoints(double cx, double cy, double rx, double ry, double start,
                                 double sweep, int count, CDPoint* out, int* pointCount) {
  const float fcx = static_cast<float>(cx), fcy = static_cast<float>(cy);
  const float frx = static_cast<float>(rx), fry = static_cast<float>(ry);
  const float fs = static_cast<float>(start), fw = static_cast<float>(sweep);
  if (frx == 0 && fry == 0) {
    if (out) out[0] = CDPoint(static_cast<double>(fcx), static_cast<double>(fcy));
    if (pointCount) *pointCount += 1;
    return CDRect();
  }
  if (fw == 0 || count <= 0) count = 2;
  CDRect r;
  for (int k = 0; k < count; ++k) {
    // Both ends are included: start 0, sweep 90, count 4 gives 0, 30, 60, 90. Taking k == 0 apart
    // avoids 0/0 when count is 1.
    float a = k == 0 ? fs : fs + static_cast<float>(k) * fw / static_cast<float>(count - 1);
    a = a * static_cast<float>(std::numbers::pi) / 180.0f;
    const float x = std::cos(a) * frx + fcx;
    const float y = std::sin(a) * fry + fcy;
    if (out) out[k] = CDPoint(static_cast<double>(x), static_cast<double>(y));
    if (k == 0) {
      r.left = r.right = x;
      r.top = r.bottom = y;
    } else {
      // The first point seeded all four edges, so no later point can pass two opposite ones and
      // else-if suffices.
      if (x < r.left) r.left = x; else if (x > r.right) r.right = x;
      if (y > r.top) r.top = y; else if (y < r.bottom) r.bottom = y;
    }
  }
  if (pointCount) *pointCount += count;
  return r;
}

}  // namespace tpgeo
using namespace tpgeo;
