// Where the printed panel goes: the printable part of the paper, the panel's size in printer
// pixels at its scale or fitted, the bitmap around it and its place, against sizes worked out by
// hand; the bitmap's limit and the print pass's scene flags.
#include "app/view/print_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/view/scene_flags.h"

namespace {

// Tables of hand-worked cases check the arithmetic between the print options and the bitmap that
// goes on paper. The two helpers build the options, at a scale or fitted, and each test runs its
// rows through one pure function and compares whole results. Panel sizes are in hundredths of a
// millimetre, so 2540 units make an inch, while paper, printable area and bitmap are in pixels.
// The tests share no state and can run in any order; a new rounding or limiting rule needs its
// rows worked out again.
PrintOptions Scaled(double sx, double sy) {
  PrintOptions o;
  o.scaleX = sx;
  o.scaleY = sy;
  return o;
}

PrintOptions Fitted() {
  PrintOptions o;
  o.fitToPage = TRUE;
  // The scale factors do not count when fitting.
  o.scaleX = 7;
  // If this factor were used, the 5000-unit height of the first fitted row would come out as 5000
  // * 0.1 * 600 / 2540 = 118 pixels instead of 2370.
  o.scaleY = 0.1;
  return o;
}

// Covers scaling, limiting to the area and centring in one table, because each step feeds the
// next.
TEST(PrintLayout, SizeBitmapAndPlaceOfThePanel) {
  struct Case {
    const char* what;
    CSize panel, area;
    int dpi;
    PrintOptions options;
    // A bitmap side is the next multiple of 8 strictly above the panel side, (2362 / 8 + 1) * 8 =
    // 2368 in integers. The place then centres the bitmap, not the panel, in the area: (10000 -
    // 2368) / 2 = 3816, and never below 0.
    int w, h, bw, bh, x0, y0;
    // Set when a scaled side had to be cut to the area; fitting stays inside it, so those rows
    // expect false.
    bool tooLarge;
  } cases[] = {
      // 10000 * 600 / 2540 = 2362.2, 5000 * 600 / 2540 = 1181.1.
      {"100 x 50 mm at true size, 600 dpi",
       {10000, 5000},
       {10000, 10000},
       600,
       Scaled(1, 1),
       2362,
       1181,
       2368,
       1184,
       3816,
       4408,
       false},
      // 15239 * 600 / 2540 = 3599.76 rounds up; 10160 * 600 / 2540 = 2400 exactly grows to 2408.
      {"the new design's panel on A4",
       {15239, 10160},
       {4940, 6980},
       600,
       Scaled(1, 1),
       3600,
       2400,
       3608,
       2408,
       666,
       2286,
       false},
      // 23600 * 254 / 2540 = 2360, a multiple of 8, still grows by 8.
      {"a width of 2360 pixels",
       {23600, 8000},
       {5000, 5000},
       254,
       Scaled(1, 1),
       2360,
       800,
       2368,
       808,
       1316,
       2096,
       false},
      {"its own factor per axis",
       {10000, 5000},
       {2000, 2000},
       254,
       Scaled(0.5, 2),
       500,
       1000,
       504,
       1008,
       748,
       496,
       false},
      // 20000 * 2 * 300 / 2540 = 4724 > 2460; the height 2362.2 fits. x0 = (2460 - 2464) / 2 = -2, raised to 0.
      {"too wide: the width is limited",
       {20000, 10000},
       {2460, 3487},
       300,
       Scaled(2, 2),
       2460,
       2362,
       2464,
       2368,
       0,
       559,
       true},
      // Each side limited on its own: the panel is then distorted.
      {"too high: only the height is limited",
       {10000, 10000},
       {2000, 600},
       254,
       Scaled(1, 1),
       1000,
       600,
       1008,
       608,
       496,
       0,
       true},
      {"a factor that overflows every integer",
       {10000, 5000},
       {3000, 2000},
       600,
       Scaled(1e300, 1e300),
       3000,
       2000,
       3008,
       2008,
       0,
       0,
       true},
      {"a factor whose product is beyond the doubles",
       {10000, 5000},
       {3000, 2000},
       600,
       Scaled(1e308, 1),
       3000,
       1181,
       3008,
       1184,
       0,
       408,
       true},
      // 4740 * 0.5 = 2370 < 6794: the width fills the area.
      {"fitted, width-limited", {10000, 5000}, {4740, 6794}, 600, Fitted(), 4740, 2370, 4744, 2376, 0, 2209, false},
      // 4740 * 2 >= 6794: the height fills it, the width is 6794 / 2 = 3397.
      {"fitted, height-limited", {5000, 10000}, {4740, 6794}, 600, Fitted(), 3397, 6794, 3400, 6800, 670, 0, false},
      // Aspect 10160 / 15239 = 0.666710 as a float; 1220 * it = 813.39.
      {"fitted at 150 dpi", {15239, 10160}, {1220, 1734}, 150, Fitted(), 1220, 813, 1224, 816, 0, 459, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PrintLayout l = ComputePrintLayout(c.panel, c.area, CSize{c.dpi, c.dpi}, c.options);
    // An assertion that fails here ends the whole test, so later rows do not run.
    ASSERT_TRUE(l.valid);
    EXPECT_EQ(l.w, c.w);
    EXPECT_EQ(l.h, c.h);
    EXPECT_EQ(l.bw, c.bw);
    EXPECT_EQ(l.bh, c.bh);
    EXPECT_EQ(l.x0, c.x0);
    EXPECT_EQ(l.y0, c.y0);
    EXPECT_EQ(l.tooLarge, c.tooLarge);
    // Panel units to pixels: the panel's width and height land on w and h.
    EXPECT_NEAR(l.sx * c.panel.cx, c.w, 1e-3 * c.w);
    // The tolerance is relative to leave room for the fraction lost in rounding, such as 1181.1
    // against 1181. In limited rows the factor must follow the cut side, not the requested scale.
    EXPECT_NEAR(l.sy * c.panel.cy, c.h, 1e-3 * c.h);
  }
}

// Each row spoils one input and leaves the rest usable, so a refusal can only come from that
// input. An infinite scale is refused here, whereas a finite one whose product overflows is
// limited to the area in the test above.
TEST(PrintLayout, NothingToPrintGivesNoLayout) {
  const double inf = std::numeric_limits<double>::infinity();
  // Every ordered comparison with this value is false, so a check written as "scale <= 0" alone
  // would let it through.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    CSize panel, area;
    int dpi;
    PrintOptions options;
  } cases[] = {
      {"scale 0", {10000, 5000}, {4000, 4000}, 600, Scaled(0, 1)},
      {"negative scale", {10000, 5000}, {4000, 4000}, 600, Scaled(1, -1)},
      {"infinite scale", {10000, 5000}, {4000, 4000}, 600, Scaled(inf, 1)},
      {"scale not a number", {10000, 5000}, {4000, 4000}, 600, Scaled(1, nan)},
      {"a scale so small that nothing is left", {10000, 5000}, {4000, 4000}, 600, Scaled(1e-9, 1)},
      {"no panel", {0, 5000}, {4000, 4000}, 600, Scaled(1, 1)},
      {"a negative panel from a file", {10000, -5000}, {4000, 4000}, 600, Fitted()},
      {"no printable area", {10000, 5000}, {0, 4000}, 600, Fitted()},
      {"no resolution", {10000, 5000}, {4000, 4000}, 0, Scaled(1, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PrintLayout l = ComputePrintLayout(c.panel, c.area, CSize{c.dpi, c.dpi}, c.options);
    EXPECT_FALSE(l.valid);
    // A refused layout must also carry an empty bitmap size, so that nothing is allocated from
    // leftovers.
    EXPECT_EQ(l.bw, 0);
    EXPECT_EQ(l.bh, 0);
  }
}

TEST(PrintLayout, PrintableAreaLeavesTheMarginsAndTwentyPixels) {
  struct Case {
    const char* what;
    CSize paper;
    int dpi;
    // Margins in millimetres, turned into pixels by mm * dpi / 25.4.
    double left, top, right, bottom;
    // Paper less both margins less 20 pixels, as in 2480 - 118 - 0 - 20 = 2342; a negative rest
    // becomes 0.
    CSize area;
    // The offset is the left and top margin alone: the 20 pixels shorten the area without moving
    // its origin.
    int x, y;
  } cases[] = {
      {"A4 at 150 dpi, no margins", {1240, 1754}, 150, 0, 0, 0, 0, {1220, 1734}, 0, 0},
      // 6.35 mm at 600 dpi is 150 pixels exactly.
      {"A4 at 600 dpi, quarter-inch margins", {4961, 7016}, 600, 6.35, 6.35, 6.35, 6.35, {4641, 6696}, 150, 150},
      // 10 mm at 300 dpi: 118.1 pixels; 5 mm: 59.06.
      {"margins of their own", {2480, 3508}, 300, 10, 5, 0, 10, {2342, 3311}, 118, 59},
      {"margins that use up the paper", {100, 100}, 100, 30, 0, 30, 0, {0, 80}, 118, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PrintablePage p = ComputePrintablePage(c.paper, CSize{c.dpi, c.dpi}, c.left, c.top, c.right, c.bottom);
    EXPECT_EQ(p.area, c.area);
    EXPECT_EQ(p.left, c.x);
    EXPECT_EQ(p.top, c.y);
  }
}

// One factor shrinks both sides, which keeps the picture's proportions, and the results are
// truncated: 100 * 0.8192 = 81.92 gives 81.
TEST(PrintLayout, BitmapStaysWithinTheSideAndMemoryLimits) {
  struct Case {
    const char* what;
    int bw, bh;
    int width, height;
  } cases[] = {
      {"a page at 600 dpi", 2368, 1184, 2368, 1184},
      {"A4 filled at 600 dpi", 4648, 6704, 4648, 6704},
      // 16384 / 20000 = 0.8192.
      {"wider than a context can be", 20000, 100, 16384, 81},
      // 64 million pixels: sqrt(36 / 64) = 0.75.
      {"more pixels than memory should hold", 8000, 8000, 6000, 6000},
      // sqrt(36 / 108) = 0.57735.
      {"A3 at 1200 dpi", 12000, 9000, 6928, 5196},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PrintRenderSize r = LimitPrintBitmap(c.bw, c.bh);
    EXPECT_EQ(r.width, c.width);
    EXPECT_EQ(r.height, c.height);
    EXPECT_LE(r.width, kMaxPrintBitmapSide);
    EXPECT_LE(r.height, kMaxPrintBitmapSide);
    // The product is taken in 64 bits so that it cannot overflow an int even if a side check above
    // has failed.
    EXPECT_LE(static_cast<long long>(r.width) * r.height, kMaxPrintBitmapPixels);
    // Truncation takes less than one pixel off the width, so width / bw lies within 1 / bw of the
    // factor: 6928 / 12000 = 0.57733 against 0.57735.
    EXPECT_NEAR(r.factor, static_cast<double>(c.width) / c.bw, 1.0 / c.bw);
  }
}

TEST(PrintLayout, SceneFlagsFollowTheOptions) {
  struct Case {
    BOOL grid, background;
    bool preview;
    int flags;
  } cases[] = {
      {FALSE, FALSE, false, SCENE_NO_SCROLL | SCENE_PRINT},
      {TRUE, FALSE, false, SCENE_NO_SCROLL | SCENE_PRINT | SCENE_GRID},
      {FALSE, TRUE, false, SCENE_NO_SCROLL | SCENE_PRINT | SCENE_PANEL},
      {TRUE, TRUE, true, SCENE_NO_SCROLL | SCENE_PRINT | SCENE_GRID | SCENE_PANEL | SCENE_PREVIEW},
  };
  for (const Case& c : cases) {
    PrintOptions o;
    o.printGrid = c.grid;
    o.background = c.background;
    o.mirror = TRUE;  // mirroring is the page's, not the scene's
    // The whole mask is compared, so an extra flag fails the row as surely as a lost one.
    EXPECT_EQ(PrintSceneFlags(o, c.preview), c.flags);
  }
}

}  // namespace
