// Double-precision points and rectangles in internal units (1/100 mm), y axis up, and the free
// functions on points, point arrays, ellipses, arcs and angles.
#pragma once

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
  virtual ~CDPoint() = default;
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
  virtual ~CDRect() = default;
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
