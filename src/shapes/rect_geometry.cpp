#include "shapes/rect_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/toolpath.h"
#include "core/units.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180;

// Most rings a cavity may get; together with the one-unit floor of the tool radius this bounds
// the clearing of any box a file can describe.
constexpr int kMaxRings = 100000;

// RoundToInt of a point count, bounded by kMaxArcPoints (NaN counts as 0).
int BoundedCount(double v) {
  if (std::isnan(v) || v < 0) return 0;
  if (v >= kMaxArcPoints) return kMaxArcPoints;
  return RoundToInt(v);
}

// Appends an arc of n points (one point for a zero radius) and returns the index of its first.
size_t AppendArc(CArray<CDPoint>& out, double cx, double cy, double rx, double ry, double start, double sweep, int n) {
  return AppendArcPoints(out, cx, cy, rx, ry, start, sweep, n);
}

}  // namespace

void AppendRoundedBox(CArray<CDPoint>& out, const RoundedBoxShape& b) {
  const size_t base = out.size();
  AppendArc(out, b.xTR, b.yT, b.rx, b.ry, 90, b.slantB - 90, b.n);

  // Right side.
  if (b.hh <= b.ry) {
    out.pop_back();  // the next arc starts on the last point
    AppendArc(out, b.xBR, b.yB, b.rx, b.ry, b.slantB, -90 - b.slantB, b.n);
  } else {
    const size_t s = AppendArc(out, b.xBR, b.yB, b.rx, b.ry, b.slantB, -90 - b.slantB, b.n);
    if (s > base && s < out.size() && std::fabs(out[s - 1].y - out[s].y) < b.sy) {
      out[s - 1] = CDPoint((out[s - 1].x + out[s].x) / 2, (b.yT + b.yB) / 2);
      out.erase(out.begin() + static_cast<std::ptrdiff_t>(s));
    }
  }
  // Bottom side.
  if (b.hw <= b.rx) {
    out.pop_back();
    AppendArc(out, b.xBL, b.yB, b.rx, b.ry, -90, b.slantA - 90, b.n);
  } else {
    const size_t s = AppendArc(out, b.xBL, b.yB, b.rx, b.ry, -90, b.slantA - 90, b.n);
    if (s > base && s < out.size() && std::fabs(out[s - 1].x - out[s].x) < b.sx) {
      out[s - 1] = CDPoint((b.xBL + b.xBR) / 2, (out[s - 1].y + out[s].y) / 2);
      out.erase(out.begin() + static_cast<std::ptrdiff_t>(s));
    }
  }
  // Left side.
  if (b.hh <= b.ry) {
    out.pop_back();
    AppendArc(out, b.xTL, b.yT, b.rx, b.ry, 180 + b.slantA, -90 - b.slantA, b.n);
  } else {
    const size_t s = AppendArc(out, b.xTL, b.yT, b.rx, b.ry, 180 + b.slantA, -90 - b.slantA, b.n);
    if (s > base && s < out.size() && std::fabs(out[s - 1].y - out[s].y) < b.sy) {
      out[s - 1] = CDPoint((out[s - 1].x + out[s].x) / 2, (b.yT + b.yB) / 2);
      out.erase(out.begin() + static_cast<std::ptrdiff_t>(s));
    }
  }
  // Top side: close the outline, or merge a top side too short to keep.
  if (b.hw > b.rx) {
    if (std::fabs(out.back().x - out[base].x) >= b.sx) {
      out.push_back(out[base]);
    } else {
      const double mid = (b.xTL + b.xTR) / 2;
      out[base].x = mid;
      out.back().x = mid;
    }
  }
}

