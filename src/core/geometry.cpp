/*
 * Works out positions, angles, lengths and outlines on plain values, holding no state between
 * calls. Boxes have y running upwards, so top is the larger y and bottom the smaller. The
 * rotating, normalising and ellipse code takes degrees, while DirectionAngle and AngleBetween give
 * radians, which the slot outline uses directly. Ellipse points are built into an array first and
 * then, when they are to be drawn, sent through draw_out, which hands them to the active recorder
 * or to OpenGL.
 */
#include "core/geometry.h"

#include <GL/gl.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "core/draw_recorder.h"
#include "core/units.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr float kPiF = std::numbers::pi_v<float>;

// Up to this size the subtraction loop keeps its exact historical results (a few thousand
// steps at most); beyond it fmod does the bulk, as a - 360 == a for |a| >= 2^62.
constexpr double kAngleLoopLimit = 1e6;

bool IsFinite(const CDRect& r) {
  return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
}

int32_t ClampToInt32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// Grows (never shrinks) out so that it holds `needed` points.
void EnsureSize(CArray<CDPoint>& out, size_t needed) {
  // An array that is already larger keeps its old tail, so the valid points are told by the
  // caller's count, not by out.size().
  if (out.size() < needed) out.resize(needed, CDPoint(0.0, 0.0));
}

}  // namespace

double CDPoint::Distance(const CDPoint& o) const { return PointDistance(*this, o); }

