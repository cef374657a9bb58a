// The rectangle's outline, contour paths, clearing rings and engraving band from box values.
#include "shapes/rect_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include "fixtures/point_lists.h"

namespace {

using fixtures::ExpectPoints;
using fixtures::Pts;

// The type flags and the direction flags share no bits, so a test ORs one of each into a single
// mode word, such as kThru | kLeft.
constexpr int kCenter = 1, kOutside = 2, kInside = 4, kCavity = 8, kEngraving = 16, kThru = 32;
constexpr int kLeft = 0x200, kRight = 0x100;
constexpr double kPi = 3.14159265358979323846;

// Shoelace sum over neighbouring points. The list must repeat its first point at the end, as the
// edge back to the start is not added here. With y pointing up, a clockwise outline comes out
// negative: (0,100), (100,100), (100,0), (0,0), (0,100) gives -10000. Lists of fewer than two
// points give 0.
double SignedArea(const CArray<CDPoint>& p) {
  double a = 0;
  for (size_t i = 0; i + 1 < p.size(); ++i) a += p[i].x * p[i + 1].y - p[i + 1].x * p[i].y;
  return a / 2;
}

// Projects p onto the line through a and b as a fraction u of the segment, then measures to that
// foot point. A segment of zero length would divide by zero, so u is set to 0 there and the result
// is the distance to a.
double SegmentDistance(const CDPoint& p, const CDPoint& a, const CDPoint& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double u = len2 == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2;
  // Without this clamp the distance would be to the endless line, and a point beyond an end would
  // seem too near.
  u = u < 0 ? 0 : (u > 1 ? 1 : u);
  return std::hypot(p.x - (a.x + u * dx), p.y - (a.y + u * dy));
}

// Returns infinity when the outline has no segment, which satisfies a "not closer than" check by
// itself; an upper bound beside it catches that case.
double DistanceToOutline(const CDPoint& p, const CArray<CDPoint>& outline) {
  double best = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i + 1 < outline.size(); ++i) best = std::min(best, SegmentDistance(p, outline[i], outline[i + 1]));
  return best;
}

// A 20 x 10 mm box centred on the origin.
const CDRect kBox(-1000.0, 500.0, 1000.0, -500.0);

// Lengths are in hundredths of a millimetre, so 150 is 1.5 mm. The fields not set here, such as
// the slants and outsideBit, keep the defaults of RectOutlineInput.
RectOutlineInput Outline(const CDRect& box, double rx, double ry, double t) {
  RectOutlineInput in;
  in.box = box;
  in.radiusX = rx;
  in.radiusY = ry;
  in.toolRadius = t;
  return in;
}

// The counts are n points per corner arc plus the closing point: 4 * 10 + 1 = 41 and 4 * 16 + 1 =
// 65. In the circle the radii of 600 are limited to the half width 500, so neighbouring arcs share
// an end and three points drop out: 4 * 16 - 3 = 61. Rounded outlines start on the top edge where
// the top-right arc begins, at 1000 - 150 = 850; relief outlines start on the left edge below the
// top-left corner.
TEST(RectOutline, PointCountsAndCorners) {
  const struct {
    const char* what;
    RectOutlineInput in;
    size_t count;
    CDPoint first;
  } cases[] = {
      {"default radii 1.5 mm, 3 mm tool: four 10-point arcs and the first again", Outline(kBox, 150, 150, 150), 41,
       CDPoint(850.0, 500.0)},
      {"radii 0, 2 mm tool: relief corners of 16 points", Outline(kBox, 0, 0, 100), 65,
       CDPoint(-1000.0, 500 - 100 * std::sqrt(2.0))},
      {"10 mm circle: arcs meet, 4n - 3 points", Outline(CDRect(-500.0, 500.0, 500.0, -500.0), 600, 600, 150), 61,
       CDPoint(0.0, 500.0)},
  };
  for (const auto& c : cases) {
    CArray<CDPoint> out;
    BuildRectOutline(out, c.in);
    ASSERT_EQ(out.size(), c.count) << c.what;
    EXPECT_NEAR(out.front().x, c.first.x, 1e-3) << c.what;
    EXPECT_NEAR(out.front().y, c.first.y, 1e-3) << c.what;
    EXPECT_NEAR(out.back().x, out.front().x, 1e-3) << c.what;
    EXPECT_NEAR(out.back().y, out.front().y, 1e-3) << c.what;
    EXPECT_LT(SignedArea(out), 0) << c.what << ": runs clockwise";
  }
}