void BuildRectOutline(CArray<CDPoint>& out, const RectOutlineInput& in) {
  const double L = in.box.left, R = in.box.right, B = in.box.bottom, T = in.box.top;
  const double W = in.box.Width(), H = in.box.Height();
  double rx = in.radiusX, ry = in.radiusY;
  if (W < 2 * rx) rx = W / 2;
  if (H < 2 * ry) ry = H / 2;
  const double hw = W / 2, hh = H / 2;

  double slantA = 0, slantB = 0;
  double xTL = L + rx, xBL = L + rx, xTR = R - rx, xBR = R - rx;
  if (in.slantsApply && (in.slantA != 0 || in.slantB != 0)) {
    // One radius for all four corners, small enough for both sides: a radius above half the
    // height would put the top centres below the bottom ones and fold the outline.
    rx = std::min(rx, hh);
    ry = rx;
    slantA = in.slantA;
    slantB = in.slantB;
    const double a = slantA * kDeg, b = slantB * kDeg;
    const double cA = (std::cos(std::fabs(a)) + (1 + std::sin(std::fabs(a))) * std::tan(std::fabs(a)) - 1) * rx;
    const double cB = (std::cos(std::fabs(b)) + (1 + std::sin(std::fabs(b))) * std::tan(std::fabs(b)) - 1) * rx;
    const double ta = std::tan(a / 2 + 45 * kDeg), tb = std::tan(b / 2 + 45 * kDeg);
    xTL = L + rx * ta - cA - (a <= 0 ? H * std::tan(a) : 0);
    xBL = L + rx / ta - cA + (a > 0 ? H * std::tan(a) : 0);
    xTR = R - rx / tb + cB - (b > 0 ? H * std::tan(b) : 0);
    xBR = R - rx * tb + cB + (b <= 0 ? H * std::tan(b) : 0);
  }
  const double yT = T - ry, yB = B + ry;
  rx += in.inflate;
  ry += in.inflate;
  const double t = UsableToolRadius(in.toolRadius);

  out.clear();
  if ((t <= rx && t <= ry) || hw <= rx || hh <= ry || in.outsideBit) {
    // The outline shows the width the tool really cuts: radii below the tool radius grow to it.
    if (!in.outsideBit) {
      rx = std::max(rx, t);
      ry = std::max(ry, t);
    }
    int n = BoundedCount((rx + ry) * kPi / 4 / 100 / 0.5);
    if (rx != ry && (rx < 2 * t || ry < 2 * t)) {
      const double ratio = std::min(std::max(rx, ry) / std::min(rx, ry), 3.0);
      n = BoundedCount(n * ratio);
    }
    n = std::max(n, 10);
    out.reserve(4 * static_cast<size_t>(n) + 10);
    RoundedBoxShape corners;
    corners.xTL = xTL, corners.xBL = xBL, corners.xTR = xTR, corners.xBR = xBR;
    corners.yT = yT, corners.yB = yB;
    corners.rx = rx, corners.ry = ry;
    corners.slantA = slantA, corners.slantB = slantB;
    corners.hw = hw, corners.hh = hh;
    corners.sx = rx * kPi / 8 / n;
    corners.sy = ry * kPi / 8 / n;
    corners.n = n;
    AppendRoundedBox(out, corners);
    return;
  }

  // Relief corners: each arc of radius t starts where its circle crosses one side of the box and
  // ends where it crosses the next.
  const double m = std::min(rx, ry);
  const double c = (t - m) * (1 - std::sqrt(2.0) / 2);
  const double d = t - c;
  const double alpha = std::acos(d / t);
  const double exact = (2 * alpha + kPi / 2) * t / 0.5 / 100;
  int n = BoundedCount(std::floor(exact));
  n = std::max(n, 16);
  out.reserve(4 * static_cast<size_t>(n) + 10);
  const double ad = alpha / kDeg;
  const double sweep = -(2 * ad + 90);
  AppendArc(out, L + d, T - d, t, t, ad - 180, sweep, n);
  AppendArc(out, R - d, T - d, t, t, 90 + ad, sweep, n);
  AppendArc(out, R - d, B + d, t, t, ad, sweep, n);
  AppendArc(out, L + d, B + d, t, t, ad - 90, sweep, n);
  out.push_back(out.front());
}

