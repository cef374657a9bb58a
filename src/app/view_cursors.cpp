#include "app/view_cursors.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "app/view/view_host.h"
#include "resources/cursor_size_nwse.xpm"

namespace {

constexpr int kSize = 32;

// A cursor drawn as black strokes with a white rim, so that it shows on dark and light panels.
// Each part of the drawing says whether it covers a pixel's centre.
class CursorDrawing {
 public:
  using Part = std::function<bool(double x, double y)>;

  CursorDrawing& Add(Part part) {
    m_parts.push_back(std::move(part));
    return *this;
  }
  // A straight stroke of the given width.
  CursorDrawing& Line(double x0, double y0, double x1, double y1, double width = 1.5) {
    return Add([=](double x, double y) {
      const double dx = x1 - x0, dy = y1 - y0;
      const double len2 = dx * dx + dy * dy;
      const double t = len2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0, 1.0) : 0.0;
      return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= width / 2;
    });
  }
  // A circle's stroke from angle `from` to `to` (degrees, counter-clockwise on screen from
  // the right).
  CursorDrawing& Arc(double cx, double cy, double r, double from = 0, double to = 360, double width = 1.5) {
    return Add([=](double x, double y) {
      if (std::abs(std::hypot(x - cx, y - cy) - r) > width / 2) return false;
      double a = std::atan2(cy - y, x - cx) * 180 / std::numbers::pi;
      if (a < from) a += 360;
      return a <= to;
    });
  }
  CursorDrawing& Box(double x0, double y0, double x1, double y1) {
    return Line(x0, y0, x1, y0).Line(x1, y0, x1, y1).Line(x1, y1, x0, y1).Line(x0, y1, x0, y0);
  }
  CursorDrawing& FilledBox(double x0, double y0, double x1, double y1) {
    return Add([=](double x, double y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; });
  }
  // A filled polygon (even-odd rule).
  CursorDrawing& Polygon(std::vector<std::pair<double, double>> points) {
    return Add([points](double x, double y) {
      bool inside = false;
      for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const auto [xi, yi] = points[i];
        const auto [xj, yj] = points[j];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
      }
      return inside;
    });
  }

  wxImage Image(int hotX, int hotY) const {
    bool ink[kSize][kSize] = {};
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        for (const Part& p : m_parts)
          if (p(x + 0.5, y + 0.5)) ink[y][x] = true;
    // The hot spot is always on the drawing.
    ink[hotY][hotX] = true;
    wxImage image(kSize, kSize);
    image.SetMaskColour(1, 2, 3);
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        bool rim = false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < kSize && ny < kSize && ink[ny][nx]) rim = true;
          }
        if (ink[y][x])
          image.SetRGB(x, y, 0, 0, 0);
        else if (rim)
          image.SetRGB(x, y, 255, 255, 255);
        else
          image.SetRGB(x, y, 1, 2, 3);
      }
    }
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, hotX);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, hotY);
    return image;
  }

 private:
  std::vector<Part> m_parts;
};

// The arrow of the pointer, its tip at (1, 1).
CursorDrawing Arrow() {
  CursorDrawing d;
  d.Polygon({{1, 1}, {1, 18}, {5.5, 14}, {8.5, 21}, {11, 20}, {8, 13}, {13.5, 13}});
  return d;
}

// A small sign in the lower right corner: plus for a copy.
CursorDrawing& PlusSign(CursorDrawing& d) {
  return d.Box(18, 18, 28, 28).Line(20.5, 23, 25.5, 23, 1.5).Line(23, 20.5, 23, 25.5, 1.5);
}

// The magnifier, its lens centred on the hot spot (11, 11).
CursorDrawing Magnifier() {
  CursorDrawing d;
  d.Arc(11, 11, 8, 0, 360, 2).Line(17, 17, 27, 27, 3.5);
  return d;
}

// A crosshair centred on the hot spot (10, 10), with room for a sign of the tool beside it.
CursorDrawing Crosshair() {
  CursorDrawing d;
  d.Line(10, 0.5, 10, 7, 1).Line(10, 13, 10, 19.5, 1).Line(0.5, 10, 7, 10, 1).Line(13, 10, 19.5, 10, 1);
  return d;
}

// The circular arrow of rotation around the hot spot (15, 15).
CursorDrawing RotationArrow() {
  CursorDrawing d;
  d.Arc(15, 15, 9, 60, 360, 2).Polygon({{24, 10}, {28.5, 17}, {19.5, 17}}).FilledBox(14, 14, 16, 16);
  return d;
}

