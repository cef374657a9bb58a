// The framework's integer point and rectangle as the view uses them (client pixels with y down,
// or panel units with y up), the key-and-button flags of mouse messages and the message numbers
// that end a tool.
#pragma once

#include <cstdint>

#include "core/geometry.h"
#include "platform/compat.h"

using UINT = uint32_t;

// v limited to the int32 range; integer products and sums in the view are formed in 64 bits and
// brought back through this, so extreme points from a file never overflow.
constexpr int32_t SaturateInt(int64_t v) {
  return v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v));
}

// Key-and-button flags that come with a mouse message.
enum : UINT {
  MK_LBUTTON = 0x1,
  MK_RBUTTON = 0x2,
  MK_SHIFT = 0x4,
  MK_CONTROL = 0x8,
  MK_MBUTTON = 0x10,
};

// Mouse message numbers, used to name the message that ends a tool.
enum : UINT {
  WM_MOUSEMOVE = 0x200,
  WM_LBUTTONDOWN = 0x201,
  WM_LBUTTONUP = 0x202,
  WM_LBUTTONDBLCLK = 0x203,
  WM_RBUTTONDOWN = 0x204,
  WM_RBUTTONUP = 0x205,
  WM_RBUTTONDBLCLK = 0x206,
  WM_MBUTTONDOWN = 0x207,
};

// Virtual-key codes of the keys the view handles; the window maps its toolkit's key codes to
// these.
enum : UINT {
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_ESCAPE = 0x1B,
  VK_DELETE = 0x2E,
  VK_F2 = 0x71,
  VK_F3 = 0x72,
  VK_F4 = 0x73,
  VK_F5 = 0x74,
  VK_F9 = 0x78,
};

// Hit-test codes of OnSetCursor: 0 the program's own refresh to the arrow, 1 the client area.
enum : int {
  HTNOWHERE = 0,
  HTCLIENT = 1,
};

// Scroll-bar request codes (the horizontal bar's line and page left and right share the values of
// up and down).
enum ScrollCode : UINT {
  SB_LINEUP = 0,
  SB_LINELEFT = 0,
  SB_LINEDOWN = 1,
  SB_LINERIGHT = 1,
  SB_PAGEUP = 2,
  SB_PAGELEFT = 2,
  SB_PAGEDOWN = 3,
  SB_PAGERIGHT = 3,
  SB_THUMBPOSITION = 4,
  SB_THUMBTRACK = 5,
  SB_TOP = 6,
  SB_BOTTOM = 7,
  SB_ENDSCROLL = 8,
};

// What UpdateStatusText writes into the status bar.
enum StatusMode : int {
  STATUS_SHAPE_DRAG = 256,
  STATUS_SHAPE = 512,
  STATUS_LINE = 768,
  STATUS_RECT = 1024,
  STATUS_CIRCLE = 2048,
};

// The feedback shape that the mouse tools ask the next scene to draw once.
enum FeedbackKind : int {
  FEEDBACK_NONE = 0,
  FEEDBACK_RECT = 1,
  FEEDBACK_ELLIPSE = 2,
  FEEDBACK_LINE = 4,
  FEEDBACK_SEGMENTS = 8,      // from m_prevVertex through the mouse
  FEEDBACK_RUBBER_BAND = 16,  // drawn like a selection frame
};

// Integer point; x and y in the unit of whoever holds it.
class CPoint : public POINT {
 public:
  CPoint() = default;
  CPoint(int32_t px, int32_t py) {
    x = px;
    y = py;
  }
  CPoint(const POINT& p) : POINT(p) {}

  // Sums and differences saturate at the int range instead of wrapping.
  CPoint operator+(const CPoint& o) const {
    return CPoint(SaturateInt(int64_t{x} + o.x), SaturateInt(int64_t{y} + o.y));
  }
  CPoint operator-(const CPoint& o) const {
    return CPoint(SaturateInt(int64_t{x} - o.x), SaturateInt(int64_t{y} - o.y));
  }
  CPoint& operator+=(const CPoint& o) { return *this = *this + o; }
  CPoint& operator-=(const CPoint& o) { return *this = *this - o; }
  friend bool operator==(const CPoint& a, const CPoint& b) { return a.x == b.x && a.y == b.y; }
};

// Integer rectangle with the framework's device semantics: width = right - left and
// height = bottom - top, both signed; nothing is normalised unless asked.
class CRect : public RECT {
 public:
  CRect() = default;
  CRect(int32_t l, int32_t t, int32_t r, int32_t b) {
    left = l;
    top = t;
    right = r;
    bottom = b;
  }
  CRect(const CPoint& topLeft, const CPoint& bottomRight) : CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y) {}
  CRect(const RECT& r) : RECT(r) {}

  // right - left, signed (saturated at the int range).
  int32_t Width() const { return SaturateInt(int64_t{right} - left); }
  // bottom - top, signed (saturated at the int range).
  int32_t Height() const { return SaturateInt(int64_t{bottom} - top); }
  CPoint TopLeft() const { return CPoint(left, top); }
  CPoint BottomRight() const { return CPoint(right, bottom); }
  // Integer halves between the edges, computed without overflow.
  CPoint CenterPoint() const {
    return CPoint(static_cast<int32_t>((int64_t{left} + right) / 2), static_cast<int32_t>((int64_t{top} + bottom) / 2));
  }
  // Swaps edges so that left <= right and top <= bottom.
  void NormalizeRect() {
    if (left > right) {
      const int32_t t = left;
      left = right;
      right = t;
    }
    if (top > bottom) {
      const int32_t t = top;
      top = bottom;
      bottom = t;
    }
  }
  // TRUE when the width or the height is not positive.
  BOOL IsRectEmpty() const { return (Width() <= 0 || Height() <= 0) ? TRUE : FALSE; }
  // TRUE when all four edges are 0.
  BOOL IsRectNull() const { return (left == 0 && top == 0 && right == 0 && bottom == 0) ? TRUE : FALSE; }
  // TRUE when p lies inside; the right and bottom edges are outside.
  BOOL PtInRect(const CPoint& p) const {
    return (p.x >= left && p.x < right && p.y >= top && p.y < bottom) ? TRUE : FALSE;
  }
  void SetRectEmpty() { left = top = right = bottom = 0; }
  friend bool operator==(const CRect& a, const CRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  }
};
