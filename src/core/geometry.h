// Double-precision points and rectangles in internal units (1/100 mm), y axis up, and the free
// functions on points, point arrays, ellipses, arcs and angles.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/compat.h"

// Integer point and rectangle of the framework (RECT keeps the y-up order: top is the larger y).
struct POINT {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const POINT&, const POINT&) = default;
};
struct RECT {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  friend bool operator==(const RECT&, const RECT&) = default;
};

class CDPoint {
 public:
  // Left unset on purpose: every user assigns x and y before reading them.
  CDPoint() {}
  CDPoint(double px, double py) : x(px), y(py) {}
  CDPoint(int px, int py) : x(px), y(py) {}
  CDPoint(const CDPoint&) = default;
  // Not virtual: nothing derives from a point, and arrays of them are the outline and tool-path
  // caches of every shape, so a point is its two coordinates and nothing more.
  CDPoint& operator=(const CDPoint&) = default;
  CDPoint& operator=(const POINT& p) {
    x = p.x;
    y = p.y;
    return *this;
  }
  bool operator==(const CDPoint& o) const { return x == o.x && y == o.y; }
  CDPoint operator+(const CDPoint& o) const { return CDPoint(x + o.x, y + o.y); }
  // Euclidean distance to o, in the points' unit.
  double Distance(const CDPoint& o) const;

  double x;
  double y;
};

class CDRect {
 public:
  CDRect() = default;
  // Normalised: left/right the smaller/larger x, top/bottom the larger/smaller y.
  CDRect(double x1, double y1, double x2, double y2) { Set(x1, y1, x2, y2); }
  CDRect(const CDPoint& a, const CDPoint& b) { Set(a, b); }
  // Taken edge for edge as left, top, right, bottom: NOT normalised.
  CDRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
  CDRect(const CDRect&) = default;
  ~CDRect() = default;
  CDRect& operator=(const CDRect&) = default;
  bool operator==(const CDRect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }

  void Set(double x1, double y1, double x2, double y2) {
    left = x1 < x2 ? x1 : x2;
    right = x1 < x2 ? x2 : x1;
    bottom = y1 < y2 ? y1 : y2;
    top = y1 < y2 ? y2 : y1;
  }
  void Set(const CDPoint& a, const CDPoint& b) { Set(a.x, a.y, b.x, b.y); }

  double Width() const { return right - left; }
  double Height() const { return top - bottom; }
  void Normalize() {
    if (right < left) {
      const double t = left;
      left = right;
      right = t;
    }
    if (top < bottom) {
      const double t = top;
      top = bottom;
      bottom = t;
    }
  }
  void Union(const CDRect& o) {
    if (o.left < left) left = o.left;
    if (o.right > right) right = o.right;
    if (o.top > top) top = o.top;
    if (o.bottom < bottom) bottom = o.bottom;
  }
  // TRUE when o lies inside, edges inclusive.
  BOOL ContainsRect(const CDRect& o) const {
    return o.left >= left && o.right <= right && o.top <= top && o.bottom >= bottom;
  }
  CDPoint TopLeft() const { return CDPoint(left, top); }
  CDPoint TopRight() const { return CDPoint(right, top); }
  CDPoint BottomLeft() const { return CDPoint(left, bottom); }
  CDPoint BottomRight() const { return CDPoint(right, bottom); }

  // Moves one grip (2-5 corners, 6-9 edges) to the point under the resize mode; see geometry.cpp.
  void ResizeByHandle(const CDPoint& point, int grip, int mode);

  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

// Integer forms, each coordinate rounded half away from zero (RoundToInt). The RECT keeps the
// y-up order edge for edge: its top is the larger y.
POINT CDPointToCPoint(const CDPoint& p);
RECT CDRectToCRect(const CDRect& r);

// Euclidean distance between a and b.
double PointDistance(const CDPoint& a, const CDPoint& b);

// Rotate counter-clockwise (y up) about a centre by an angle in degrees, in place.
void RotatePointAbout(CDPoint& point, const CDPoint& centre, double angle);
void RotatePoint(double& x, double& y, double cx, double cy, double angle);
// The same for every point; an angle of exactly 0 leaves the array untouched.
void RotatePoints(CArray<CDPoint>& points, const CDPoint& centre, double angle);

// Mirror in place across the vertical (X) or horizontal (Y) line through the centre.
void MirrorPointX(CDPoint& point, const CDPoint& centre);
void MirrorPointY(CDPoint& point, const CDPoint& centre);
void MirrorPointX(POINT& point, const POINT& centre);
void MirrorPointY(POINT& point, const POINT& centre);

// Reverses the order of the points.
void ReversePoints(CArray<CDPoint>& points);
// The bounds of the points; the all-zero rectangle for an empty array.
CDRect GetPointsBounds(const CArray<CDPoint>& points);
// Sum of the distances between consecutive points, plus last-to-first when closed; 0 for
// fewer than 2 points.
double GetPolylineLength(const CArray<CDPoint>& points, BOOL closed);

// Direction from `from` to p, radians in (-pi, pi].
double DirectionAngle(const CDPoint& p, const CDPoint& from);
// Direction of p3 minus direction of p1 seen from the vertex, radians in (-2 pi, 2 pi).
double AngleBetween(const CDPoint& p1, const CDPoint& vertex, const CDPoint& p3);
// sqrt((a^2 + b^2) / 2) of two half axes.
double EllipseMeanRadius(double a, double b);
// Brings an angle in degrees into [-180, 180] in place (180 and -180 stay). Angles come from
// files and typed text, so infinite and NaN angles become 0 and huge ones are reduced by
// fmod first: the function always returns quickly.
void NormalizeAngle(double& angle);
// TRUE when a and b are closer than one internal unit (0.01 mm).
BOOL IsNear(double a, double b);
// Snap step in degrees of a rotation by drag, from the pixel distance of two points: finer
// the farther apart (0.1, 1, 5, 15 or 30).
double AngleStepForDistance(int x1, int y1, int x2, int y2);
// x in the low and y in the high 16 bits, each modulo 2^16 (a window message's point).
uint32_t PackPointParam(int x, int y);

// Points of an ellipse or elliptic arc, computed in single precision: `count` points from the
// start angle over the sweep (degrees; negative runs clockwise), or the centre alone when both
// radii are 0. A sweep of 0 or a count below 2 gives 2 points. The points are written into out
// from index `at`, and out grows when it is too short (a pre-sized array is never reallocated);
// pointCount is increased by the number of points produced. Returns the bounds of the points,
// or the all-zero rectangle for the lone centre.
CDRect BuildEllipsePoints(float cx, float cy, float rx, float ry, float start, float sweep, int count,
                          CArray<CDPoint>* out = nullptr, int* pointCount = nullptr, size_t at = 0);
// Sends the same points to OpenGL as 2D vertices inside the primitive the caller has opened;
// returns their bounds.
CDRect EmitEllipseVertices(float cx, float cy, float rx, float ry, float start, float sweep, int count);
// The largest n BuildSlotOutline uses per half circle.
constexpr int kMaxSlotHalfPoints = 4096;
// Outline of a rounded slot of half width radius around start-end, counter-clockwise: n points
// on the half circle round end, then n round start. n <= 0 takes RoundToInt(radius / 8); any n
// below 2 is taken as 2 (one point has no angular step). out is set to the 2n points; returns
// 2n, or 0 with out untouched when radius is not positive.
int BuildSlotOutline(const CDPoint& start, const CDPoint& end, CArray<CDPoint>& out, double radius, int n);
