// Open-path tool paths, milled areas, the closed-outline offset and the machining-time formula.
#include "core/toolpath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>
#include "fixtures/point_lists.h"

namespace {

using fixtures::ExpectPoints;
using fixtures::Pts;

// A mode is one machining type or-ed with a side and, if wanted, the tool-diameter flag.
// Coordinates and radii are in units of 0.01 mm but groove widths in mm, so a 3 mm groove has a
// half width H of 150 and a 1 mm tool has r = 50.
constexpr int kCenter = 1, kOutside = 2, kInside = 4, kCavity = 8, kEngraving = 16, kThru = 32;
constexpr int kLeft = 0x200, kRight = 0x100, kToolDia = 0x10000;

const CArray<CDPoint> kLine = Pts({{0, 0}, {1000, 0}});

// D is the distance in 0.01 mm from the centre line to the outermost pass. The count is one centre
// pass plus a pair for each started 84 units: 84 needs one pair, so 3 passes, while 84.01 needs
// two, so 5.
TEST(GroovePassCount, StepsAtMost084mmApart) {
  const struct {
    double D;
    int passes;
  } cases[] = {{0, 1}, {50, 3}, {80, 3}, {84, 3}, {84.01, 5}, {100, 5}, {168, 5}, {168.01, 7}};
  for (const auto& c : cases) EXPECT_EQ(GroovePassCount(c.D), c.passes) << "D=" << c.D;
}

// Zero passes means there is no plan. 1e300 is finite, but its count would not fit in an int.
TEST(GroovePassCount, RejectsDistancesThatAreNoLength) {
  EXPECT_EQ(GroovePassCount(-1), 0);
  EXPECT_EQ(GroovePassCount(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(GroovePassCount(std::numeric_limits<double>::infinity()), 0);
  EXPECT_EQ(GroovePassCount(1e300), 0);
}

struct OpenPathCase {
  const char* what;
  double r;
  double widthMm;
  int mode;
  CArray<CDPoint> expected;
};

// A two-point line from (0,0) to (1000,0): right of travel is -y going forward, +y going back.
TEST(OpenToolPath, PassPlanPerMachiningType) {
  // D is H - r, so r = 50 gives 100 and five passes, r = 100 gives 50 and three, r = 150 gives 0
  // and one. Engraving and cavity space the pairs evenly, at 50 and 100 for r = 50, and finish
  // with an extra point at the end of the line. Centre uses the other formula, where i = 1 gives 3
  // * 100 / 5 = 60 and i = 2 gives 100, and adds no end point.
  const OpenPathCase cases[] = {
      {"engraving, 3 mm groove, 1 mm tool: 0, 50 back, 50, 100 back, 100, end", 50, 3, kEngraving | kLeft,
       Pts({{0, 0},
            {1000, 0},
            {1000, 50},
            {0, 50},
            {0, -50},
            {1000, -50},
            {1000, 100},
            {0, 100},
            {0, -100},
            {1000, -100},
            {1000, 0}})},
      {"cavity, 2 mm tool: 0, 50, 50, end", 100, 3, kCavity | kLeft,
       Pts({{0, 0}, {1000, 0}, {1000, 50}, {0, 50}, {0, -50}, {1000, -50}, {1000, 0}})},
      {"engraving, 3 mm tool fills the groove: one pass", 150, 3, kEngraving | kLeft,
       Pts({{0, 0}, {1000, 0}, {1000, 0}})},
      {"centre, offsets (2i+1)D/(2k+1)", 50, 3, kCenter | kLeft,
       Pts({{0, 0},
            {1000, 0},
            {1000, 60},
            {0, 60},
            {0, -60},
            {1000, -60},
            {1000, 100},
            {0, 100},
            {0, -100},
            {1000, -100}})},
      {"outside: one pass right of travel", 50, 3, kOutside | kLeft, Pts({{0, -50}, {1000, -50}})},
      {"outside with Right side: left of travel", 50, 3, kOutside | kRight, Pts({{0, 50}, {1000, 50}})},
      {"inside", 50, 3, kInside | kLeft, Pts({{0, 50}, {1000, 50}})},
      {"through cut: closed loop around the slot", 50, 3, kThru | kLeft,
       Pts({{0, 100}, {1000, 100}, {1000, -100}, {0, -100}, {0, 100}})},
      {"through cut with Right side: mirrored", 50, 3, kThru | kRight,
       Pts({{0, -100}, {1000, -100}, {1000, 100}, {0, 100}, {0, -100}})},
      {"through cut, tool radius exactly H: one pass, no closing point", 150, 3, kThru | kLeft,
       Pts({{0, 0}, {1000, 0}})},
      {"tool diameter flag: one pass even when the tool is wider", 200, 3, kEngraving | kLeft | kToolDia,
       Pts({{0, 0}, {1000, 0}, {1000, 0}})},
  };
  for (const auto& c : cases) {
    CArray<CDPoint> out;
    const int n = BuildOpenToolPath(out, kLine, c.r, c.widthMm, c.mode);
    EXPECT_EQ(n, static_cast<int>(c.expected.size())) << c.what;
    ExpectPoints(out, c.expected, 1e-9, c.what);
  }
}

TEST(OpenToolPath, NoPathLeavesTheArrayUntouched) {
  // Three points that occur in no outline here, so clearing, appending and overwriting would each
  // show.
  const CArray<CDPoint> sentinel = Pts({{1, 2}, {3, 4}, {5, 6}});
  const struct {
    const char* what;
    CArray<CDPoint> outline;
    double r;
    int mode;
  } cases[] = {
      {"tool wider than the groove", kLine, 151, kEngraving | kLeft},
      {"unknown machining type", kLine, 50, 0x40 | kLeft},
      {"type 0", kLine, 50, kLeft},
      {"one outline point", Pts({{0, 0}}), 50, kEngraving | kLeft},
      {"empty outline", {}, 50, kEngraving | kLeft},
  };
  // The radius 151 is one unit more than the half width of 150, the smallest whole step that
  // leaves no room for the tool.
  for (const auto& c : cases) {
    CArray<CDPoint> out = sentinel;
    EXPECT_EQ(BuildOpenToolPath(out, c.outline, c.r, 3, c.mode), 0) << c.what;
    ExpectPoints(out, sentinel, 0, c.what);
  }
}

TEST(OpenToolPath, BadToolRadiusCountsAsNoTool) {
  // A radius that is no number must neither reach the pass-count conversion nor offset anything.
  for (double r : {-50.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    CArray<CDPoint> out;
    const int n = BuildOpenToolPath(out, kLine, r, 3, kOutside | kLeft);
    EXPECT_EQ(n, 2) << r;
    ExpectPoints(out, kLine, 0, "outside pass of a tool without radius lies on the line");
  }
  CArray<CDPoint> out;
  // A bad groove width, unlike a bad radius, yields no path at all.
  EXPECT_EQ(BuildOpenToolPath(out, kLine, 50, std::numeric_limits<double>::quiet_NaN(), kEngraving | kLeft), 0);
  EXPECT_EQ(BuildOpenToolPath(out, kLine, 50, 1e300, kEngraving | kLeft), 0);
}

TEST(OpenToolPath, CornersUseTheFactorAndTheBisector) {
  // Three points: the ends move by 1.001 d, the right-angle corner by 1.001 d / sin 45 degrees.
  CArray<CDPoint> out;
  // Here 1.001 * 50 = 50.05. The corner moves 50.05 / sin 45 = 70.78 along the bisector, which is
  // 50.05 on each axis. Two-point lines are offset by exactly d, which is why the pass plans above
  // show plain 50s.
  const int n = BuildOpenToolPath(out, Pts({{0, 0}, {1000, 0}, {1000, 1000}}), 50, 3, kOutside | kLeft);
  EXPECT_EQ(n, 3);
  ExpectPoints(out, Pts({{0, -50.05}, {1050.05, -50.05}, {1050.05, 1000}}), 1e-9, "corner");
}

// Signed distance of q from the line through a and b, positive to the right of travel.
double RightOf(const CDPoint& a, const CDPoint& b, const CDPoint& q) {
  const double len = std::hypot(b.x - a.x, b.y - a.y);
  // The cross product divided by the length of the segment. From (0,0) to (1000,0), the point
  // (0,-50) gives 50 * 1000 / 1000 = +50. The points a and b must differ, or the length is zero.
  return ((q.x - a.x) * (b.y - a.y) - (q.y - a.y) * (b.x - a.x)) / len;
}

// Every turn between two of the eight compass directions (all but doubling back): the vertex
// of an offset pass lies at the offset from both segments, on the same side of both. The
// 90-degree turns out of a vertical segment and the 135-degree turns are where averaging the
// two directions across the wrap at +-180 degrees would put the vertex on the wrong side.
TEST(OpenToolPath, CornerOffsetKeepsItsSideAtEveryTurn) {
  const int dirs[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
  const double d = 50;
  for (int in = 0; in < 8; ++in) {
    for (int outDir = 0; outDir < 8; ++outDir) {
      // Index in + 4 is the opposite direction. Doubling back leaves no bisector to offset along
      // and has its own test, VertexThatDoublesBackStaysPut.
      if (outDir == (in + 4) % 8) continue;
      // Placing q0 against the incoming direction makes the path arrive at the origin heading
      // along dirs[in] and leave along dirs[outDir].
      const CDPoint q0(-1000.0 * dirs[in][0], -1000.0 * dirs[in][1]);
      const CDPoint q1(0, 0);
      const CDPoint q2(1000.0 * dirs[outDir][0], 1000.0 * dirs[outDir][1]);
      const std::string what = "in " + std::to_string(in * 45) + " out " + std::to_string(outDir * 45) + " degrees";

      CArray<CDPoint> open;
      // A positive d means right of travel, the same sign that RightOf uses.
      AppendOffsetPass(open, CArray<CDPoint>{q0, q1, q2}, d, 1.001);
      ASSERT_EQ(open.size(), 3u) << what;
      // Checking against one segment would not do: a vertex on the wrong side of the other segment
      // can still be at the right distance from this one.
      EXPECT_NEAR(RightOf(q0, q1, open[1]), 1.001 * d, 1e-6) << what << ", open";
      EXPECT_NEAR(RightOf(q1, q2, open[1]), 1.001 * d, 1e-6) << what << ", open";

      // The same vertex in a closed outline (a triangle, or a straight run when in == out).
      CArray<CDPoint> closed;
      // The result is 0 although points are written, so it must not be read as a point count the
      // way BuildOpenToolPath's is.
      ASSERT_EQ(OffsetClosedOutline(closed, CArray<CDPoint>{q0, q1, q2, q0}, d, 1.001, false), 0);
      EXPECT_NEAR(RightOf(q0, q1, closed[1]), 1.001 * d, 1e-6) << what << ", closed";
      EXPECT_NEAR(RightOf(q1, q2, closed[1]), 1.001 * d, 1e-6) << what << ", closed";
    }
  }
}

// East then north, a left turn: the reversed pass runs south then west. Both passes of a groove
// must keep to their own side, the band's two sides on opposite sides of the corner.
TEST(OpenToolPath, LeftTurnGrooveKeepsBothSidesApart) {
  const CArray<CDPoint> ell = Pts({{0, 0}, {1000, 0}, {1000, 1000}});
  const double c = 1.001 * 50;  // 3 mm groove, 2 mm tool: passes at 0 and +-50
  CArray<CDPoint> path;
  // With r = 100, D is 50, which makes three passes of three points and the closing end point.
  ASSERT_EQ(BuildOpenToolPath(path, ell, 100, 3, kEngraving | kLeft), 3 * 3 + 1);
  ExpectPoints(path,
               Pts({{0, 0},
                    {1000, 0},
                    {1000, 1000},  // centre line
                    {1000 - c, 1000},
                    {1000 - c, c},
                    {0, c},  // back, inside
                    {0, -c},
                    {1000 + c, -c},
                    {1000 + c, 1000},  // forward, outside
                    {1000, 1000}}),
               1e-9, "engraving passes");

  CArray<CDPoint> area;
  // Points 0 to 2 are side 1, 3 to 22 the arcs at the end, 23 to 25 side 2 and 26 to 45 the arcs
  // at the start. That puts the two corners at index 1 and 24. The band reaches the full half
  // width, 1.001 * 150 = 150.15, not just the outermost pass.
  ASSERT_EQ(BuildOpenMilledArea(area, ell, 100, 3, kEngraving | kLeft), 2 * 3 + 4 * 10);
  const double b = 1.001 * 150;
  EXPECT_NEAR(area[1].x, 1000 + b, 1e-9);  // side 1: outside of the turn
  EXPECT_NEAR(area[1].y, -b, 1e-9);
  EXPECT_NEAR(area[24].x, 1000 - b, 1e-9);  // side 2 (after the end's 20 arc points): inside
  EXPECT_NEAR(area[24].y, b, 1e-9);
}

TEST(OpenToolPath, VertexThatDoublesBackStaysPut) {
  CArray<CDPoint> out;
  BuildOpenToolPath(out, Pts({{0, 0}, {1000, 0}, {0, 0}}), 50, 3, kOutside | kLeft);
  ASSERT_EQ(out.size(), 3u);
  // The two directions cancel out here, so the vertex keeps its place instead of being thrown far
  // off or turned into NaN.
  EXPECT_EQ(out[1].x, 1000);
  EXPECT_EQ(out[1].y, 0);
}

TEST(OpenToolPath, PointCountsFollowOutlineAndPasses) {
  const CArray<CDPoint> outlines[] = {kLine, Pts({{0, 0}, {500, 0}, {500, 500}}),
                                      Pts({{0, 0}, {100, 10}, {200, 0}, {300, 30}, {400, 0}, {500, 20}})};
  const struct {
    double r;
    int passes;
  } plans[] = {{150, 1}, {100, 3}, {50, 5}};
  // With six points and r = 50 there are five passes: cavity gives 6 * 5 + 1 = 31 points, centre
  // 30.
  for (const auto& o : outlines) {
    for (const auto& p : plans) {
      CArray<CDPoint> out;
      const int cavity = BuildOpenToolPath(out, o, p.r, 3, kCavity | kLeft);
      EXPECT_EQ(cavity, static_cast<int>(o.size()) * p.passes + 1);
      const int center = BuildOpenToolPath(out, o, p.r, 3, kCenter | kLeft);
      EXPECT_EQ(center, static_cast<int>(o.size()) * p.passes);
    }
  }
}

TEST(OpenMilledArea, BandWithRoundedEnds) {
  // 3 mm groove, 1 mm tool: n = 5 points per corner arc, A = 72 degrees.
  CArray<CDPoint> out;
  const int n = BuildOpenMilledArea(out, kLine, 50, 3, kEngraving | kLeft);
  // Two points for each side and four corner arcs of five, 24 in all: 0 and 1 are side 1, 2 to 11
  // the end arcs, 12 and 13 side 2, 14 to 23 the start arcs.
  ASSERT_EQ(n, 2 * 2 + 4 * 5);
  // Side 1 right of travel, then the end's two arcs around (1000, -100) and (1000, 100).
  EXPECT_NEAR(out[0].y, -150, 1e-9);
  EXPECT_NEAR(out[1].x, 1000, 1e-9);
  EXPECT_NEAR(out[1].y, -150, 1e-9);
  const double kDeg = 3.14159265358979323846 / 180;
  // Each arc is centred on an outermost pass at 100 and has the tool radius of 50, so the band
  // ends at 150, the half width. The first arc runs from -72 to -1 degrees, the second from 1 to
  // 72.
  EXPECT_NEAR(out[2].x, 1000 + 50 * std::cos(-72 * kDeg), 1e-3);
  EXPECT_NEAR(out[2].y, -100 + 50 * std::sin(-72 * kDeg), 1e-3);
  EXPECT_NEAR(out[6].x, 1000 + 50 * std::cos(-1 * kDeg), 1e-3);
  EXPECT_NEAR(out[7].y, 100 + 50 * std::sin(1 * kDeg), 1e-3);
  EXPECT_NEAR(out[11].y, 100 + 50 * std::sin(72 * kDeg), 1e-3);
  // Side 2 back along the other side.
  EXPECT_NEAR(out[12].x, 1000, 1e-9);
  EXPECT_NEAR(out[12].y, 150, 1e-9);
  EXPECT_NEAR(out[13].x, 0, 1e-9);
}

TEST(OpenMilledArea, PointCountsAndTinyTools) {
  // An arc gets one point per 10 units of radius and at least one, so r = 4 and r = 0 still give a
  // closed band. The tool-diameter flag does not help a tool that is too wide here, whereas
  // BuildOpenToolPath gives such a tool one pass.
  const struct {
    const char* what;
    double r;
    int mode;
    int count;
  } cases[] = {
      {"0.2 mm tool: single-point corner arcs", 10, kEngraving | kLeft, 2 * 2 + 4},
      {"tool under 0.1 mm: at least one arc point", 4, kEngraving | kLeft, 2 * 2 + 4},
      {"no tool", 0, kCenter | kLeft, 2 * 2 + 4},
      {"2 mm tool: 10 points per arc", 100, kThru | kRight, 2 * 2 + 40},
      {"tool diameter flag", 50, kCavity | kLeft | kToolDia, 2 * 2 + 20},
      {"outside has no area", 50, kOutside | kLeft, 0},
      {"inside has no area", 50, kInside | kLeft, 0},
      {"tool wider than the groove", 151, kEngraving | kLeft, 0},
      {"wider than the groove also with the tool-diameter flag", 151, kEngraving | kLeft | kToolDia, 0},
  };
  for (const auto& c : cases) {
    CArray<CDPoint> out = Pts({{7, 7}});
    const int n = BuildOpenMilledArea(out, kLine, c.r, 3, c.mode);
    EXPECT_EQ(n, c.count) << c.what;
    // When there is no area, the one point put in beforehand must still be there alone.
    EXPECT_EQ(out.size(), c.count ? static_cast<size_t>(c.count) : 1u) << c.what;
    for (const auto& p : out) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << c.what;
  }
}

TEST(OpenMilledArea, HugeToolAndGrooveStayBounded) {
  CArray<CDPoint> out;
  // The points per arc stop at 65536; a count taken straight from the radius would overflow and
  // ask for endless memory.
  const int n = BuildOpenMilledArea(out, kLine, 1e300, 1e300, kEngraving | kLeft);
  EXPECT_EQ(n, 2 * 2 + 4 * 65536);
}

TEST(OpenMilledArea, SinglePointArcsOfA02mmTool) {
  CArray<CDPoint> out;
  // The arc centres lie at 150 - 10 = 140 on either side of the line.
  ASSERT_EQ(BuildOpenMilledArea(out, kLine, 10, 3, kEngraving | kLeft), 8);
  // Arc 1 at the end's axis angle (0 degrees), arc 2 one degree past it.
  EXPECT_NEAR(out[2].x, 1010, 1e-3);
  EXPECT_NEAR(out[2].y, -140, 1e-3);
  const double one = 3.14159265358979323846 / 180;
  EXPECT_NEAR(out[3].x, 1000 + 10 * std::cos(one), 1e-3);
  EXPECT_NEAR(out[3].y, 140 + 10 * std::sin(one), 1e-3);
}

TEST(OffsetClosedOutline, FewerThanThreePointsLeavesOutUntouched) {
  CArray<CDPoint> out = Pts({{9, 9}});
  // Two coinciding points enclose nothing. The 0 returned here looks the same as that of a
  // successful offset, so a caller has to look at the output.
  EXPECT_EQ(OffsetClosedOutline(out, Pts({{0, 0}, {0, 0}}), 10, 1.001, true), 0);
  ExpectPoints(out, Pts({{9, 9}}), 0, "untouched");
}

struct TimeCase {
  const char* what;
  MachiningTimeInputs in;
  double minutes;
};

// A tool that passes each validity check, so a case changes only what it is about. Both pass
// counts get the same number, which keeps the results independent of which one the formula takes.
MachiningTimeInputs Tool3(double depth, int passes, double path, double thickness) {
  MachiningTimeInputs in;
  in.toolIndex = 3;
  in.toolCount = 10;
  in.toolPassDepth = 0.4;
  in.depth = depth;
  in.thickness = thickness;
  // Captures by value because the function object outlives this call's parameters.
  in.pathLength = [path] { return path; };
  in.passes = passes;
  in.passCountFromTable = passes;
  in.feedXY = 250;
  in.feedZ = 40;
  in.hasFeedRow = true;
  return in;
}

TEST(MachiningTime, FormulaAgainstHandValues) {
  std::vector<TimeCase> cases;
  // In full: 2 * (0.4 + 0.025) * 1.15 = 0.9775, plus the fixed 0.1. Path time and plunge time are
  // both repeated for each pass.
  cases.push_back({"2 * (100/250 + 1/40) * 1.15 + 0.1", Tool3(1, 2, 100, 2), 1.0775});
  cases.push_back(
      {"through hole: depth becomes the thickness", Tool3(0, 2, 100, 2), 2 * (0.4 + 2.0 / 40) * 1.15 + 0.1});
  // The pass count shrinks in proportion when the depth is cut back to the thickness, so the two
  // have to be adjusted together.
  auto deep = Tool3(3, 3, 100, 2);
  cases.push_back(
      {"deeper than the panel: RoundToInt(3 * 2 / 3) = 2 passes at 2 mm", deep, 2 * (0.4 + 2.0 / 40) * 1.15 + 0.1});
  // The 7 passes given here must be ignored: with usesToolTable set, the count comes from the
  // depth and the tool's own pass depth.
  auto table = Tool3(1.2, 7, 100, 2);
  table.usesToolTable = true;
  table.toolPassDepth = 0.5;
  cases.push_back({"tool table: RoundToInt(1.2 / 0.5) = 2 passes", table, 2 * (0.4 + 1.2 / 40) * 1.15 + 0.1});
  auto shallow = table;
  shallow.depth = 0.2;
  cases.push_back({"tool table: RoundToInt(0.4) = 0 raised to 1", shallow, 1 * (0.4 + 0.2 / 40) * 1.15 + 0.1});
  auto zeroPass = table;
  zeroPass.toolPassDepth = 0;
  cases.push_back({"pass depth 0: one pass, no division by zero", zeroPass, 1 * (0.4 + 1.2 / 40) * 1.15 + 0.1});
  auto noPasses = Tool3(1, 0, 100, 2);
  cases.push_back({"0 passes count as 1", noPasses, (0.4 + 1.0 / 40) * 1.15 + 0.1});
  // In this case and the invalid-tool cases that follow, the milling part drops out and only the
  // fixed 0.1 remains.
  auto below = Tool3(1, 2, 100, 2);
  below.faceLevel = -3;
  cases.push_back({"face below the panel", below, 0.1});
  auto noTool = Tool3(1, 2, 100, 2);
  noTool.toolIndex = 0;
  cases.push_back({"no tool", noTool, 0.1});
  auto negative = Tool3(1, 2, 100, 2);
  negative.toolIndex = -1;
  cases.push_back({"negative tool index", negative, 0.1});
  auto outside = Tool3(1, 2, 100, 2);
  outside.toolIndex = 10;
  cases.push_back({"index not below the table size", outside, 0.1});
  auto noRow = Tool3(1, 2, 100, 2);
  // Index 11 is valid in a table of 20, so it passes the range check and the missing feed row
  // alone decides the result.
  noRow.toolIndex = 11;
  noRow.toolCount = 20;
  noRow.hasFeedRow = false;
  cases.push_back({"tool without an estimate row", noRow, 0.1});
  auto noTable = Tool3(1, 2, 100, 2);
  noTable.toolCount = 0;
  cases.push_back({"no tool table", noTable, 0.1});
  // With no depth and no thickness to replace it, even the fixed 0.1 is left out.
  cases.push_back({"depth 0 in a panel of thickness 0", Tool3(0, 2, 100, 0), 0.0});
  for (const auto& c : cases) EXPECT_NEAR(EstimateMachiningTime(c.in), c.minutes, 1e-12) << c.what;
  // Repeated as an exact comparison, since the loop above would accept a tiny non-zero time.
  EXPECT_EQ(EstimateMachiningTime(Tool3(0, 2, 100, 0)), 0.0);
}

}  // namespace