// Grips 2 to 5 are the corners left-top, right-top, left-bottom and right-bottom; 6, 7, 8 and 9
// are the top, right, left and bottom sides. Mode 0 moves just the dragged edges, mode 1 keeps the
// width to height ratio, and mode 2 resizes about the centre. Other grips or modes leave the box
// alone.
void CDRect::ResizeByHandle(const CDPoint& point, int grip, int mode) {
  if (grip < 2 || grip > 9) return;
  // Taken before any edge moves: it supplies the original size for the ratios and is what the last
  // check restores.
  const CDRect old = *this;
  const bool corner = grip <= 5;

  // Clamp so that the dragged side cannot pass the opposite one; dx, dy the proposed size.
  double x = point.x, y = point.y, dx = 0, dy = 0;
  switch (grip) {
    case 2:
      x = std::min(x, right);
      y = std::max(y, bottom);
      dx = right - x;
      dy = y - bottom;
      break;
    case 3:
      x = std::max(x, left);
      y = std::max(y, bottom);
      dx = x - left;
      dy = y - bottom;
      break;
    case 4:
      x = std::min(x, right);
      y = std::min(y, top);
      dx = right - x;
      dy = top - y;
      break;
    case 5:
      x = std::max(x, left);
      y = std::min(y, top);
      dx = x - left;
      dy = top - y;
      break;
    case 6:
      y = std::max(y, bottom);
      dy = y - bottom;
      dx = right - left;
      break;
    case 7:
      x = std::max(x, left);
      dx = x - left;
      dy = top - bottom;
      break;
    case 8:
      x = std::min(x, right);
      dx = right - x;
      dy = top - bottom;
      break;
    case 9:
      y = std::min(y, top);
      dy = top - y;
      dx = right - left;
      break;
  }

  const double w = old.Width();
  const double h = old.Height();
  if (mode == 0) {
    switch (grip) {
      case 2:
        left = x;
        top = y;
        break;
      case 3:
        right = x;
        top = y;
        break;
      case 4:
        left = x;
        bottom = y;
        break;
      case 5:
        right = x;
        bottom = y;
        break;
      case 6:
        top = y;
        break;
      case 7:
        right = x;
        break;
      case 8:
        left = x;
        break;
      case 9:
        bottom = y;
        break;
    }
  } else if (mode == 1) {
    // A zero here means the point was clamped onto the opposite side, or the box has no extent
    // along the other axis. Returning keeps the box and avoids dividing by zero.
    if (dx == 0 || dy == 0) return;
    const double rNew = dx / dy;
    // A box of no height divides by 1, and one of no width takes ratio 1, so dragging its corner
    // makes a square and the divisions by rOld below stay defined.
    double rOld = w / (h == 0 ? 1.0 : h);
    if (rOld == 0) rOld = 1.0;
    // The larger of the two candidate sizes wins, so the result reaches at least as far as the
    // point. With a 200 by 100 box dragged to 210 by 150, the old ratio 2 exceeds 1.4, so the
    // height 150 stands and the width becomes 300.
    if (corner && rOld > rNew) {
      // The height follows the point, the width the old ratio.
      switch (grip) {
        case 2:
          left = right - rOld * (y - bottom);
          top = y;
          break;
        case 3:
          right = left + rOld * (y - bottom);
          top = y;
          break;
        case 4:
          left = right - rOld * (top - y);
          bottom = y;
          break;
        case 5:
          right = left + rOld * (top - y);
          bottom = y;
          break;
      }
    } else if (corner) {
      // The width follows the point, the height the old ratio.
      switch (grip) {
        case 2:
          top = bottom + (right - x) / rOld;
          left = x;
          break;
        case 3:
          top = bottom + (x - left) / rOld;
          right = x;
          break;
        case 4:
          bottom = top - (right - x) / rOld;
          left = x;
          break;
        case 5:
          bottom = top - (x - left) / rOld;
          right = x;
          break;
      }
    } else if (grip == 6 || grip == 9) {
      if (h == 0) return;
      // Half of the width change goes to each side, so the box stays centred across the drag. A
      // 200 by 100 box pulled to height 150 becomes 300 wide, with d = 50.
      const double d = (w * (dy / h) - w) / 2;
      left -= d;
      right += d;
      (grip == 6 ? top : bottom) = y;
    } else {
      if (w == 0) return;
      // The same with the axes exchanged: the height follows the width and is shared between top
      // and bottom.
      const double d = (h * (dx / w) - h) / 2;
      bottom -= d;
      top += d;
      (grip == 7 ? right : left) = x;
    }
  } else if (mode == 2) {
    if (dx == 0 || dy == 0) return;
    const double rNew = dx / dy;
    const double rOld = w / (h == 0 ? 1.0 : h);
    if (corner && rOld > rNew) {
      // d is the growth on each side, not the total. For a 200 by 100 box at the origin with its
      // right-top corner dragged to (205, 110), d = 2 * 110 - 200 = 20: it runs from -20 to 220
      // across and -10 to 110 up, still at ratio 2.
      const double d = rOld * dy - w;
      left -= d;
      right += d;
      if (grip == 2 || grip == 3) {
        // The opposite edge must move first, because it needs the old top; the same order holds in
        // the other corner cases below.
        bottom -= y - top;
        top = y;
      } else {
        top += bottom - y;
        bottom = y;
      }
    } else if (corner) {
      // A box of width 0 has no ratio to keep: dividing by it would make infinite edges.
      if (rOld == 0) return;
      const double d = dx / rOld - h;
      top += d;
      bottom -= d;
      if (grip == 2 || grip == 4) {
        right += left - x;
        left = x;
      } else {
        left -= x - right;
        right = x;
      }
    } else if (grip == 6 || grip == 9) {
      if (h == 0) return;
      // A side grip in this mode moves the opposite side by the same amount and leaves the other
      // axis as it was, so the ratio changes.
      const double d = grip == 6 ? y - top : bottom - y;
      top += d;
      bottom -= d;
    } else {
      if (w == 0) return;
      const double d = grip == 7 ? x - right : left - x;
      right += d;
      left -= d;
    }
  } else {
    return;
  }

  // An empty, inverted or non-finite result keeps the old box.
  if (!(right > left) || !(top > bottom) || !IsFinite(*this)) *this = old;
}

POINT CDPointToCPoint(const CDPoint& p) { return POINT{RoundToInt(p.x), RoundToInt(p.y)}; }

RECT CDRectToCRect(const CDRect& r) {
  return RECT{RoundToInt(r.left), RoundToInt(r.top), RoundToInt(r.right), RoundToInt(r.bottom)};
}