RectContour BuildRectContour(CArray<CDPoint>& out, const RectPathInput& in, const CArray<CDPoint>& worldOutline,
                             int* status) {
  *status = 0;
  const int type = MachiningTypeOf(in.mode);
  const double r = in.r;
  double L = in.box.left, R = in.box.right, B = in.box.bottom, T = in.box.top;
  double d = 0;
  switch (type) {
    case MT_CENTER:
    case MT_ENGRAVING:
      out = worldOutline;
      if (!out.empty()) out.push_back(out.front());
      return RectContour::kWorldCoords;
    case MT_OUTSIDE:
      if (in.rx == 0 || in.ry == 0) {
        // Square outside path: quarter circles of radius r around the sharp corners.
        if (R < L || B > T) {
          *status = 16;
          return RectContour::kDone;
        }
        int k = BoundedCount((in.rx + in.ry) * kPi / 4 / 100 / 0.5);
        k = std::clamp(std::max(k, 10), 16, 64);
        CArray<CDPoint> path;
        path.reserve(4 * static_cast<size_t>(k) + 2);
        path.emplace_back(std::max((L + R) / 2, L), T + r);
        AppendArc(path, R, T, r, r, 90, -90, k);
        AppendArc(path, R, B, r, r, 0, -90, k);
        AppendArc(path, L, B, r, r, -90, -90, k);
        AppendArc(path, L, T, r, r, 180, -90, k);
        path.emplace_back(std::min((L + R) / 2, R), T + r);
        out = std::move(path);
        return RectContour::kBoxCoords;
      }
      d = -r;
      break;
    case MT_INSIDE:
    case MT_THRU_HOLE:
    case MT_CAVITY:
      d = r;
      break;
    default:
      return RectContour::kWorldCoords;  // nothing is built
  }

  // Inset by d.
  L += d, R -= d, B += d, T -= d;
  // A collapsed box has no path; checked before any corner rule, which would otherwise yield a
  // crossing polygon.
  if (R < L || B > T) {
    out.clear();
    *status = 16;
    return RectContour::kDone;
  }
  if (in.rx == d && (in.ry == in.rx || in.slantA != 0 || in.slantB != 0)) {
    // The tool radius equals the corner radius: the sharp inset polygon.
    const double dA = (T - B) * std::tan(in.slantA * kDeg);
    const double dB = (T - B) * std::tan(in.slantB * kDeg);
    CArray<CDPoint> path;
    path.reserve(5);
    if (dB <= 0) {
      path.emplace_back(R, T);
      path.emplace_back(R + dB, B);
    } else {
      path.emplace_back(R - dB, T);
      path.emplace_back(R, B);
    }
    if (dA <= 0) {
      path.emplace_back(L, B);
      path.emplace_back(L - dA, T);
    } else {
      path.emplace_back(L + dA, B);
      path.emplace_back(L, T);
    }
    path.push_back(path.front());
    out = std::move(path);
    return RectContour::kBoxCoords;
  }
  if (in.rx == 0 || in.ry == 0) {
    // Sharp corners: at each corner the tool centre moves diagonally towards the corner until its
    // edge touches it, and back.
    const double c = d * (1 - std::sqrt(2.0) / 2);
    CArray<CDPoint> path;
    path.reserve(13);
    path.emplace_back(L, T);
    path.emplace_back(R, T);
    if (c != 0) path.emplace_back(R + c, T + c), path.emplace_back(R, T);
    path.emplace_back(R, B);
    if (c != 0) path.emplace_back(R + c, B - c), path.emplace_back(R, B);
    path.emplace_back(L, B);
    if (c != 0) path.emplace_back(L - c, B - c), path.emplace_back(L, B);
    path.emplace_back(L, T);
    if (c != 0) path.emplace_back(L - c, T + c), path.emplace_back(L, T);
    out = std::move(path);
    return RectContour::kBoxCoords;
  }
  // Rounded corners: offset of the world outline; corners that are not circular need the fit test.
  if (worldOutline.size() < 3) return RectContour::kDone;
  *status = OffsetClosedOutline(out, worldOutline, d, in.factor, std::fabs(in.rx - in.ry) > 5);
  if (*status != 0) return RectContour::kDone;
  return RectContour::kWorldCoords;
}

bool RectPathReversed(int mode) {
  const int type = MachiningTypeOf(mode);
  if (IsContourRight(mode)) return type == MT_INSIDE || type == MT_THRU_HOLE;
  if (IsContourLeft(mode)) return type == MT_CENTER || type == MT_OUTSIDE;
  return false;
}