// With outsideBit set, zero radii give no relief arcs although the tool has a radius: four corners
// and the closing point, starting at the top right rather than at the top left as the relief
// outline does.
TEST(RectOutline, OutsideCutWithZeroRadiiIsThePlainBox) {
  auto in = Outline(kBox, 0, 0, 100);
  in.outsideBit = true;
  CArray<CDPoint> out;
  BuildRectOutline(out, in);
  ExpectPoints(out, Pts({{1000, 500}, {1000, -500}, {-1000, -500}, {-1000, 500}, {1000, 500}}), 1e-9, "plain box");
}

TEST(RectOutline, ReliefArcsPassThroughTheCorners) {
  CArray<CDPoint> out;
  BuildRectOutline(out, Outline(kBox, 0, 0, 100));
  // Each relief circle's centre lies t from its corner, so every arc point is t from the centre.
  const double d = 100 / std::sqrt(2.0);
  // Listed in the order the outline visits them, clockwise from the top left. With t = 100, d is
  // 70.71 on both axes, which puts the centre 100 from its corner on the diagonal.
  const CDPoint centres[] = {{-1000 + d, 500 - d}, {1000 - d, 500 - d}, {1000 - d, -500 + d}, {-1000 + d, -500 + d}};
  for (int arc = 0; arc < 4; ++arc) {
    for (int k = 0; k < 16; ++k) {
      const CDPoint& p = out[static_cast<size_t>(arc * 16 + k)];
      EXPECT_NEAR(std::hypot(p.x - centres[arc].x, p.y - centres[arc].y), 100, 1e-3);
    }
  }
}

// A slant shifts the lower left corner sideways by the height between the arc centres times the
// tangent: (1000 - 300) * tan(10 degrees) = 123.43, so the centre moves from x = -850 to about
// -726.57.
TEST(RectOutline, SlantMovesTheBottomLeftCentre) {
  auto in = Outline(kBox, 150, 150, 0);
  in.slantA = 10;
  in.slantsApply = true;
  CArray<CDPoint> out;
  BuildRectOutline(out, in);
  // The fixed indexes below rely on this count: ten points per arc, clockwise from the top right,
  // so 20 is the first point of the bottom-left arc and 39 the last of the top-left one.
  ASSERT_EQ(out.size(), 41u);
  const double a = 10 * kPi / 180;
  const double xBL = -1000 + 150 + (1000 - 2 * 150) * std::tan(a);
  // The bottom-left arc starts at -90 degrees: straight below its centre, on the bottom edge.
  EXPECT_NEAR(out[20].x, xBL, 1e-3);
  EXPECT_NEAR(out[20].y, -500, 1e-3);
  // The top-left centre stays at L + rx: the arc ends at 90 degrees above it.
  EXPECT_NEAR(out[39].x, -850, 1e-3);
  EXPECT_NEAR(out[39].y, 500, 1e-3);

  in.slantsApply = false;  // an ellipse or a cavity ignores its slants
  CArray<CDPoint> plain;
  BuildRectOutline(plain, in);
  EXPECT_NEAR(plain[20].x, -850, 1e-3);
}