double PointDistance(const CDPoint& a, const CDPoint& b) {
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

// Turns anticlockwise for a positive angle with y upwards: (10, 0) about the origin by 90 gives
// (0, 10), up to rounding. Both offsets are taken before x is overwritten, since y needs the old
// x.
void RotatePoint(double& x, double& y, double cx, double cy, double angle) {
  const double rad = angle * kPi / 180.0;
  const double c = std::cos(rad);
  const double s = std::sin(rad);
  const double dx = x - cx;
  const double dy = y - cy;
  x = dx * c - dy * s + cx;
  y = dx * s + dy * c + cy;
}

void RotatePointAbout(CDPoint& point, const CDPoint& centre, double angle) {
  RotatePoint(point.x, point.y, centre.x, centre.y, angle);
}

void RotatePoints(CArray<CDPoint>& points, const CDPoint& centre, double angle) {
  // Skipping the arithmetic keeps the points exactly as they were; subtracting and adding the
  // centre could round them.
  if (angle == 0) return;
  for (CDPoint& p : points) RotatePoint(p.x, p.y, centre.x, centre.y, angle);
}

// X and Y name the coordinate that changes: this one reflects across the vertical line through the
// centre.
void MirrorPointX(CDPoint& point, const CDPoint& centre) { point.x = 2 * centre.x - point.x; }
void MirrorPointY(CDPoint& point, const CDPoint& centre) { point.y = 2 * centre.y - point.y; }

// Computed wide: 2 * centre - x of two ints can leave the int range.
void MirrorPointX(POINT& point, const POINT& centre) { point.x = ClampToInt32(2 * int64_t{centre.x} - point.x); }
void MirrorPointY(POINT& point, const POINT& centre) { point.y = ClampToInt32(2 * int64_t{centre.y} - point.y); }

void ReversePoints(CArray<CDPoint>& points) { std::reverse(points.begin(), points.end()); }

CDRect GetPointsBounds(const CArray<CDPoint>& points) {
  CDRect r;
  if (points.empty()) return r;
  // Starting from the first point rather than from zero keeps the origin out of the box. With no
  // points the default box is returned.
  r.left = r.right = points[0].x;
  r.top = r.bottom = points[0].y;
  for (const CDPoint& p : points) {
    r.left = std::min(r.left, p.x);
    r.right = std::max(r.right, p.x);
    r.bottom = std::min(r.bottom, p.y);
    r.top = std::max(r.top, p.y);
  }
  return r;
}

double GetPolylineLength(const CArray<CDPoint>& points, BOOL closed) {
  if (points.size() < 2) return 0.0;
  double length = 0.0;
  for (size_t i = 1; i < points.size(); ++i) length += PointDistance(points[i - 1], points[i]);
  // Two points marked closed count their one segment twice, there and back.
  if (closed) length += PointDistance(points.back(), points.front());
  return length;
}

double DirectionAngle(const CDPoint& p, const CDPoint& from) { return std::atan2(p.y - from.y, p.x - from.x); }

// The difference is not wrapped and can lie anywhere from -2 pi to 2 pi: directions of 170 and
// -170 degrees give the equivalent of -340, not 20.
double AngleBetween(const CDPoint& p1, const CDPoint& vertex, const CDPoint& p3) {
  return DirectionAngle(p3, vertex) - DirectionAngle(p1, vertex);
}

double EllipseMeanRadius(double a, double b) { return std::sqrt((a * a + b * b) / 2); }

// Brings degrees into -180 to 180 with both ends allowed: 540 becomes 180 but -540 becomes -180,
// so one direction can have two values.
void NormalizeAngle(double& angle) {
  // An angle without a direction turns into no rotation at all.
  if (!std::isfinite(angle)) {
    angle = 0.0;
    return;
  }
  // fmod is exact and keeps the sign, so the loop below ends on the same side it would have.
  if (std::fabs(angle) > kAngleLoopLimit) angle = std::fmod(angle, 360.0);
  if (angle > 0) {
    while (angle > 180) angle -= 360;
  } else {
    while (angle < -180) angle += 360;
  }
}

BOOL IsNear(double a, double b) { return std::fabs(a - b) < 1 ? TRUE : FALSE; }

// The step shrinks with distance to keep the movement at the far end small: 5 degrees at 26 units
// and 1 degree at 130 both move it about 2.3 units. Exactly 500 still gives 1 degree.
double AngleStepForDistance(int x1, int y1, int x2, int y2) {
  // In double: the difference of two ints can leave the int range.
  const double dx = static_cast<double>(x1) - x2;
  const double dy = static_cast<double>(y1) - y2;
  const double d = std::sqrt(dx * dx + dy * dy);
  if (d > 500) return 0.1;
  if (d >= 130) return 1.0;
  if (d >= 26) return 5.0;
  if (d >= 5) return 15.0;
  return 30.0;
}

// x fills the low 16 bits and y the high ones, and higher bits are dropped. Masking stops a
// negative x from spilling into y: (-1, 2) packs to 0x0002FFFF.
uint32_t PackPointParam(int x, int y) {
  return (static_cast<uint32_t>(x) & 0xFFFFu) | ((static_cast<uint32_t>(y) & 0xFFFFu) << 16);
}

// Writes from index at onwards; a null out still yields the count and bounds. Both ends of the
// sweep are included, so 5 points over 360 degrees from 0 fall at 0, 90, 180, 270 and 360, the
// last repeating the first up to rounding.
CDRect BuildEllipsePoints(float cx, float cy, float rx, float ry, float start, float sweep, int count,
                          CArray<CDPoint>* out, int* pointCount, size_t at) {
  if (rx == 0 && ry == 0) {
    if (out) {
      EnsureSize(*out, at + 1);
      (*out)[at] = CDPoint(static_cast<double>(cx), static_cast<double>(cy));
    }
    if (pointCount) ++*pointCount;
    // This single point comes with a default box, not one placed at the centre.
    return CDRect();
  }
  // One point has no angular step (k * sweep / 0): it is built as the two end points.
  if (sweep == 0 || count < 2) count = 2;
  if (out) EnsureSize(*out, at + static_cast<size_t>(count));
  // Added to, not set, so several arcs can share one counter; the caller must initialise it.
  if (pointCount) *pointCount += count;

  const float last = static_cast<float>(count - 1);
  CDRect bounds;
  for (int k = 0; k < count; ++k) {
    const float deg = start + static_cast<float>(k) * sweep / last;
    const float rad = deg * kPiF / 180.0f;
    const float px = std::cos(rad) * rx + cx;
    const float py = std::sin(rad) * ry + cy;
    const double x = px;
    const double y = py;
    if (out) (*out)[at + static_cast<size_t>(k)] = CDPoint(x, y);
    if (k == 0) {
      bounds.left = bounds.right = x;
      bounds.top = bounds.bottom = y;
      continue;
    }
    // The first point set both edges, so a later one can pass only one of them and else-if is
    // enough.
    if (x < bounds.left)
      bounds.left = x;
    else if (x > bounds.right)
      bounds.right = x;
    if (y > bounds.top)
      bounds.top = y;
    else if (y < bounds.bottom)
      bounds.bottom = y;
  }
  return bounds;
}

// Belongs between draw_out::Begin and draw_out::End, which the caller supplies.
CDRect EmitEllipseVertices(float cx, float cy, float rx, float ry, float start, float sweep, int count) {
  CArray<CDPoint> points;
  int produced = 0;
  const CDRect bounds = BuildEllipsePoints(cx, cy, rx, ry, start, sweep, count, &points, &produced);
  // Runs to produced, since the builder may make one point for zero radii or raise a small count
  // to 2.
  for (int i = 0; i < produced; ++i) {
    draw_out::Vertex(static_cast<float>(points[i].x), static_cast<float>(points[i].y));
  }
  return bounds;
}

// Returns the number of points, n for each rounded end, or 0 with out untouched when the radius is
// not positive. The first point is not repeated at the end, so the caller closes the outline.
// Without a given n, a radius of 80 gives 10 points an end, 20 in all.
int BuildSlotOutline(const CDPoint& start, const CDPoint& end, CArray<CDPoint>& out, double radius, int n) {
  if (!(radius > 0)) return 0;
  if (n <= 0) n = RoundToInt(radius / 8);
  // At least 2 points an end keeps the divisor n - 1 below from being zero.
  n = std::clamp(n, 2, kMaxSlotHalfPoints);

  out.resize(static_cast<size_t>(2 * n), CDPoint(0.0, 0.0));
  // When both ends coincide the direction comes out as 0 and the two halves form a full circle.
  const double d = DirectionAngle(end, start);
  const double step = kPi / (n - 1);
  for (int k = 0; k < n; ++k) {
    // Round the end from the right side of travel through the front to the left side ...
    const double a = d - kPi / 2 + k * step;
    out[k] = CDPoint(end.x + radius * std::cos(a), end.y + radius * std::sin(a));
    // ... then round the start from the left side through the back to the right side.
    const double b = d + kPi / 2 + k * step;
    // With n = 3, radius 10, start (0, 0) and end (100, 0), the first half gives (100, -10), (110,
    // 0), (100, 10) and this one (0, 10), (-10, 0), (0, -10). The straight sides are the joins
    // between the halves.
    out[n + k] = CDPoint(start.x + radius * std::cos(b), start.y + radius * std::sin(b));
  }
  return 2 * n;
}
