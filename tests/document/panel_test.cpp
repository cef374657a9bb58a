#include "document/panel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "document/material_table.h"

namespace {

constexpr double kPointTol = 1e-5;  // mm; the points are single precision
constexpr double kDeg = std::numbers::pi / 180;

PanelProperties Panel(int cx, int cy, std::array<double, 8> radii) {
  PanelProperties p;
  p.m_panelSize = {cx, cy};
  for (int i = 0; i < 8; ++i) p.m_doubleParams[static_cast<size_t>(i)] = radii[static_cast<size_t>(i)];
  return p;
}

void ExpectPoint(const CArray<CDPoint>& pts, size_t i, double x, double y) {
  ASSERT_LT(i, pts.size());
  EXPECT_NEAR(pts[i].x, x, kPointTol) << "point " << i;
  EXPECT_NEAR(pts[i].y, y, kPointTol) << "point " << i;
}

TEST(PanelOutline, SquareCornersGiveTheFourCorners) {
  CArray<CDPoint> pts = {CDPoint(7.0, 7.0)};  // whatever was there is replaced
  const double length = Panel(10000, 5000, {}).BuildPanelOutline(pts);
  ASSERT_EQ(pts.size(), 4u);
  ExpectPoint(pts, 0, 0, 50);
  ExpectPoint(pts, 1, 100, 50);
  ExpectPoint(pts, 2, 100, 0);
  ExpectPoint(pts, 3, 0, 0);
  EXPECT_DOUBLE_EQ(length, 300);
}

TEST(PanelOutline, PanelSizeIsDividedAsDouble) {
  // The first new design's 152.39 x 101.60 mm panel keeps its odd hundredth.
  CArray<CDPoint> pts;
  const double length = Panel(15239, 10160, {}).BuildPanelOutline(pts);
  ASSERT_EQ(pts.size(), 4u);
  ExpectPoint(pts, 1, 152.39, 101.6);
  EXPECT_NEAR(length, 2 * 152.39 + 2 * 101.6, 1e-4);
}

TEST(PanelOutline, FiveMillimetreCornersOnA100By50Panel) {
  CArray<CDPoint> pts;
  const double length = Panel(10000, 5000, {5, 5, 5, 5, 5, 5, 5, 5}).BuildPanelOutline(pts);
  // RoundToInt(5 * pi / 2 / 0.5) = 16 points per corner, none dropped.
  ASSERT_EQ(pts.size(), 64u);
  // Each corner from one edge to the next, clockwise from the left edge.
  ExpectPoint(pts, 0, 0, 45);
  ExpectPoint(pts, 15, 5, 50);
  ExpectPoint(pts, 16, 95, 50);
  ExpectPoint(pts, 31, 100, 45);
  ExpectPoint(pts, 32, 100, 5);
  ExpectPoint(pts, 47, 95, 0);
  ExpectPoint(pts, 48, 5, 0);
  ExpectPoint(pts, 63, 0, 5);
  // Every point of corner c lies 6 degrees further along its arc than the one before.
  const double centres[4][2] = {{5, 45}, {95, 45}, {95, 5}, {5, 5}};
  const double starts[4] = {180, 90, 0, -90};
  for (int c = 0; c < 4; ++c) {
    for (int j = 0; j < 16; ++j) {
      const double a = (starts[c] - 6.0 * j) * kDeg;
      ExpectPoint(pts, static_cast<size_t>(16 * c + j), centres[c][0] + 5 * std::cos(a),
                  centres[c][1] + 5 * std::sin(a));
    }
  }
  // Straight edges 2 * 90 + 2 * 40, each arc 15 chords of 10 * sin(3 degrees).
  EXPECT_NEAR(length, 260 + 4 * 15 * 10 * std::sin(3 * kDeg), 1e-4);
}

TEST(PanelOutline, EdgesWithoutLengthDropTheRepeatedPoint) {
  struct Case {
    const char* name;
    int cx, cy;
    std::array<double, 8> radii;
    size_t points;
    double firstX, firstY, lastX, lastY;
    double length;
  };
  const double arc16 = 15 * 10 * std::sin(3 * kDeg);    // a 5 mm quarter in 16 points
  const double arc31 = 30 * 20 * std::sin(1.5 * kDeg);  // a 10 mm quarter in 31 points
  const std::vector<Case> cases = {
      // 10 mm high, Y1 = Y4 = 5: the left edge is gone; corners 2 and 3 are single points.
      {"left edge gone",
       10000,
       1000,
       {5, 5, 0, 0, 0, 0, 5, 5},
       16 + 1 + 1 + 15,
       0,
       5,
       5 + 5 * std::cos(-174 * kDeg),
       5 + 5 * std::sin(-174 * kDeg),
       95 + 10 + 95 + 2 * arc16},
      // All radii 5 on the same panel: the right edge is gone too.
      {"left and right edges gone",
       10000,
       1000,
       {5, 5, 5, 5, 5, 5, 5, 5},
       62,
       0,
       5,
       5 + 5 * std::cos(-174 * kDeg),
       5 + 5 * std::sin(-174 * kDeg),
       2 * 90 + 4 * arc16},
      // 20 mm wide with X1 = X2 = 10: the top edge is gone, so corner 2 starts on corner 1's end.
      {"top edge gone",
       2000,
       5000,
       {10, 10, 10, 10, 0, 0, 0, 0},
       31 + 31 - 1 + 1 + 1,
       0,
       40,
       0,
       0,
       40 + 20 + 40 + 2 * arc31},
      // 20 mm wide with X3 = X4 = 10: the bottom edge is gone.
      {"bottom edge gone",
       2000,
       5000,
       {0, 0, 0, 0, 10, 10, 10, 10},
       1 + 1 + 31 - 1 + 31,
       0,
       50,
       0,
       10,
       20 + 40 + 40 + 2 * arc31},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CArray<CDPoint> pts;
    const double length = Panel(c.cx, c.cy, c.radii).BuildPanelOutline(pts);
    ASSERT_EQ(pts.size(), c.points);
    ExpectPoint(pts, 0, c.firstX, c.firstY);
    ExpectPoint(pts, pts.size() - 1, c.lastX, c.lastY);
    // No point follows an equal one, the last included against the first.
    for (size_t i = 0; i < pts.size(); ++i) {
      const CDPoint& a = pts[i];
      const CDPoint& b = pts[(i + 1) % pts.size()];
      EXPECT_GT(std::hypot(a.x - b.x, a.y - b.y), 1e-4) << "points " << i << " and next";
    }
    EXPECT_NEAR(length, c.length, 1e-4);
  }
}

TEST(PanelOutline, SmallAndEllipticCorners) {
  // 0.1 mm radii still give 10 points a corner, 9 chords of 0.2 * sin(5 degrees) each.
  CArray<CDPoint> pts;
  double length = Panel(10000, 5000, {0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1}).BuildPanelOutline(pts);
  ASSERT_EQ(pts.size(), 40u);
  EXPECT_NEAR(length, 2 * 99.8 + 2 * 49.8 + 4 * 9 * 0.2 * std::sin(5 * kDeg), 1e-4);

  // Each corner with its own radii: corner 1 is 10 x 4 (sqrt(58) * pi rounds to 24 points),
  // corner 2 is 3 x 3 (RoundToInt(3 pi) = 9, raised to 10), corner 3 is 0 x 6 (RoundToInt(
  // sqrt(18) * pi) = 13), corner 4 is square.
  length = Panel(8000, 6000, {10, 4, 3, 3, 0, 6, 0, 0}).BuildPanelOutline(pts);
  ASSERT_EQ(pts.size(), 24u + 10u + 13u + 1u);
  ExpectPoint(pts, 0, 0, 56);
  ExpectPoint(pts, 23, 10, 60);
  ExpectPoint(pts, 24, 77, 60);
  ExpectPoint(pts, 33, 80, 57);
  // A zero x radius flattens corner 3 onto the right edge: from (80, 6) down to (80, 0).
  ExpectPoint(pts, 34, 80, 6);
  ExpectPoint(pts, 46, 80, 0);
  ExpectPoint(pts, 47, 0, 0);
  EXPECT_GT(length, 0);
}

TEST(PanelOutline, RadiiFromABadFileStayBounded) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    std::array<double, 8> radii;
  };
  const std::vector<Case> cases = {
      {"not a number", {nan, nan, nan, nan, nan, nan, nan, nan}},
      {"infinite", {inf, -inf, inf, inf, inf, inf, inf, inf}},
      {"beyond single precision", {1e300, 1e300, 1e40, 1e40, 1e300, 1, 1, 1e300}},
      {"a kilometre", {1e6, 1e6, 1e6, 1e6, 1e6, 1e6, 1e6, 1e6}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CArray<CDPoint> pts;
    const double length = Panel(10000, 5000, c.radii).BuildPanelOutline(pts);
    EXPECT_GE(pts.size(), 3u);
    EXPECT_LE(pts.size(), 4u * kMaxCornerPoints + 4u);
    EXPECT_TRUE(std::isfinite(length));
    for (const CDPoint& p : pts) {
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
  }
  // Unusable radii count as square corners.
  CArray<CDPoint> pts;
  EXPECT_DOUBLE_EQ(Panel(10000, 5000, {nan, inf, 1e300, 1e300, nan, nan, -inf, nan}).BuildPanelOutline(pts), 300);
  EXPECT_EQ(pts.size(), 4u);
}

TEST(PanelColor, MaterialAndColourIdsPickTheTableColour) {
  struct Case {
    int material, color;
    COLORREF expected;
  };
  const std::vector<Case> cases = {
      {1, 5, RGB(230, 230, 230)}, {1, 25, RGB(231, 209, 137)},
      {1, 30, RGB(50, 40, 255)},  {1, 35, RGB(225, 30, 55)},
      {1, 40, RGB(0, 128, 0)},    {1, 15, RGB(0, 0, 0)},
      {2, 5, RGB(210, 210, 210)}, {2, 25, 0xE4E4E4},   // raw aluminium has no gold
      {3, 5, 0xE4E4E4},                                // unknown material
      {0, 5, 0xE4E4E4},           {1, 0, 0xE4E4E4},    // unknown colour
      {251, 5, 0xE4E4E4},                              // the end rows never match
      {1, 250, 0xE4E4E4},         {257, 5, 0xE4E4E4},  // ids compare as ints, not cut to a byte
      {1, 261, 0xE4E4E4},         {-1, -1, 0xE4E4E4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.material << "/" << c.color);
    PanelProperties p;
    p.m_intParams[PanelProperties::kMaterialSlot] = c.material;
    p.m_intParams[PanelProperties::kColorSlot] = c.color;
    EXPECT_EQ(p.GetPanelColor(), c.expected);
  }
  EXPECT_EQ(RGB(230, 230, 230), 0xE6E6E6u);
  // A new design's material 1, colour 5.
  EXPECT_EQ(PanelProperties().GetPanelColor(), RGB(230, 230, 230));
}

TEST(PanelProperties, NewPanelDefaultsAndFrameTool) {
  PanelProperties p;
  EXPECT_EQ(p.GetThickness(), 0);
  EXPECT_EQ(p.m_intParams[0], 1);
  EXPECT_EQ(p.m_intParams[1], 5);
  EXPECT_EQ(p.m_intParams[3], 0);
  EXPECT_EQ(p.m_byteParams[0], 1);
  EXPECT_EQ(p.m_byteParams[1], 1);
  for (size_t i = 2; i < 100; ++i) EXPECT_EQ(p.m_byteParams[i], 0);
  for (double r : p.m_doubleParams) EXPECT_EQ(r, 0);
  p.m_intParams[3] = 4;
  EXPECT_EQ(p.GetFrameTool(), 4);
  p.m_doubleParams[5] = 2.5;  // Y3
  EXPECT_EQ(p.GetCornerRadiusY(3), 2.5);
  EXPECT_EQ(p.GetCornerRadiusX(3), 0);
}

TEST(MaterialTable, RowsColoursAndThicknesses) {
  struct ColorRow {
    int material;
    int id;
    const char* name;
    COLORREF color;
    std::vector<int> tenths;
  };
  const std::vector<ColorRow> rows = {
      {1, 5, "Natural", RGB(230, 230, 230), {15, 20, 25, 30, 40}},
      {1, 25, "Gold", RGB(231, 209, 137), {15, 20, 30}},
      {1, 30, "Blue", RGB(50, 40, 255), {15, 20, 30}},
      {1, 35, "Red", RGB(225, 30, 55), {15, 20, 30}},
      {1, 40, "Green", RGB(0, 128, 0), {15, 20, 30}},
      {1, 15, "Black", RGB(0, 0, 0), {15, 20, 25, 30, 40}},
      {2, 5, "Natural", RGB(210, 210, 210), {15, 20, 25, 30, 40}},
  };
  // Materials in dialog order, then the end row.
  EXPECT_EQ(g_materialTable[0].m_id, 1);
  EXPECT_STREQ(g_materialTable[0].m_name, "Aluminium anodized");
  EXPECT_EQ(g_materialTable[1].m_id, 2);
  EXPECT_STREQ(g_materialTable[1].m_name, "Aluminium raw");
  EXPECT_EQ(g_materialTable[2].m_id, kMaterialTableEnd);

  // Colour rows of each material in order, each list ended by its end row.
  size_t next = 0;
  for (int m = 0; m < 2; ++m) {
    const MaterialColorEntry* c = g_materialTable[m].m_colors;
    for (; c->m_id != kMaterialColorEnd; ++c, ++next) {
      ASSERT_LT(next, rows.size());
      const ColorRow& row = rows[next];
      SCOPED_TRACE(row.name);
      EXPECT_EQ(g_materialTable[m].m_id, row.material);
      EXPECT_EQ(c->m_id, row.id);
      EXPECT_STREQ(c->m_name, row.name);
      EXPECT_EQ(c->m_color, row.color);
      ASSERT_EQ(CountThicknesses(*c), static_cast<int>(row.tenths.size()));
      for (size_t t = 0; t < row.tenths.size(); ++t) EXPECT_EQ(c->m_thicknesses[t], row.tenths[t]);
    }
  }
  EXPECT_EQ(next, rows.size());

  ASSERT_NE(FindMaterial(2), nullptr);
  EXPECT_EQ(FindMaterialColor(*FindMaterial(2), 5)->m_color, RGB(210, 210, 210));
  EXPECT_EQ(FindMaterialColor(*FindMaterial(2), 15), nullptr);
  EXPECT_EQ(FindMaterial(kMaterialTableEnd), nullptr);
}

}  // namespace
