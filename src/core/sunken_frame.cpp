#include "core/sunken_frame.h"

#include "platform/compat.h"
#include "platform/painter.h"

namespace {

// A frame of one pixel: top and left edges in one colour, right and bottom (with the corner
// they share) in the other.
void Draw3dRect(CDC& dc, int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
  dc.FillSolidRect(x, y, cx - 1, 1, topLeft);
  dc.FillSolidRect(x, y, 1, cy - 1, topLeft);
  dc.FillSolidRect(x + cx - 1, y, 1, cy, bottomRight);
  dc.FillSolidRect(x, y + cy - 1, cx, 1, bottomRight);
}

}  // namespace

void PaintSunkenFrame(CDC& dc, int left, int top, int width, int height) {
  dc.FillSolidRect(left, top, width, height, RGB(255, 255, 255));
  struct Ring {
    COLORREF topLeft, bottomRight;
  };
  static constexpr Ring kRings[] = {
      {RGB(88, 88, 88), RGB(235, 235, 235)},
      {RGB(138, 138, 138), RGB(245, 245, 245)},
      {RGB(198, 198, 198), RGB(255, 255, 255)},
  };
  int x = left, y = top, cx = width, cy = height;
  for (const Ring& ring : kRings) {
    x -= 1;
    y -= 1;
    cx += 2;
    cy += 2;
    Draw3dRect(dc, x, y, cx, cy, ring.topLeft, ring.bottomRight);
  }
}
