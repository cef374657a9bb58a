// The glyph source: fonts matched and glyphs read from DejaVu through a private fontconfig
// configuration, the cache that serves every text of a run, and text paths built from glyphs.
#include "platform/glyph_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/dejavu_fonts.h"
#include "fixtures/fake_glyph_source.h"
#include "platform/freetype_glyph_source.h"

namespace {

LOGFONT Font(const char* face, int height, int weight = 400, bool italic = false, uint8_t pitch = 0) {
  LOGFONT lf;
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", face);
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfItalic = italic ? 1 : 0;
  lf.lfPitchAndFamily = pitch;
  return lf;
}

// The contours of a glyph split at each MOVETO.
std::vector<std::vector<GlyphPoint>> Contours(const GlyphShape& g) {
  std::vector<std::vector<GlyphPoint>> out;
  for (size_t i = 0; i < g.points.size(); ++i) {
    if (g.types[i] == PT_MOVETO) out.emplace_back();
    out.back().push_back(g.points[i]);
  }
  return out;
}

struct DejaVuGlyphs : testing::Test {
  fixtures::DejaVuConfig config;
  CFreeTypeGlyphSource engine{config.Get()};
};

TEST_F(DejaVuGlyphs, FontsMatchByFaceWeightSlantAndPitch) {
  struct Case {
    LOGFONT font;
    const char* file;
  } cases[] = {
      {Font("DejaVu Sans", 500), "DejaVuSans.ttf"},
      {Font("DejaVu Sans", 500, 0), "DejaVuSans.ttf"},
      {Font("DejaVu Sans", 500, 700), "DejaVuSans-Bold.ttf"},
      {Font("DejaVu Sans", 500, 400, true), "DejaVuSans-Oblique.ttf"},
      {Font("DejaVu Serif", 500, 700, true), "DejaVuSerif-BoldItalic.ttf"},
      {Font("DejaVu Sans Mono", 500, 400, false, 0x31), "DejaVuSansMono.ttf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font.lfFaceName);
    ASSERT_TRUE(engine.SelectFont(c.font));
    EXPECT_EQ(std::filesystem::path(engine.CurrentFile()).filename(), c.file);
    EXPECT_EQ(engine.CellHeight(), 500);
  }
  // A face that is not installed falls back to a scalable one; a height below 1 is no font.
  EXPECT_TRUE(engine.SelectFont(Font("No Such Face", 500)));
  EXPECT_EQ(std::filesystem::path(engine.CurrentFile()).parent_path(), fixtures::kDejaVuDir);
  EXPECT_FALSE(engine.SelectFont(Font("DejaVu Sans", 0)));
  EXPECT_FALSE(engine.SelectFont(Font("DejaVu Sans", -500)));
}

TEST_F(DejaVuGlyphs, GlyphsAreClosedContoursClockwiseOutsideInsideTheCell) {
  ASSERT_TRUE(engine.SelectFont(Font("DejaVu Sans", 500)));
  struct Case {
    uint8_t ch;
    size_t contours;
    int advance;  // ours, from the font's advance scaled to the cell: not the old layer's
  } cases[] = {{'A', 2, 294}, {'O', 2, 338}, {'B', 3, 295}, {'I', 1, 127}, {'i', 2, 119}, {' ', 0, 137}, {'\r', 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ch);
    GlyphShape g;
    ASSERT_TRUE(engine.LoadGlyph(c.ch, g));
    EXPECT_EQ(g.advance, c.advance);
    ASSERT_EQ(g.types.size(), g.points.size());
    const auto contours = Contours(g);
    ASSERT_EQ(contours.size(), c.contours);
    size_t at = 0;
    for (size_t k = 0; k < contours.size(); ++k) {
      const auto& ring = contours[k];
      ASSERT_GE(ring.size(), 4u);
      EXPECT_EQ(ring.back(), ring.front()) << "contour " << k << " ends on its start";
      EXPECT_EQ(g.types[at + ring.size() - 1], PT_LINETO | PT_CLOSEFIGURE);
      for (size_t i = 1; i + 1 < ring.size(); ++i) EXPECT_EQ(g.types[at + i], PT_LINETO);
      for (const GlyphPoint& p : ring) {
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, c.advance);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y, 500);
      }
      at += ring.size();
    }
    // Device y points down: mirrored into y up, the largest contour (the outer one) runs
    // clockwise and the holes inside it the other way; the dot of the i is a second outer one.
    std::vector<double> areas;
    for (auto ring : contours) {
      for (GlyphPoint& p : ring) p.y = -p.y;
      areas.push_back(fixtures::SignedArea2(ring));
    }
    if (areas.empty()) continue;
    const size_t outer = static_cast<size_t>(
        std::max_element(areas.begin(), areas.end(), [](double a, double b) { return std::fabs(a) < std::fabs(b); }) -
        areas.begin());
    EXPECT_LT(areas[outer], 0);
    for (size_t k = 0; k < areas.size(); ++k) {
      if (k == outer) continue;
      EXPECT_TRUE(c.ch == 'i' ? areas[k] < 0 : areas[k] > 0) << k;
    }
  }
}

