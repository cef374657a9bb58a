// The cursors the view's window draws itself: the two diagonal size cursors point along their
// diagonals, with the hot spot at the arrow's centre; every other id has a toolkit cursor.
#include <gtest/gtest.h>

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

TEST(ViewCursorsTest, EveryOtherCursorIsTheToolkits) {
  for (int id : {int{CURSOR_ARROW}, int{IDC_SIZEWE}, int{IDC_SIZENS}, int{IDC_SIZEALL}, int{IDC_CURSOR_RECTANGLE},
                 int{IDC_CURSOR_HAND}, 12345}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(DrawnCursorImage(id).IsOk());
    EXPECT_TRUE(CursorForId(id).IsOk());
  }
}

}  // namespace
