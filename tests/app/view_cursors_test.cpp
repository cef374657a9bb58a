// The cursors the view's window shows: the two diagonal size cursors point along their
// diagonals, with the hot spot at the arrow's centre; every tool has a cursor of its own.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/view/view_host.h"
#include "app/view_cursors.h"

namespace {

TEST(ViewCursorsTest, TheDiagonalSizeCursorsPointAlongTheirDiagonals) {
  const struct {
    int id;
    const char* name;
    bool fallsToTheRight;  // from top left to bottom right
  } cases[] = {{IDC_SIZENWSE, "NWSE", true}, {IDC_SIZENESW, "NESW", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const wxImage image = DrawnCursorImage(c.id);
    ASSERT_TRUE(image.IsOk());
    const int w = image.GetWidth(), h = image.GetHeight();
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 32);
    const int hx = image.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_X);
    const int hy = image.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_Y);
    // The hot spot is on the arrow, at its middle.
    EXPECT_FALSE(image.IsTransparent(hx, hy));
    EXPECT_NEAR(hx, w / 2, 1);
    EXPECT_NEAR(hy, h / 2, 1);
    // The arrow heads sit in the two corners of its diagonal; the other two corners stay clear.
    const int d = 7;
    const bool tl = !image.IsTransparent(hx - d, hy - d), br = !image.IsTransparent(hx + d, hy + d);
    const bool tr = !image.IsTransparent(hx + d, hy - d), bl = !image.IsTransparent(hx - d, hy + d);
    EXPECT_EQ(tl, c.fallsToTheRight);
    EXPECT_EQ(br, c.fallsToTheRight);
    EXPECT_EQ(tr, !c.fallsToTheRight);
    EXPECT_EQ(bl, !c.fallsToTheRight);
    // Black on a white rim, visible on dark and light panels alike.
    EXPECT_EQ(image.GetRed(hx, hy), 0);
    EXPECT_EQ(image.GetRed(0, 0), image.GetMaskRed());
    bool white = false;
    for (int x = 0; x < w && !white; ++x)
      white = !image.IsTransparent(x, hy - d - 1) && image.GetRed(x, hy - d - 1) == 255;
    EXPECT_TRUE(white);
    EXPECT_TRUE(CursorForId(c.id).IsOk());
  }
}

TEST(ViewCursorsTest, TheSystemCursorsAndThoseGtkHasAreTheToolkits) {
  for (int id : {int{CURSOR_ARROW}, int{IDC_SIZEWE}, int{IDC_SIZENS}, int{IDC_SIZEALL}, int{IDC_CURSOR_SELECT},
                 int{IDC_CURSOR_HAND}, int{IDC_CURSOR_TEXT}, int{IDC_CURSOR_GRIP_DRAG}, 12345}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(DrawnCursorImage(id).IsOk());
    EXPECT_TRUE(CursorForId(id).IsOk());
  }
}

// Every tool and grip shows its own cursor: no two look alike, and each drawn one has its hot
// spot on the drawing, inside the image.
TEST(ViewCursorsTest, EveryToolHasACursorOfItsOwn) {
  const std::pair<int, const char*> cursors[] = {
      {IDC_CURSOR_SELECT, "selection"},
      {IDC_CURSOR_ZOOM_WINDOW, "zoom window"},
      {IDC_CURSOR_ZOOM_IN, "zoom in"},
      {IDC_CURSOR_ZOOM_OUT, "zoom out"},
      {IDC_CURSOR_QUICK_ZOOM, "quick zoom"},
      {IDC_CURSOR_HAND, "hand"},
      {IDC_CURSOR_HAND_CLOSED, "hand, dragging"},
      {IDC_CURSOR_GRIP_DRAG, "grip drag"},
      {IDC_CURSOR_COPY, "moved copy"},
      {IDC_CURSOR_ROTATE, "rotate"},
      {IDC_CURSOR_ROTATE_COPY, "rotated copy"},
      {IDC_CURSOR_LINE, "line"},
      {IDC_CURSOR_SPLINE, "spline"},
      {IDC_CURSOR_RECTANGLE, "rectangle"},
      {IDC_CURSOR_ELLIPSE, "ellipse"},
      {IDC_CURSOR_POLYLINE, "polyline"},
      {IDC_CURSOR_POLYLINE_VERTEX, "polyline vertex"},
      {IDC_CURSOR_ARC, "arc"},
      {IDC_CURSOR_ARC_END, "arc end"},
      {IDC_CURSOR_DIN_HOLE, "DIN hole"},
      {IDC_CURSOR_TEXT, "text"},
      {IDC_CURSOR_LIBRARY, "library object"},
      {IDC_CURSOR_DHOLE, "D-hole"},
      {IDC_CURSOR_PIN, "pin grip"},
  };
  // What the user sees: the drawn pixels with the hot spot, or the toolkit's cursor.
  auto look = [](int id) {
    const wxImage image = DrawnCursorImage(id);
    if (!image.IsOk()) return std::string("stock ") + std::to_string(StockCursorFor(id));
    std::string pixels(image.GetData(), image.GetData() + 3 * image.GetWidth() * image.GetHeight());
    return pixels + std::to_string(image.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_X)) + "," +
           std::to_string(image.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_Y));
  };
  std::map<std::string, const char*> seen;
  for (const auto& [id, name] : cursors) {
    SCOPED_TRACE(name);
    const auto [it, fresh] = seen.emplace(look(id), name);
    EXPECT_TRUE(fresh) << "looks like the " << it->second << " cursor";
    EXPECT_TRUE(CursorForId(id).IsOk());
    const wxImage image = DrawnCursorImage(id);
    if (!image.IsOk()) continue;
    const int hx = image.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_X);
    const int hy = image.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_Y);
    ASSERT_TRUE(hx >= 0 && hy >= 0 && hx < image.GetWidth() && hy < image.GetHeight());
    EXPECT_FALSE(image.IsTransparent(hx, hy));
  }
}

}  // namespace