TEST_F(DejaVuGlyphs, CurvesAreFlattenedWithinTheTolerance) {
  // The bowl of an O at 50 mm: every point lies on the glyph's smooth outline, so the chords turn
  // by small angles only, and no chord is longer than a curve of that size allows.
  ASSERT_TRUE(engine.SelectFont(Font("DejaVu Sans", 5000)));
  GlyphShape g;
  ASSERT_TRUE(engine.LoadGlyph('O', g));
  const auto outer = Contours(g)[0];
  ASSERT_GT(outer.size(), 40u);
  double longest = 0;
  for (size_t i = 1; i < outer.size(); ++i)
    longest = std::max(longest, std::hypot(outer[i].x - outer[i - 1].x, outer[i].y - outer[i - 1].y));
  // A chord of length c on a radius of about 1500 units leaves c^2 / (8 r) from the curve.
  EXPECT_LE(longest * longest / (8 * 1500.0), kTextFlattenTolerance + 0.5);
}

TEST(GlyphCache, AsksTheEngineOncePerFontAndGlyph) {
  fixtures::FakeGlyphSource engine;
  CGlyphCache cache(engine);
  const LOGFONT a = Font("A face", 500), b = Font("B face", 300);
  ASSERT_TRUE(cache.SelectFont(a));
  GlyphShape first, direct;
  ASSERT_TRUE(cache.LoadGlyph('X', first));
  ASSERT_TRUE(cache.SelectFont(b));
  ASSERT_TRUE(cache.LoadGlyph('X', first));
  ASSERT_TRUE(cache.SelectFont(a));
  ASSERT_TRUE(cache.LoadGlyph('X', first));
  EXPECT_EQ(cache.CellHeight(), 500);
  EXPECT_EQ(engine.loadCalls, 2);
  EXPECT_EQ(engine.selectCalls, 2);
  // The cached glyph is the engine's.
  engine.SelectFont(a);
  engine.LoadGlyph('X', direct);
  EXPECT_EQ(first.points, direct.points);
  EXPECT_EQ(first.types, direct.types);
  EXPECT_EQ(first.advance, direct.advance);

  // A font that cannot be made stays refused; an unreadable glyph stays unreadable.
  engine.fontFails = true;
  EXPECT_FALSE(cache.SelectFont(Font("C face", 500)));
  engine.fontFails = false;
  EXPECT_FALSE(cache.SelectFont(Font("C face", 500)));
  GlyphShape none;
  EXPECT_FALSE(cache.LoadGlyph('X', none));
  engine.unreadable.insert('Q');
  ASSERT_TRUE(cache.SelectFont(a));
  EXPECT_FALSE(cache.LoadGlyph('Q', none));
  EXPECT_EQ(none.advance, fixtures::FakeGlyphSource::kDefaultAdvance);
  const int calls = engine.loadCalls;
  EXPECT_FALSE(cache.LoadGlyph('Q', none));
  EXPECT_EQ(engine.loadCalls, calls);

  cache.Clear();
  ASSERT_TRUE(cache.SelectFont(a));
  ASSERT_TRUE(cache.LoadGlyph('X', first));
  EXPECT_EQ(engine.loadCalls, calls + 1);
}

TEST(TextPath, BackgroundBoxThenEachGlyphAtItsPen) {
  fixtures::FakeGlyphSource glyphs;
  glyphs.advances['B'] = 200;
  ASSERT_TRUE(glyphs.SelectFont(Font("Any", 500)));
  EXPECT_EQ(MeasureText(glyphs, "AB\r", 3), (GlyphPoint{500, 500}));

  std::vector<GlyphPoint> pts;
  std::vector<uint8_t> types;
  ASSERT_TRUE(GetTextPath(glyphs, "AB", 2, 1000, 2000, pts, types));
  ASSERT_EQ(pts.size(), 4u + 10u);
  EXPECT_EQ(std::vector<GlyphPoint>(pts.begin(), pts.begin() + 4),
            (std::vector<GlyphPoint>{{1000, 2000}, {1500, 2000}, {1500, 2500}, {1000, 2500}}));
  EXPECT_EQ(std::vector<uint8_t>(types.begin(), types.begin() + 4), (std::vector<uint8_t>{6, 2, 2, 3}));
  EXPECT_EQ(pts[4], (GlyphPoint{1010, 2010}));  // A's box at the pen
  EXPECT_EQ(pts[9], (GlyphPoint{1310, 2010}));  // B's one advance further

  glyphs.unreadable.insert('B');
  EXPECT_FALSE(GetTextPath(glyphs, "ABA", 3, 0, 0, pts, types));
  EXPECT_EQ(pts.size(), 4u + 5u);  // the box and A
  EXPECT_EQ(pts[1].x, 800);        // the box still spans every advance
}

}  // namespace