// The requested radius of 150 is more than half the height of 200. Unless it is reduced, the upper
// and lower arc centres would change places and the outline would run back over itself.
TEST(RectOutline, LowTrapezoidDoesNotFold) {
  // 20 x 2 mm with 1.5 mm corners and a slant: the corners shrink to 1 mm for all four.
  auto in = Outline(CDRect(-1000.0, 100.0, 1000.0, -100.0), 150, 150, 0);
  in.slantB = 10;
  in.slantsApply = true;
  CArray<CDPoint> out;
  BuildRectOutline(out, in);
  ASSERT_GT(out.size(), 20u);
  // Clockwise from the top: down the right side to the bottom, never back up.
  size_t bottom = 0;
  while (bottom + 1 < out.size() && out[bottom + 1].y <= out[bottom].y + 1e-3) ++bottom;
  // The walk stops at the first step upwards, so a folded side would end it above the bottom edge.
  EXPECT_NEAR(out[bottom].y, -100, 1e-3);
  for (const auto& p : out) {
    EXPECT_LE(p.y, 100 + 1e-3);
    EXPECT_GE(p.y, -100 - 1e-3);
  }
  EXPECT_LT(SignedArea(out), 0);
}

// Arc point counts depend on radii, so an unusable radius or an enormous one must not decide how
// much is allocated.
TEST(RectOutline, BadToolOrHugeBoxStaysBounded) {
  for (double t : {-100.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    CArray<CDPoint> out;
    BuildRectOutline(out, Outline(kBox, 0, 0, t));
    // Four corners and the closing point, with no relief arcs.
    EXPECT_EQ(out.size(), 5u) << "a tool without radius leaves the sharp box, t=" << t;
  }
  CArray<CDPoint> out;
  BuildRectOutline(out, Outline(CDRect(-1e12, 1e12, 1e12, -1e12), 1e12, 1e12, 0));
  // Four arcs, each limited to kMaxArcPoints, with ten points to spare for closing and joining.
  EXPECT_LE(out.size(), 4u * kMaxArcPoints + 10);
}

// Contour of a shape whose world outline is its box outline (pin at the origin, no rotation).
struct Contour {
  // Tells in which coordinates the path is given: those of the box, or those of the outline passed
  // in. The two coincide in these tests, so the points can be compared directly.
  RectContour kind;
  int status;
  CArray<CDPoint> path;
};

// Builds the outline first, since BuildRectContour takes it as input next to the box. A mode with
// kOutside also sets outsideBit for the outline; outsideOutline sets it for other modes.
Contour RunContour(const CDRect& box, double rx, double ry, int mode, double r, double slantA = 0,
                   bool outsideOutline = false) {
  auto oin = Outline(box, rx, ry, r);
  oin.outsideBit = outsideOutline || (mode & kOutside);
  CArray<CDPoint> outline;
  BuildRectOutline(outline, oin);
  RectPathInput in;
  in.box = box;
  // The path input gets radii already limited to half the box, while the outline builder above
  // receives them as given and limits them itself.
  in.rx = std::min(rx, box.Width() / 2);
  in.ry = std::min(ry, box.Height() / 2);
  in.slantA = slantA;
  in.mode = mode;
  in.r = r;
  Contour c{};
  // A marker point, so that a test can tell a path that was emptied from one that was never
  // touched.
  c.path = Pts({{-7, -7}});
  c.kind = BuildRectContour(c.path, in, outline, &c.status);
  return c;
}

// Covers the plans that need no offset of the outline. The inset moves each side in by the tool
// radius: 1000 - 150 = 850 and 500 - 150 = 350. A 200 wide box less 2 * 150 is negative, which
// gives status 16 and an emptied path, while an unknown type keeps status 0 and the marker point.
TEST(RectContour, PlanPerMachiningType) {
  // The inset corner (900, 400) is 141.42 from the box corner (1000, 500). Going c = 29.29 further
  // on both axes covers 41.42 of that and leaves exactly the tool radius of 100, so the cutter's
  // edge just reaches the corner before it returns.
  const double c = 100 * (1 - std::sqrt(2.0) / 2);
  const struct {
    const char* what;
    Contour got;
    RectContour kind;
    int status;
    CArray<CDPoint> path;
  } cases[] = {
      {"through cut, tool radius = corner radius: sharp inset rectangle",
       RunContour(kBox, 150, 150, kThru | kLeft, 150), RectContour::kBoxCoords, 0,
       Pts({{850, 350}, {850, -350}, {-850, -350}, {-850, 350}, {850, 350}})},
      {"inside cut, square corners: diagonal excursions into every corner",
       RunContour(kBox, 0, 0, kInside | kLeft, 100), RectContour::kBoxCoords, 0,
       Pts({{-900, 400},
            {900, 400},
            {900 + c, 400 + c},
            {900, 400},
            {900, -400},
            {900 + c, -400 - c},
            {900, -400},
            {-900, -400},
            {-900 - c, -400 - c},
            {-900, -400},
            {-900, 400},
            {-900 - c, 400 + c},
            {-900, 400}})},
      {"sharp polygon with a left slant", RunContour(kBox, 150, 150, kThru | kLeft, 150, 10), RectContour::kBoxCoords,
       0, Pts({{850, 350}, {850, -350}, {-850 + 700 * std::tan(10 * kPi / 180), -350}, {-850, 350}, {850, 350}})},
      {"collapsed inset box",
       RunContour(CDRect(-100.0, 100.0, 100.0, -100.0), 150, 150, kThru | kLeft, 150),
       RectContour::kDone,
       16,
       {}},
      {"trapezoid lower than twice the tool: collapsed before the sharp polygon",
       RunContour(CDRect(-500.0, 100.0, 500.0, -100.0), 150, 150, kThru | kLeft, 150, 10),
       RectContour::kDone,
       16,
       {}},
      {"unknown machining type builds nothing", RunContour(kBox, 150, 150, 0x40 | kLeft, 150),
       RectContour::kWorldCoords, 0, Pts({{-7, -7}})},
  };
  for (const auto& t : cases) {
    EXPECT_EQ(t.got.kind, t.kind) << t.what;
    EXPECT_EQ(t.got.status, t.status) << t.what;
    ExpectPoints(t.got.path, t.path, 1e-9, t.what);
  }
}

// The outline has 41 points and is already closed; the path appends its first point once more,
// hence 42.
TEST(RectContour, EngravingCopiesTheOutline) {
  const Contour c = RunContour(kBox, 150, 150, kEngraving | kLeft, 50);
  EXPECT_EQ(c.kind, RectContour::kWorldCoords);
  ASSERT_EQ(c.path.size(), 42u);
  // Compared exactly, because the closing point is a copy and not a recomputed value.
  EXPECT_EQ(c.path[41].x, c.path[0].x);
  EXPECT_EQ(c.path[41].y, c.path[0].y);
}

// The path starts and ends above the middle of the top edge, one tool radius out at y = 500 + 100.
// Between these two points come four quarter circles of 16 points around the sharp corners, 66
// points in all.
TEST(RectContour, SquareOutsidePath) {
  const Contour c = RunContour(kBox, 0, 0, kOutside | kLeft, 100);
  EXPECT_EQ(c.kind, RectContour::kBoxCoords);
  ASSERT_EQ(c.path.size(), 1 + 4 * 16 + 1u);
  EXPECT_NEAR(c.path[0].x, 0, 1e-9);
  EXPECT_NEAR(c.path[0].y, 600, 1e-9);
  EXPECT_NEAR(c.path[1].x, 1000, 1e-3);  // top of the top-right quarter circle
  EXPECT_NEAR(c.path[1].y, 600, 1e-3);
  EXPECT_NEAR(c.path[16].x, 1100, 1e-3);
  EXPECT_NEAR(c.path[16].y, 500, 1e-3);
  EXPECT_NEAR(c.path[65].x, 0, 1e-9);
  EXPECT_NEAR(c.path[65].y, 600, 1e-9);
}

TEST(RectContour, RoundedInsetKeepsTheToolRadiusFromTheOutline) {
  // 2 mm tool in 1.5 mm corners: the offset of the world outline, no fit test for equal radii.
  auto oin = Outline(kBox, 150, 150, 100);
  CArray<CDPoint> outline;
  BuildRectOutline(outline, oin);
  const Contour c = RunContour(kBox, 150, 150, kThru | kLeft, 100);
  EXPECT_EQ(c.kind, RectContour::kWorldCoords);
  EXPECT_EQ(c.status, 0);
  // The offset gives one path point per outline point.
  ASSERT_EQ(c.path.size(), outline.size());
  for (const auto& p : c.path) {
    EXPECT_GE(DistanceToOutline(p, outline), 100 - 1e-6);
    // The upper limit catches a path that drifts inwards, which the lower one alone would accept.
    EXPECT_LE(DistanceToOutline(p, outline), 101);
  }
  EXPECT_LT(SignedArea(c.path), 0);
}

// At the ends of the long axis an ellipse curves with radius b * b / a = 200 * 200 / 500 = 80. A
// tool radius of 150 cannot follow that, one of 50 can. The inset box itself still has a height of
// 400 - 300 = 100, so the rejection does not come from a collapsed box.
TEST(RectContour, FitTestRejectsATooWideToolInNarrowEllipseEnds) {
  // A 10 x 4 mm ellipse (radii 5 and 2 mm) with a 3 mm tool.
  const CDRect box(-500.0, 200.0, 500.0, -200.0);
  const Contour c = RunContour(box, 500, 200, kThru | kLeft, 150);
  EXPECT_EQ(c.kind, RectContour::kDone);
  EXPECT_EQ(c.status, 16);
  EXPECT_TRUE(c.path.empty());
  // A 1 mm tool fits.
  const Contour fits = RunContour(box, 500, 200, kThru | kLeft, 50);
  EXPECT_EQ(fits.status, 0);
  EXPECT_FALSE(fits.path.empty());
}

// Contours are built clockwise, and this rule decides whether they are turned round. Through and
// inside cuts turn for kRight, outside cuts for kLeft, as the material lies on the other side of
// the tool. Cavity and engraving keep their order for both directions, and so does a through cut
// with both direction bits set.
TEST(RectContour, DirectionRule) {
  const struct {
    int mode;
    bool reversed;
  } cases[] = {
      {kThru | kRight, true},       {kInside | kRight, true},    {kThru | kLeft, false},    {kCenter | kLeft, true},
      {kOutside | kLeft, true},     {kOutside | kRight, false},  {kCavity | kRight, false}, {kCavity | kLeft, false},
      {kEngraving | kRight, false}, {kEngraving | kLeft, false}, {kThru | 0x300, false},
  };
  for (const auto& c : cases) EXPECT_EQ(RectPathReversed(c.mode), c.reversed) << c.mode;
}

// The half width is 250 - 200 = 50. A second ring would have 50 - 100 = -50, so the rings end
// although the height would allow more.
TEST(ClearingRings, NarrowCavityGetsOneRing) {
  // 5t wide, much taller, square corners: one ring 2t inside the box, t wide.
  CArray<CDPoint> rings;
  BuildClearingRings(rings, CDRect(-250.0, 1000.0, 250.0, -1000.0), 0, 0, 100, CDPoint(0.0, 0.0));
  ExpectPoints(rings, Pts({{50, 800}, {50, -800}, {-50, -800}, {-50, 800}, {50, 800}}), 1e-9, "one ring");
}

// The first ring lies two tool radii inside the box, 500 - 200 = 300. The ring of half width 0 is
// still written, as five equal points.
TEST(ClearingRings, EachRingLiesOneToolRadiusFurtherIn) {
  CArray<CDPoint> rings;
  BuildClearingRings(rings, CDRect(-500.0, 500.0, 500.0, -500.0), 0, 0, 100, CDPoint(0.0, 0.0));
  // Four five-point rings of half width 300, 200, 100 and 0; the next would have no width.
  ASSERT_EQ(rings.size(), 20u);
  for (int ring = 0; ring < 4; ++ring) {
    const double e = 300 - 100 * ring;
    ExpectPoints(CArray<CDPoint>(rings.begin() + 5 * ring, rings.begin() + 5 * ring + 5),
                 Pts({{e, e}, {e, -e}, {-e, -e}, {-e, e}, {e, e}}), 1e-9, "ring");
  }
}

TEST(ClearingRings, RoundedRingsAndAppending) {
  CArray<CDPoint> rings = Pts({{1, 1}});
  BuildClearingRings(rings, CDRect(-1000.0, 1000.0, 1000.0, -1000.0), 500, 500, 100, CDPoint(0.0, 0.0));
  EXPECT_EQ(rings[0].x, 1);  // appended after what was there
  // Corner radii 5 mm, 2 mm tool: rounded rings of radius 300, 250, ... 50 around centres that
  // move t/2 inwards, each starting on top of its top-right arc t below the one before; then
  // three square rings of half width 200, 100 and 0.
  ASSERT_EQ(rings.size(), 1 + 261u);
  // The first ring has its arc centre at (500, 500) and radius 500 - 200 = 300, so it starts at y
  // = 800. The second has centre (450, 450) and radius 250, so it starts at (450, 700).
  EXPECT_NEAR(rings[1].x, 500, 1e-3);
  EXPECT_NEAR(rings[1].y, 800, 1e-3);
  EXPECT_NEAR(rings[41].x, 500, 1e-3);  // the first ring closes on its first point
  EXPECT_NEAR(rings[41].y, 800, 1e-3);
  EXPECT_NEAR(rings[42].x, 450, 1e-3);
  EXPECT_NEAR(rings[42].y, 700, 1e-3);
  ExpectPoints(CArray<CDPoint>(rings.end() - 15, rings.end()),
               Pts({{200, 200},
                    {200, -200},
                    {-200, -200},
                    {-200, 200},
                    {200, 200},
                    {100, 100},
                    {100, -100},
                    {-100, -100},
                    {-100, 100},
                    {100, 100},
                    {0, 0},
                    {0, 0},
                    {0, 0},
                    {0, 0},
                    {0, 0}}),
               1e-9, "square rings");
}

// The ring loop advances by the tool radius, so zero, a negative value or NaN would never bring it
// to its end.
TEST(ClearingRings, BadToolsNeverHangOrGrow) {
  const CDRect box(-5000.0, 5000.0, 5000.0, -5000.0);
  for (double t : {0.0, -100.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    CArray<CDPoint> rings;
    BuildClearingRings(rings, box, 0, 0, t, CDPoint(0.0, 0.0));
    EXPECT_TRUE(rings.empty()) << t;
  }
  // A tool far thinner than any real one still gives a bounded number of rings.
  CArray<CDPoint> rings;
  BuildClearingRings(rings, box, 0, 0, 1e-9, CDPoint(0.0, 0.0));
  EXPECT_GT(rings.size(), 0u);
  // Allows for one five-point ring per unit of the 10000 wide box and two more. Steps of 1e-9
  // across the half width of 5000 would otherwise mean 5e12 rings.
  EXPECT_LE(rings.size(), 5u * (10000 / 1 + 2));
}

// Each of the four outline segments gives four points: the inner and outer point at its start,
// then the same at its end, 10 to either side. The ends are square to their own segment and not
// mitred, so the first pair stays at x = 0.
TEST(EngravingBand, QuadStripAlongTheOutline) {
  const CArray<CDPoint> square = Pts({{0, 100}, {100, 100}, {100, 0}, {0, 0}, {0, 100}});
  const CDRect box(0.0, 100.0, 100.0, 0.0);
  CArray<CDPoint> band;
  EXPECT_EQ(BuildEngravingBand(band, box, square, 10, 1.0, kEngraving | kLeft, false), 0);
  ASSERT_EQ(band.size(), 16u);
  ExpectPoints(CArray<CDPoint>(band.begin(), band.begin() + 4), Pts({{0, 90}, {0, 110}, {100, 90}, {100, 110}}), 1e-9,
               "first segment");
  CArray<CDPoint> reversed;
  BuildEngravingBand(reversed, box, square, 10, 1.0, kEngraving | kLeft, true);
  ASSERT_EQ(reversed.size(), 16u);
  // The reversed band is the same list read backwards, so its last point is the first one of the
  // forward band.
  EXPECT_NEAR(reversed[15].x, 0, 1e-9);
  EXPECT_NEAR(reversed[15].y, 90, 1e-9);

  CArray<CDPoint> none = Pts({{5, 5}});
  // Left is greater than right here, an empty box, which reports 16. An outline of two points or a
  // mode without engraving reports 0 instead, and in all three cases the caller's list keeps its
  // one point.
  EXPECT_EQ(BuildEngravingBand(none, CDRect(10, 0, 0, 10), square, 10, 1.0, kEngraving, false), 16);
  EXPECT_EQ(BuildEngravingBand(none, box, Pts({{0, 0}, {1, 1}}), 10, 1.0, kEngraving, false), 0);
  EXPECT_EQ(BuildEngravingBand(none, box, square, 10, 1.0, kThru | kLeft, false), 0);
  EXPECT_EQ(none.size(), 1u);
}

}  // namespace

namespace {

TEST(RectContour, AcceptedInsetsKeepTheToolRadiusFromEverySegment) {
  // Whenever the fit test lets an inset through, no path point lies closer than the tool radius
  // to any (non-vertical) outline segment other than its own.
  uint32_t seed = 12345;
  // A linear congruential generator with a fixed start, so a failing trial number can be repeated.
  // The unsigned product wraps at 32 bits by definition; the upper 24 bits are used, as the low
  // ones of such a generator repeat quickly, and give a fraction from 0 up to but not including 1.
  auto next = [&seed](double lo, double hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * (seed >> 8) / double(1u << 24);
  };
  int accepted = 0, rejected = 0;
  for (int trial = 0; trial < 300; ++trial) {
    const double w = next(300, 3000), h = next(300, 3000);
    const CDRect box(-w / 2, h / 2, w / 2, -h / 2);
    const double rx = next(10, w / 2), ry = next(10, h / 2), r = next(20, 200);
    // Equal radii go through without a fit test, so the property checked here is claimed only for
    // radii that clearly differ.
    if (std::fabs(rx - ry) <= 5) continue;
    const Contour c = RunContour(box, rx, ry, kThru | kLeft, r);
    if (c.status == 16) {
      ++rejected;
      continue;
    }
    // A path in box coordinates is the sharp inset rectangle, whose points do not pair up with
    // outline segments.
    if (c.kind != RectContour::kWorldCoords) continue;
    ++accepted;
    CArray<CDPoint> outline;
    // Must use the same values as RunContour did, or path point i would no longer belong to
    // outline segment i.
    BuildRectOutline(outline, Outline(box, rx, ry, r));
    for (size_t i = 0; i + 1 < c.path.size(); ++i) {
      for (size_t j = 0; j + 1 < outline.size(); ++j) {
        if (j == i || outline[j].x == outline[j + 1].x) continue;
        ASSERT_GE(SegmentDistance(c.path[i], outline[j], outline[j + 1]), r - 1e-6)
            << "trial " << trial << " point " << i << " segment " << j;
      }
    }
  }
  // Guards against a test that passes without checking anything: if nearly all trials were skipped
  // or fell on one side, the loop above would prove little.
  EXPECT_GT(accepted, 20);
  EXPECT_GT(rejected, 20);
}

}  // namespace