void BuildClearingRings(CArray<CDPoint>& out, const CDRect& box, double paramA, double paramB, double t,
                        const CDPoint& center) {
  t = UsableToolRadius(t);
  if (t == 0) return;
  // A tool below one internal unit would need rings without number; none is that thin.
  t = std::max(t, 1.0);
  double xL = box.left + 2 * t, xR = box.right - 2 * t;
  double yB = box.bottom + 2 * t, yT = box.top - 2 * t;
  double ax = std::max(paramA - 2 * t, 0.0), ay = std::max(paramB - 2 * t, 0.0);
  const double w = std::max(box.Width() - 4 * t, 3 * t);
  const double h = std::max(box.Height() - 4 * t, 3 * t);
  if (!std::isfinite(w) || !std::isfinite(h)) return;  // a box no file should hold
  if (w < 2 * ax) ax = w / 2;
  if (h < 2 * ay) ay = h / 2;
  xL += ax, xR -= ax, yT -= ay, yB += ay;
  const double s = t / 2;
  constexpr double kMerge = 20;

  CArray<CDPoint> rings;
  const double room = w <= h ? 2.0 * (11 * w / s) : 22 * h / s;
  rings.reserve(static_cast<size_t>(std::min(room, 1e6)) + 16);
  // Each ring is t narrower than the one before, so min(w, h) / t + 2 rings always suffice.
  const double ringLimit = std::min(std::min(w, h) / t + 2, static_cast<double>(kMaxRings));
  for (int ring = 0; ring < ringLimit; ++ring) {
    if (ax < 0) ax = 0, xL += s, xR -= s;
    if (ay < 0) ay = 0, yT -= s, yB += s;
    if (xR < xL) xL = xR = center.x, ax = std::max(ax - s, 0.0);
    if (yT < yB) yT = yB = center.y, ay = std::max(ay - s, 0.0);
    if (ax == 0 || ay == 0) {
      const size_t first = rings.size();
      rings.emplace_back(xR + ax, yT + ay);
      rings.emplace_back(xR + ax, yB - ay);
      rings.emplace_back(xL - ax, yB - ay);
      rings.emplace_back(xL - ax, yT + ay);
      rings.push_back(rings[first]);
    } else {
      RoundedBoxShape corners;
      corners.xTL = corners.xBL = xL;
      corners.xTR = corners.xBR = xR;
      corners.yT = yT, corners.yB = yB;
      corners.rx = ax, corners.ry = ay;
      corners.hw = w / 2, corners.hh = h / 2;
      corners.sx = corners.sy = kMerge;
      corners.n = 10;
      AppendRoundedBox(rings, corners);
    }
    xL += s, xR -= s, yT -= s, yB += s;
    if (2 * ax + (xR - xL) < t || 2 * ay + (yT - yB) < t) break;
    ax -= s, ay -= s;
  }
  out.insert(out.end(), rings.begin(), rings.end());
}

int BuildEngravingBand(CArray<CDPoint>& out, const CDRect& box, const CArray<CDPoint>& outline, double r, double factor,
                       int mode, bool reverse) {
  if (MachiningTypeOf(mode) != MT_ENGRAVING) return 0;
  if (box.right < box.left || box.bottom > box.top) return 16;
  if (outline.size() < 3) return 0;
  const double e = factor * UsableToolRadius(r);
  CArray<CDPoint> band;
  band.reserve(4 * (outline.size() - 1));
  for (size_t i = 0; i + 1 < outline.size(); ++i) {
    const CDPoint& p = outline[i];
    const CDPoint& q = outline[i + 1];
    const double a = DirectionAngle(q, p);
    const double nx = std::sin(a) * e, ny = -std::cos(a) * e;
    band.emplace_back(p.x + nx, p.y + ny);
    band.emplace_back(p.x - nx, p.y - ny);
    band.emplace_back(q.x + nx, q.y + ny);
    band.emplace_back(q.x - nx, q.y - ny);
  }
  if (reverse) ReversePoints(band);
  out = std::move(band);
  return 0;
}
