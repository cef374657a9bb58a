// The polyline's tool-centre paths per contour side and machining type, and its milled bands.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/machining.h"
#include "fixtures/builtin_tools_test.h"
#include "shapes/my_polyline.h"
#include "shapes/polyline_paths.h"

namespace {

// Checks the geometry a polyline hands to drawing and milling: the offset path of the tool centre,
// the choice of path by machining type, the milled bands and the bounding box. The expected points
// are worked out by hand from the constants below. The first tests call the free path builder
// directly; the later ones go through a CmyPolyline and use the builders' own output as the
// expected value, so they rest on the first ones holding. Where a call must not write, the output
// array is filled with a marker point at (7, 7) beforehand.
constexpr double kR = 30;                        // tool radius, 1/100 mm
// Straight points sit 0.1 percent beyond the radius, 30.03 instead of 30, and the 1e-9 tolerance
// used for them tells the two apart.
constexpr double kEnd = 1.001 * kR;              // ends and straight mitres
// Two offset lines meeting at a right angle cross on the diagonal, √2 times the offset from the
// corner: about 42.47.
constexpr double kMitre = 1.001 * kR * M_SQRT2;  // a right-angled mitre
// Works out to 30.03 again, the same distance as kEnd apart from rounding.
constexpr double kHalf = kMitre / M_SQRT2;       // its x and y parts

// Keeps the points in the given order and adds no closing point, so n points describe n - 1
// segments.
CArray<CDPoint> Chain(std::initializer_list<std::pair<double, double>> pts) {
  CArray<CDPoint> out;
  for (const auto& [x, y] : pts) out.emplace_back(x, y);
  return out;
}

// An arc expected at index `at` of a path: count points at radius kR about centre, from `from`
// to `to`.
struct Arc {
  size_t at;
  // Both ends count: a quarter circle in 5 degree steps has 18 steps and 19 points, a half circle
  // 36 steps and 37 points.
  int count;
  CDPoint centre, from, to;
};

// With the left side the path lies to the right of travel: along +x it starts at y = -30.03. A
// left turn then puts the corner on the outside and is rounded, while a right turn is mitred or,
// beside a segment of 40 against a mitre of 42.47, gets no corner point.
TEST(PolylineOffsetPath, CornersBySideAndTurn) {
  const CArray<CDPoint> leftTurn = Chain({{0, 0}, {1000, 0}, {1000, 1000}});
  const CArray<CDPoint> rightTurn = Chain({{0, 0}, {1000, 0}, {1000, -1000}});
  struct Case {
    const char* what;
    CArray<CDPoint> outline;
    int32_t side;
    // The points outside any arc, by index, and the arcs.
    std::vector<std::pair<size_t, CDPoint>> points;
    std::vector<Arc> arcs;
    // Whole path length: start point, corner points and end point, as in 1 + 19 + 1 = 21.
    size_t size;
  } cases[] = {
      {"Left side, left turn: the outer corner is a 19-point arc",
       leftTurn,
       MODE_DIR_LEFT,
       {{0, CDPoint(0.0, -kEnd)}, {20, CDPoint(1000 + kEnd, 1000.0)}},
       {{1, 19, CDPoint(1000.0, 0.0), CDPoint(1000.0, -kR), CDPoint(1000 + kR, 0.0)}},
       21},
      {"Left side, right turn: one mitre point inside",
       rightTurn,
       MODE_DIR_LEFT,
       {{0, CDPoint(0.0, -kEnd)}, {1, CDPoint(1000 - kHalf, -kHalf)}, {2, CDPoint(1000 - kEnd, -1000.0)}},
       {},
       3},
      {"Left side, right turn beside a segment shorter than the mitre: no corner point",
       Chain({{0, 0}, {1000, 0}, {1000, -40}}),
       MODE_DIR_LEFT,
       {{0, CDPoint(0.0, -kEnd)}, {1, CDPoint(1000 - kEnd, -40.0)}},
       {},
       2},
      {"straight through: one point at the end distance",
       Chain({{0, 0}, {500, 0}, {1000, 0}}),
       MODE_DIR_LEFT,
       {{0, CDPoint(0.0, -kEnd)}, {1, CDPoint(500.0, -kEnd)}, {2, CDPoint(1000.0, -kEnd)}},
       {},
       3},
      {"Right side: the path runs left of travel, the left turn is mitred",
       leftTurn,
       MODE_DIR_RIGHT,
       {{0, CDPoint(0.0, kEnd)}, {1, CDPoint(1000 - kHalf, kHalf)}, {2, CDPoint(1000 - kEnd, 1000.0)}},
       {},
       3},
      {"Right side, right turn: the outer corner is an arc on the left",
       rightTurn,
       MODE_DIR_RIGHT,
       {{0, CDPoint(0.0, kEnd)}, {20, CDPoint(1000 + kEnd, -1000.0)}},
       {{1, 19, CDPoint(1000.0, 0.0), CDPoint(1000.0, kR), CDPoint(1000 + kR, 0.0)}},
       21},
      {"no side: every corner mitred, never rounded",
       leftTurn,
       0,
       {{0, CDPoint(0.0, -kEnd)}, {1, CDPoint(1000 + kHalf, -kHalf)}, {2, CDPoint(1000 + kEnd, 1000.0)}},
       {},
       3},
      {"both sides: mitred like none",
       leftTurn,
       MODE_DIR_LEFT | MODE_DIR_RIGHT,
       {{1, CDPoint(1000 + kHalf, -kHalf)}},
       {},
       3},
      {"no side, the chain turns back on itself: no corner point",
       Chain({{0, 0}, {1000, 0}, {0, 0}}),
       0,
       {{0, CDPoint(0.0, -kEnd)}, {1, CDPoint(0.0, kEnd)}},
       {},
       2},
      {"Left side, the chain turns back: a half circle round the far end",
       Chain({{0, 0}, {1000, 0}, {0, 0}}),
       MODE_DIR_LEFT,
       {{0, CDPoint(0.0, -kEnd)}, {38, CDPoint(0.0, kEnd)}},
       {{1, 37, CDPoint(1000.0, 0.0), CDPoint(1000.0, -kR), CDPoint(1000.0, kR)}},
       39},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CArray<CDPoint> out;
    // The return value is the number of points written.
    EXPECT_EQ(BuildPolylineOffsetPath(out, c.outline, kR, int32_t{MT_OUTSIDE} | c.side), static_cast<int>(c.size));
    // Stops here on a wrong length, since the indexes below would otherwise run past the end.
    ASSERT_EQ(out.size(), c.size);
    for (const auto& [i, p] : c.points) {
      EXPECT_NEAR(out[i].x, p.x, 1e-9) << "point " << i;
      EXPECT_NEAR(out[i].y, p.y, 1e-9) << "point " << i;
    }
    // Arc points lie at the plain radius 30, not 30.03, so the path steps by 0.03 where an arc
    // meets a straight part.
    for (const Arc& a : c.arcs) {
      // Single precision, as the ellipse points are made.
      EXPECT_NEAR(out[a.at].x, a.from.x, 1e-3);
      EXPECT_NEAR(out[a.at].y, a.from.y, 1e-3);
      // For an arc at index 1 with 19 points this is index 19; index 20 is already the path's end
      // point.
      const CDPoint& last = out[a.at + a.count - 1];
      EXPECT_NEAR(last.x, a.to.x, 1e-3);
      EXPECT_NEAR(last.y, a.to.y, 1e-3);
      for (int k = 0; k < a.count; ++k) EXPECT_NEAR(PointDistance(out[a.at + k], a.centre), kR, 1e-3);
    }
  }
}

// Outlines of zero, one and two points return 0, and the output keeps what it held rather than
// being cleared.
TEST(PolylineOffsetPath, NeedsThreePointsAndLeavesTheArrayOtherwise) {
  const CArray<CDPoint> kept = Chain({{7, 7}});
  for (const CArray<CDPoint>& outline : {Chain({}), Chain({{0, 0}}), Chain({{0, 0}, {1000, 0}})}) {
    CArray<CDPoint> out = kept;
    EXPECT_EQ(BuildPolylineOffsetPath(out, outline, kR, int32_t{MT_OUTSIDE} | MODE_DIR_LEFT), 0);
    EXPECT_EQ(out, kept);
  }
}

class PolylinePaths : public fixtures::BuiltinToolsTest {};

TEST_F(PolylinePaths, ToolPathByMachiningType) {
  const CArray<CDPoint> outline = Chain({{0, 0}, {1000, 0}, {1000, 1000}});
  const CArray<CDPoint> kept = Chain({{7, 7}});
  CArray<CDPoint> offset;
  // Only the side is passed here, no machining type. The outside and inside cases match this path
  // only if a new CmyPolyline's mode gives the same result as the left side.
  BuildPolylineOffsetPath(offset, outline, kR, MODE_DIR_LEFT);
  struct Case {
    int32_t type;
    CArray<CDPoint> want;
  } cases[] = {
      {MT_CENTER, outline},
      {MT_CAVITY, outline},
      {MT_ENGRAVING, outline},
      {MT_THRU_HOLE, outline},
      {MT_OUTSIDE, offset},
      {MT_INSIDE, offset},
      {0, kept},
      {64, kept},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    CmyPolyline p;
    p.m_mode = WithMachiningType(p.m_mode, c.type);
    CArray<CDPoint> out = kept;
    // The result is 0 whether a path was written or not, so callers can't tell from it; for types
    // 0 and 64 the marker point stays.
    EXPECT_EQ(p.GetToolPath(out, kR, outline, 1.001, 0), 0);
    EXPECT_EQ(out, c.want);
  }
}

// Five outline points make four segments, and each band takes 40 points, hence 160. Bands follow
// one another in segment order without being merged at the corners.
TEST_F(PolylinePaths, MilledAreaIsOneBandPerSegmentWhateverTheType) {
  const CArray<CDPoint> outline = Chain({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {500, 300}});
  for (int32_t type : std::vector<int32_t>{MT_CENTER, MT_OUTSIDE, MT_CAVITY, MT_ENGRAVING, MT_THRU_HOLE, 0}) {
    SCOPED_TRACE(type);
    CmyPolyline p;
    p.m_mode = WithMachiningType(p.m_mode, type);
    p.m_lineWidth = 5;  // neither the line width ...
    CArray<CDPoint> area;
    EXPECT_EQ(p.GetMilledArea(area, kR, outline, 3.0), 0);  // ... nor the factor counts
    ASSERT_EQ(area.size(), 160u);
    // Segment s fills indexes s * 40 up to (s + 1) * 40, so the last one, s = 3, covers 120 to
    // 159. Writing s + 1 on the left avoids subtracting from an unsigned size.
    for (size_t s = 0; s + 1 < outline.size(); ++s) {
      CArray<CDPoint> band;
      BuildSlotOutline(outline[s], outline[s + 1], band, kR, 20);
      EXPECT_EQ(CArray<CDPoint>(area.begin() + s * 40, area.begin() + (s + 1) * 40), band) << "segment " << s;
    }
  }
  // The two empty results differ: an outline without a segment clears the array, while a zero
  // radius leaves the old content in place.
  CmyPolyline p;
  CArray<CDPoint> area = Chain({{7, 7}});
  p.GetMilledArea(area, kR, Chain({{0, 0}}), 1.0);
  EXPECT_TRUE(area.empty());
  area = Chain({{7, 7}});
  p.GetMilledArea(area, 0, outline, 1.0);  // no radius, no band: left as it was
  EXPECT_EQ(area, Chain({{7, 7}}));
}

// The shape's paths come from its world outline and its tool from the table.
TEST_F(PolylinePaths, BoundsOfTheToolPathGrowByTheToolRadius) {
  CmyPolyline p;
  p.SetRectPts(CDPoint(0.0, 0.0), CDPoint(1000.0, 0.0));
  p.AddPoint(CDPoint(1000.0, 1000.0), -1);
  // Converts millimetres to the 1/100 mm of the coordinates: 0.2 mm becomes 20.
  const double r = p.GetToolRadius() * 100;
  ASSERT_EQ(r, 20);  // tool 7, the 0.4 mm engraver
  const CDRect bare = p.GetBoundRect(2);
  EXPECT_EQ(bare, CDRect(0.0, 1000.0, 1000.0, 0.0));
  // The box grows by exactly r on each side, without the 1.001 factor: -20 to 1020 both ways. The
  // rectangle's second value is the larger y and its fourth the smaller.
  const CDRect grown = p.GetBoundRect(3);
  EXPECT_EQ(grown, CDRect(-r, 1000 + r, 1000 + r, -r));
}

}  // namespace