// The images this program draws itself: the tools' cursors that GTK has no picture for.
wxImage ToolCursorImage(int id) {
  switch (id) {
    case IDC_CURSOR_COPY: {
      CursorDrawing d = Arrow();
      return PlusSign(d).Image(1, 1);
    }
    case IDC_CURSOR_HAND_CLOSED: {
      // A fist: the palm with the bent fingers on top.
      CursorDrawing d;
      d.FilledBox(8, 12, 24, 24).Polygon({{8, 24}, {24, 24}, {21, 29}, {11, 29}});
      for (double x : {8.0, 12.0, 16.0, 20.0}) d.FilledBox(x, 9, x + 3, 13);
      return d.Image(16, 16);
    }
    case IDC_CURSOR_ZOOM_IN:
      return Magnifier().Line(7, 11, 15, 11, 2).Line(11, 7, 11, 15, 2).Image(11, 11);
    case IDC_CURSOR_ZOOM_OUT:
      return Magnifier().Line(7, 11, 15, 11, 2).Image(11, 11);
    case IDC_CURSOR_ZOOM_WINDOW:
      return Crosshair().Box(16, 16, 29, 26).Line(22.5, 19, 22.5, 23, 1.5).Line(20.5, 21, 24.5, 21, 1.5).Image(10, 10);
    case IDC_CURSOR_QUICK_ZOOM:
      // Both ways: plus above, minus below.
      return Magnifier().Line(8, 8.5, 14, 8.5, 1.5).Line(11, 5.5, 11, 11.5, 1.5).Line(8, 14, 14, 14, 1.5).Image(11, 11);
    case IDC_CURSOR_ROTATE:
      return RotationArrow().Image(15, 15);
    case IDC_CURSOR_ROTATE_COPY: {
      CursorDrawing d = RotationArrow();
      return d.FilledBox(21, 21, 31, 31).Image(15, 15);
    }
    case IDC_CURSOR_PIN:
      return Crosshair().Line(20, 28, 27, 21, 1.5).Arc(26, 20, 3, 0, 360, 2).Image(10, 10);
    case IDC_CURSOR_LINE:
      return Crosshair().Line(16, 28, 28, 16, 1.5).Image(10, 10);
    case IDC_CURSOR_RECTANGLE:
      return Crosshair().Box(16, 18, 29, 27).Image(10, 10);
    case IDC_CURSOR_ELLIPSE:
      return Crosshair()
          .Add([](double x, double y) {
            const double u = (x - 22.5) / 6.5, v = (y - 23) / 4.5;
            const double r = std::sqrt(u * u + v * v);
            return std::abs(r - 1) * 4.5 <= 0.75;
          })
          .Image(10, 10);
    case IDC_CURSOR_SPLINE:
      return Crosshair().Arc(20, 23, 4, 0, 180).Arc(28, 23, 4, 180, 360).Image(10, 10);
    case IDC_CURSOR_POLYLINE:
      return Crosshair().Line(15, 28, 19, 18).Line(19, 18, 24, 26).Line(24, 26, 29, 17).Image(10, 10);
    case IDC_CURSOR_POLYLINE_VERTEX:
      return Crosshair()
          .Line(15, 28, 19, 18)
          .Line(19, 18, 24, 26)
          .Line(24, 26, 29, 17)
          .FilledBox(16.5, 15.5, 21.5, 20.5)
          .Image(10, 10);
    case IDC_CURSOR_ARC:
      return Crosshair().Arc(23, 27, 6, 0, 180).Image(10, 10);
    case IDC_CURSOR_ARC_END:
      return Crosshair().Arc(23, 27, 6, 0, 180).FilledBox(15, 25, 19, 29).Image(10, 10);
    case IDC_CURSOR_DIN_HOLE:
      return Crosshair().Arc(23, 23, 6).Line(23, 19, 23, 27, 1).Line(19, 23, 27, 23, 1).Image(10, 10);
    case IDC_CURSOR_DHOLE:
      return Crosshair().Line(19, 17, 19, 29).Arc(19, 23, 6, -90, 90).Image(10, 10);
    case IDC_CURSOR_LIBRARY:
      // Three stacked sheets.
      return Crosshair()
          .Box(15, 21, 24, 29)
          .Line(17, 19, 26, 19)
          .Line(26, 19, 26, 27)
          .Line(19, 17, 28, 17)
          .Line(28, 17, 28, 25)
          .Image(10, 10);
    default:
      return wxImage();
  }
}

}  // namespace

wxStockCursor StockCursorFor(int id) {
  switch (id) {
    case IDC_CURSOR_HAND:
      return wxCURSOR_HAND;
    case IDC_CURSOR_TEXT:
      return wxCURSOR_IBEAM;
    case IDC_CURSOR_GRIP_DRAG:
      return wxCURSOR_SIZING;
    case IDC_SIZEWE:
      return wxCURSOR_SIZEWE;
    case IDC_SIZENS:
      return wxCURSOR_SIZENS;
    // GTK shows its sizing cursor as the four-way arrow.
    case IDC_SIZEALL:
      return wxCURSOR_SIZING;
    default:
      return wxCURSOR_ARROW;
  }
}

wxImage DrawnCursorImage(int cursorId) {
  if (cursorId != IDC_SIZENWSE && cursorId != IDC_SIZENESW) return ToolCursorImage(cursorId);
  wxImage image(cursor_size_nwse_xpm);
  int hotX = 15;
  const int hotY = 15;
  if (cursorId == IDC_SIZENESW) {
    // Mirrored left to right, the arrow runs from top right to bottom left.
    image = image.Mirror(true);
    hotX = image.GetWidth() - 1 - hotX;
  }
  image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, hotX);
  image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, hotY);
  return image;
}

wxCursor CursorForId(int cursorId) {
  const wxImage drawn = DrawnCursorImage(cursorId);
  if (drawn.IsOk()) return wxCursor(drawn);
  return wxCursor(StockCursorFor(cursorId));
}
