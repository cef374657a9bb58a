// A text laid out in real glyphs from DejaVu: closed contours, clockwise outside and the other
// way round holes, all inside the lines it was laid out in, and the same through the cache.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "core/units.h"
#include "fixtures/dejavu_fonts.h"
#include "platform/freetype_glyph_source.h"
#include "shapes/my_text.h"

namespace {

struct DejaVuText : testing::Test {
  DejaVuText() {
    LOGFONT lf;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "DejaVu Sans");
    lf.lfWeight = 400;
    text.SetLogFont(lf);
    text.SetRectXYXY(1000, 5000, 11000, 1000);
    text.SetTextHeight(5);
    text.SetLetterSpacing(100);
    text.SetLineSpacing(100);
    text.SetName("OB\r\ni");
  }
  fixtures::DejaVuConfig config;
  CFreeTypeGlyphSource engine{config.Get()};
  CmyText text;
};

TEST_F(DejaVuText, ContoursAreClosedClockwiseOutsideAndInsideTheirLines) {
  text.RebuildPointsWith(engine);
  CArray<CDPoint> outline;
  text.GetOutline(outline, TRUE, 0);
  ASSERT_GT(outline.size(), 50u);
  std::vector<std::vector<CDPoint>> contours;
  for (size_t i = 0; i < outline.size(); ++i) {
    if (text.IsGlyphBreak(static_cast<int>(i)) || i == 0) contours.emplace_back();
    contours.back().push_back(outline[i]);
  }
  // O: outside and hole; B: outside and two holes; i: stem and dot.
  ASSERT_EQ(contours.size(), 7u);
  int clockwise = 0, counter = 0;
  for (const auto& ring : contours) {
    EXPECT_EQ(ring.back(), ring.front());
    (fixtures::SignedArea2(ring) < 0 ? clockwise : counter)++;
  }
  EXPECT_EQ(clockwise, 4);
  EXPECT_EQ(counter, 3);
  // The first line hangs from the upper edge, the second one cell (5 mm) below; O and B are 338
  // and 295 units wide at this height.
  for (const CDPoint& p : outline) {
    EXPECT_GE(p.x, 1000);
    EXPECT_LE(p.x, 1000 + 338 + 295);
    EXPECT_LE(p.y, 5000);
    EXPECT_GE(p.y, 5000 - 2 * 500);
  }
}

TEST_F(DejaVuText, TheCacheLaysOutTheSamePoints) {
  text.RebuildPointsWith(engine);
  const CArray<CDPoint> direct = text.GetFractions();
  const CArray<BYTE> types = text.m_pointTypes;
  CGlyphCache cache(engine);
  for (int pass = 0; pass < 2; ++pass) {  // cold, then warm
    text.RebuildPointsWith(cache);
    EXPECT_EQ(text.GetFractions(), direct) << pass;
    EXPECT_EQ(text.m_pointTypes, types) << pass;
  }
}

}  // namespace
