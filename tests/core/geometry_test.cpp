/*
 * Checks the plane geometry helpers against numbers worked out by hand: resizing a box by its
 * grips, conversion to integers, angles, point lists, ellipse arcs and slot outlines. Y grows
 * upwards throughout, so the top of a box is its larger y. Tables of cases run through one loop
 * each, with a trace that names the failing case. Results that must match to the last bit are
 * compared exactly, the others within a tolerance. The tests share constants and small helpers but
 * no state, and the one that draws makes its own GL context.
 */
#include "core/geometry.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "platform/offscreen_gl.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = std::numbers::pi;

// left, top, right, bottom taken edge for edge.
CDRect Box(double l, double t, double r, double b) {
  // The edges are assigned one by one because the constructor from doubles would put them in
  // order, and an expected box could then not hold swapped edges.
  CDRect rect;
  rect.left = l;
  rect.top = t;
  rect.right = r;
  rect.bottom = b;
  return rect;
}

// std::to_string prints six decimals, so edges that differ by less than that look equal in a
// failure message.
std::string Show(const CDRect& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
         std::to_string(r.bottom) + ")";
}

// Any failing edge prints the whole box. A NaN edge fails too, since no comparison with NaN holds.
void ExpectRectNear(const CDRect& got, const CDRect& want, double tol) {
  EXPECT_NEAR(got.left, want.left, tol) << Show(got);
  EXPECT_NEAR(got.top, want.top, tol) << Show(got);
  EXPECT_NEAR(got.right, want.right, tol) << Show(got);
  EXPECT_NEAR(got.bottom, want.bottom, tol) << Show(got);
}

// The four ints stay where they are given, even with left 10 beyond right 0. The doubles are
// sorted on each axis: left becomes the smaller x, 0, and top the larger y, 10. The constructor
// from two corner points sorts in the same way.
TEST(CDRect, IntConstructorKeepsEdgesWhileDoubleOneNormalises) {
  const CDRect fromInts(10, 0, 0, 10);
  EXPECT_EQ(fromInts.left, 10);
  EXPECT_EQ(fromInts.top, 0);
  EXPECT_EQ(fromInts.right, 0);
  EXPECT_EQ(fromInts.bottom, 10);

  const CDRect fromDoubles(10.0, 0.0, 0.0, 10.0);
  EXPECT_EQ(fromDoubles, Box(0, 10, 10, 0));
  EXPECT_EQ(CDRect(CDPoint(5.0, -1.0), CDPoint(-5.0, 3.0)), Box(-5, 3, 5, -1));
}

// Grips 2 to 5 are the corners top-left, top-right, bottom-left and bottom-right; 6 to 9 are the
// top, right, left and bottom edges. Mode 0 is free, 1 keeps the aspect ratio and 2 also keeps the
// centre. The point is where the grip is dragged to.
struct ResizeCase {
  const char* name;
  CDRect box;
  int grip;
  int mode;
  CDPoint point;
  CDRect expected;
};

// In the ratio modes a corner follows the axis that grew more in proportion. Dragging the
// bottom-right of the 200 x 100 box to (300, 0) proposes 300 x 100, wider than 2:1, so the width
// stands and the height becomes 150, which puts the bottom at 100 - 150 = -50. Dragging it to
// (250, -100) proposes 250 x 200, so the height stands and the width becomes 400. Mode 2 measures
// from the centre (100, 50): the same point lies 150 below it, so the box becomes 600 x 300.
TEST(CDRectResizeByHandle, GripsInEveryMode) {
  const CDRect wide = Box(0, 100, 200, 0);       // 200 x 100
  const CDRect flat = Box(0, 50, 100, 0);        // 100 x 50
  const CDRect noWidth = Box(100, 100, 100, 0);  // a vertical line's box
  const CDRect noHeight = Box(0, 0, 100, 0);
  const std::vector<ResizeCase> cases = {
      // Free.
      {"free top-left", wide, 2, 0, {50.0, 150.0}, Box(50, 150, 200, 0)},
      {"free top-right", wide, 3, 0, {250.0, 120.0}, Box(0, 120, 250, 0)},
      {"free bottom-left", wide, 4, 0, {-10.0, -20.0}, Box(-10, 100, 200, -20)},
      {"free bottom-right", wide, 5, 0, {150.0, 40.0}, Box(0, 100, 150, 40)},
      {"free top edge ignores x", wide, 6, 0, {999.0, 130.0}, Box(0, 130, 200, 0)},
      {"free right edge", wide, 7, 0, {230.0, -999.0}, Box(0, 100, 230, 0)},
      {"free left edge", wide, 8, 0, {20.0, 0.0}, Box(20, 100, 200, 0)},
      {"free bottom edge", wide, 9, 0, {0.0, 60.0}, Box(0, 100, 200, 60)},
      {"free right edge past the left clamps to width 0: restored", wide, 7, 0, {-50.0, 0.0}, wide},
      {"free corner onto the opposite edge: restored", wide, 2, 0, {200.0, 50.0}, wide},
      {"free right edge of a zero-width box", noWidth, 7, 0, {150.0, 0.0}, Box(100, 100, 150, 0)},
      // Keep the aspect ratio.
      {"ratio corner, width follows (300 x 100 proposed)", wide, 5, 1, {300.0, 0.0}, Box(0, 100, 300, -50)},
      {"ratio corner, height follows (250 x 200 proposed)", wide, 5, 1, {250.0, -100.0}, Box(0, 100, 400, -100)},
      {"ratio top-left, equal ratios: width follows", wide, 2, 1, {-100.0, 150.0}, Box(-100, 150, 200, 0)},
      {"ratio top-right, height follows", wide, 3, 1, {210.0, 200.0}, Box(0, 200, 400, 0)},
      {"ratio bottom-left, width follows", wide, 4, 1, {-200.0, 50.0}, Box(-200, 100, 200, -100)},
      {"ratio top edge grows the width on both sides", wide, 6, 1, {0.0, 200.0}, Box(-100, 200, 300, 0)},
      {"ratio bottom edge", wide, 9, 1, {0.0, -100.0}, Box(-100, 100, 300, -100)},
      {"ratio right edge grows the height up and down", wide, 7, 1, {400.0, 0.0}, Box(0, 150, 400, -50)},
      {"ratio left edge", wide, 8, 1, {100.0, 0.0}, Box(100, 75, 200, 25)},
      {"ratio with dx = 0 changes nothing", wide, 5, 1, {0.0, -50.0}, wide},
      {"ratio of a zero-width box counts as 1", noWidth, 5, 1, {150.0, -20.0}, Box(100, 100, 220, -20)},
      {"ratio edge grip along a zero extent changes nothing", noHeight, 6, 1, {0.0, 50.0}, noHeight},
      // Symmetric about the centre.
      {"symmetric right edge (0..100 to 120)", flat, 7, 2, {120.0, 0.0}, Box(-20, 50, 120, 0)},
      {"symmetric left edge", flat, 8, 2, {10.0, 0.0}, Box(10, 50, 90, 0)},
      {"symmetric top edge", flat, 6, 2, {0.0, 70.0}, Box(0, 70, 100, -20)},
      {"symmetric bottom edge", flat, 9, 2, {0.0, 10.0}, Box(0, 40, 100, 10)},
      {"symmetric corner, width follows", wide, 3, 2, {300.0, 150.0}, Box(-100, 150, 300, -50)},
      {"symmetric corner, height follows", wide, 5, 2, {250.0, -100.0}, Box(-200, 200, 400, -100)},
      {"symmetric corner with dy = 0 changes nothing", wide, 2, 2, {-50.0, 0.0}, wide},
      {"symmetric corner of a zero-width box changes nothing", noWidth, 5, 2, {150.0, -20.0}, noWidth},
      {"symmetric top-left of a zero-width box changes nothing", noWidth, 2, 2, {50.0, 130.0}, noWidth},
      {"symmetric edge grip along a zero extent changes nothing", noWidth, 7, 2, {150.0, 0.0}, noWidth},
      // Other grips and modes.
      {"grip 1 is no grip", wide, 1, 0, {500.0, 500.0}, wide},
      {"grip 10 is no grip", wide, 10, 0, {500.0, 500.0}, wide},
      {"mode 3 is no mode", wide, 5, 3, {300.0, -50.0}, wide},
      // Points from nowhere.
      {"an edge that would become infinite: restored", wide, 5, 1, {1e308, -1e308}, wide},
      {"a NaN point: restored", wide, 7, 0, {kNaN, 0.0}, wide},
      {"an infinite point: restored", wide, 8, 0, {-kInf, 0.0}, wide},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The resize works in place, so each case gets a copy. Where the name says restored, the
    // expected box is the starting one, edge for edge.
    CDRect r = c.box;
    r.ResizeByHandle(c.point, c.grip, c.mode);
    ExpectRectNear(r, c.expected, 1e-9);
  }
}

TEST(CDRectResizeByHandle, KeepModesHoldTheRatioAndTheCentre) {
  const CDRect start = Box(10, 70, 130, 10);  // 120 x 60, centre (70, 40)
  for (int grip = 2; grip <= 5; ++grip) {
    SCOPED_TRACE(grip);
    // Puts the point outside the box on the grip's own side, so that each drag enlarges it. For
    // grip 5 the point is (400, -90): mode 1 proposes 390 x 160, and the height has to become 195
    // to hold 2:1.
    const CDPoint far(grip == 2 || grip == 4 ? -200.0 : 400.0, grip <= 3 ? 170.0 : -90.0);
    CDRect ratio = start;
    ratio.ResizeByHandle(far, grip, 1);
    EXPECT_NEAR(ratio.Width() / ratio.Height(), 2.0, 1e-12);
    CDRect symmetric = start;
    symmetric.ResizeByHandle(far, grip, 2);
    EXPECT_NEAR(symmetric.Width() / symmetric.Height(), 2.0, 1e-12);
    EXPECT_NEAR((symmetric.left + symmetric.right) / 2, 70.0, 1e-9);
    EXPECT_NEAR((symmetric.top + symmetric.bottom) / 2, 40.0, 1e-9);
  }
}

TEST(IntegerConversions, RoundHalfAwayAndClampHugeValues) {
  // Halves move away from zero on both sides, so -2.5 gives -3 and not -2. Values beyond the int
  // range stop at its ends, infinity included, while NaN becomes 0.
  EXPECT_EQ(CDPointToCPoint(CDPoint(2.5, -2.5)), (POINT{3, -3}));
  EXPECT_EQ(CDPointToCPoint(CDPoint(2.4999, -0.4999)), (POINT{2, 0}));
  EXPECT_EQ(CDPointToCPoint(CDPoint(1e300, -1e300)), (POINT{INT_MAX, INT_MIN}));
  EXPECT_EQ(CDPointToCPoint(CDPoint(kNaN, kInf)), (POINT{0, INT_MAX}));
  // The RECT keeps the y-up order: top stays the larger y.
  EXPECT_EQ(CDRectToCRect(Box(0.4, 10.5, 20.5, -0.5)), (RECT{0, 11, 21, -1}));
}

struct AngleCase {
  double in;
  double out;
};

// Both ends belong to the range: 180 and -180 stay as they are, and 540 comes down to 180 while
// -540 comes up to -180. For 1000001 the nearest whole number of turns is 2778, or 1000080
// degrees, which leaves -79.
TEST(NormalizeAngle, BringsEveryAngleIntoRange) {
  const std::vector<AngleCase> cases = {
      {0, 0},
      {180, 180},
      {-180, -180},
      {540, 180},
      {-540, -180},
      {190, -170},
      {-190, 170},
      {360, 0},
      {-360, 0},
      {720.5, 0.5},
      {-179.5, -179.5},
      {1000090, 10},
      {1000001, -79},
      {-1000001, 79},
      // From a file: no direction, no rotation.
      {kInf, 0},
      {-kInf, 0},
      {kNaN, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    double a = c.in;
    NormalizeAngle(a);
    // Exact comparison works because these angles and the whole turns taken from them are exact in
    // a double.
    EXPECT_EQ(a, c.out);
  }
}

TEST(NormalizeAngle, HugeAnglesReturnInRange) {
  // At 2^62 and above, a - 360 == a: a plain loop would never end.
  const double largest = std::numeric_limits<double>::max();
  for (double a : {4.7e18, -4.7e18, 1e12 + 0.25, 1e300, -1e300, largest}) {
    SCOPED_TRACE(a);
    double v = a;
    NormalizeAngle(v);
    EXPECT_GE(v, -180.0);
    EXPECT_LE(v, 180.0);
    // The same direction as before, up to the angle's own precision.
    const double turns = (a - v) / 360.0;
    // The angle may only have changed by whole turns. The tolerance grows with their number, as
    // the division rounds in proportion to its result: for 1e12 it is about 2.8e-6 of a turn.
    EXPECT_NEAR(turns, std::round(turns), std::fabs(turns) * 1e-15 + 1e-9);
  }
}

TEST(PointHelpers, PolylineLengthAndBounds) {
  const CArray<CDPoint> square = {{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}};
  // The flag adds the segment from the last point back to the first, here the fourth side of the
  // unit square. With a single point or none there is no length either way.
  EXPECT_DOUBLE_EQ(GetPolylineLength(square, TRUE), 4.0);
  EXPECT_DOUBLE_EQ(GetPolylineLength(square, FALSE), 3.0);
  EXPECT_EQ(GetPolylineLength({{5.0, 5.0}}, TRUE), 0.0);
  EXPECT_EQ(GetPolylineLength({}, TRUE), 0.0);

  // No points give the default rectangle. A single point gives a box of zero size at that point,
  // not at the origin.
  EXPECT_EQ(GetPointsBounds({}), CDRect());
  EXPECT_EQ(GetPointsBounds({{3.0, -2.0}, {-1.0, 7.0}, {2.0, 1.0}}), Box(-1, 7, 3, -2));
  EXPECT_EQ(GetPointsBounds({{3.0, 4.0}}), Box(3, 4, 3, 4));
}

TEST(PointHelpers, RotateMirrorReverse) {
  CArray<CDPoint> pts = {{10.0, 0.0}, {3.25, -7.5}};
  const CArray<CDPoint> before = pts;
  RotatePoints(pts, CDPoint(1.0, 1.0), 0.0);
  EXPECT_EQ(pts, before);  // exactly untouched, not rotated by a full turn of noise

  RotatePoints(pts, CDPoint(0.0, 0.0), 90.0);  // counter-clockwise, y up
  EXPECT_NEAR(pts[0].x, 0.0, 1e-12);
  EXPECT_NEAR(pts[0].y, 10.0, 1e-12);

  CDPoint p(12.0, 5.0);
  // The offset from the centre is (2, 0); a negative angle turns it clockwise to (0, -2), hence
  // (10, 3).
  RotatePointAbout(p, CDPoint(10.0, 5.0), -90.0);
  EXPECT_NEAR(p.x, 10.0, 1e-12);
  EXPECT_NEAR(p.y, 3.0, 1e-12);

  CDPoint m(3.0, 4.0);
  // Each mirror changes one coordinate and ignores the centre's other one: x becomes 2 * 10 - 3 =
  // 17, then y becomes 2 * 100 - 4 = 196.
  MirrorPointX(m, CDPoint(10.0, 100.0));
  EXPECT_EQ(m, CDPoint(17.0, 4.0));
  MirrorPointY(m, CDPoint(10.0, 100.0));
  EXPECT_EQ(m, CDPoint(17.0, 196.0));

  POINT ip{3, 4};
  MirrorPointX(ip, POINT{10, 100});
  MirrorPointY(ip, POINT{10, 100});
  EXPECT_EQ(ip, (POINT{17, 196}));
  // 2 * centre - x of far-apart ints leaves the int range: clamped, never wrapped.
  POINT far{INT_MIN, INT_MAX};
  // The x result would be 2 * INT_MAX - INT_MIN, far above the range, and the y result as far
  // below it, so each axis meets a different end of the clamp.
  MirrorPointX(far, POINT{INT_MAX, INT_MIN});
  MirrorPointY(far, POINT{INT_MAX, INT_MIN});
  EXPECT_EQ(far, (POINT{INT_MAX, INT_MIN}));

  CArray<CDPoint> seq = {{1.0, 1.0}, {2.0, 2.0}, {3.0, 3.0}};
  ReversePoints(seq);
  EXPECT_EQ(seq, (CArray<CDPoint>{{3.0, 3.0}, {2.0, 2.0}, {1.0, 1.0}}));
}

TEST(PointHelpers, AnglesAndDistances) {
  const CDPoint o(1.0, 1.0);
  // The second argument is the point looked from: (1, 0) lies straight below (1, 1). Straight to
  // the left gives +pi, as -pi is outside the range.
  EXPECT_DOUBLE_EQ(DirectionAngle(CDPoint(1.0, 0.0), o), -kPi / 2);
  EXPECT_DOUBLE_EQ(DirectionAngle(CDPoint(0.0, 1.0), o), kPi);  // (-pi, pi]
  // Not normalised: from just below the negative x axis to just above it.
  EXPECT_NEAR(AngleBetween(CDPoint(-1.0, -0.001), CDPoint(0.0, 0.0), CDPoint(-1.0, 0.001)), 2 * kPi - 0.002, 1e-6);
  EXPECT_DOUBLE_EQ(PointDistance(CDPoint(0.0, 0.0), CDPoint(3.0, 4.0)), 5.0);
  EXPECT_DOUBLE_EQ(CDPoint(3.0, 4.0).Distance(CDPoint(0.0, 0.0)), 5.0);
  // The mean is the root of the averaged squares, (9 + 16) / 2 = 12.5, and not the average 3.5.
  EXPECT_DOUBLE_EQ(EllipseMeanRadius(3.0, 4.0), std::sqrt(12.5));
  // Near means less than 1 apart: 0.999 passes and exactly 1 does not. NaN is near nothing.
  EXPECT_TRUE(IsNear(10.0, 10.999));
  EXPECT_FALSE(IsNear(10.0, 11.0));
  EXPECT_FALSE(IsNear(0.0, kNaN));
}

struct StepCase {
  int x1, y1, x2, y2;
  double step;
};

// The cases sit on both sides of each change of step: distances 501 and 500, 130 and 129, 26 and
// 25, 5 and 4. The pair (0, 0) and (300, 400) is exactly 500 apart and still takes 1.0, so the
// finest step starts beyond 500. Equal points take the coarsest step.
TEST(AngleStepForDistance, FinerTheFartherApart) {
  const std::vector<StepCase> cases = {
      {0, 0, 501, 0, 0.1},
      {0, 0, 300, 400, 1.0},
      {0, 0, 0, 130, 1.0},
      {0, 0, 129, 0, 5.0},
      {0, 0, 0, -26, 5.0},
      {10, 10, 35, 10, 15.0},
      {0, 0, 3, 4, 15.0},
      {0, 0, 4, 0, 30.0},
      {7, 7, 7, 7, 30.0},
      // The difference of far-apart ints does not fit an int.
      {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0.1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
    EXPECT_EQ(AngleStepForDistance(c.x1, c.y1, c.x2, c.y2), c.step);
  }
}

TEST(PackPointParam, SixteenBitsEachModulo) {
  // X fills the low 16 bits and y the high ones, each cut to its lowest 16: -5 gives FFFB, 65539
  // gives 3 and -1 gives FFFF. INT_MIN has only zeros there and INT_MAX only ones.
  EXPECT_EQ(PackPointParam(-5, 7), 0x0007FFFBu);
  EXPECT_EQ(PackPointParam(65536 + 3, -1), 0xFFFF0003u);
  EXPECT_EQ(PackPointParam(INT_MIN, INT_MAX), 0xFFFF0000u);
}

// Every stored coordinate must come from a float computation.
void ExpectSinglePrecision(const CArray<CDPoint>& pts) {
  for (const CDPoint& p : pts) {
    // A trip through float returns the same double only if the value already fits a float, so a
    // coordinate computed in double precision would nearly always show here.
    EXPECT_EQ(static_cast<double>(static_cast<float>(p.x)), p.x);
    EXPECT_EQ(static_cast<double>(static_cast<float>(p.y)), p.y);
  }
}

TEST(BuildEllipsePoints, ArcPointsAndBounds) {
  CArray<CDPoint> out;
  int count = 5;  // increased, not set
  // The count includes both ends of the sweep, so 3 points over 90 degrees stand at 0, 45 and 90.
  // The middle one is (100 + 14.14, 50 + 7.07).
  const CDRect bounds = BuildEllipsePoints(100, 50, 20, 10, 0, 90, 3, &out, &count);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(count, 8);
  const double s = std::sqrt(0.5);
  const CArray<CDPoint> want = {{120.0, 50.0}, {100 + 20 * s, 50 + 10 * s}, {100.0, 60.0}};
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(out[i].x, want[i].x, 1e-3);
    EXPECT_NEAR(out[i].y, want[i].y, 1e-3);
  }
  ExpectSinglePrecision(out);
  ExpectRectNear(bounds, Box(100, 60, 120, 50), 1e-3);

  // A negative sweep runs clockwise: from the top to the right.
  BuildEllipsePoints(0, 0, 10, 10, 90, -90, 4, &out);
  EXPECT_NEAR(out[0].y, 10.0, 1e-4);
  EXPECT_NEAR(out[3].x, 10.0, 1e-4);
  // The four points stand at 90, 60, 30 and 0 degrees, so x rises from 5 to about 8.66 between the
  // middle two.
  EXPECT_LT(out[1].x, out[2].x);
}

TEST(BuildEllipsePoints, FullCircleClosesAndBoundsGrowFromTheFirstPoint) {
  CArray<CDPoint> out;
  const CDRect bounds = BuildEllipsePoints(0, 0, 1000, 500, 0, 360, 61, &out);
  ASSERT_EQ(out.size(), 61u);
  EXPECT_TRUE(IsNear(out.front().x, out.back().x));
  EXPECT_TRUE(IsNear(out.front().y, out.back().y));
  // 61 points make 60 steps of 6 degrees, which land on 90, 180 and 270. The extremes are thus
  // among the points and the bounds reach the full radii.
  ExpectRectNear(bounds, Box(-1000, 500, 1000, -500), 1e-2);
  ExpectSinglePrecision(out);
}

// The count is what the caller asks for, points what must come out.
struct DegenerateEllipseCase {
  const char* name;
  float rx, ry, sweep;
  int count;
  size_t points;
};

// A count below two is raised to two, since an arc needs both ends, while a sweep of 0 cuts a
// count of 10 down to two. Zero radii leave one point. The reported number and the array size must
// agree in each case, or a caller would read past the points.
TEST(BuildEllipsePoints, DegenerateInputStaysInsideTheArray) {
  const std::vector<DegenerateEllipseCase> cases = {
      {"sweep 0 gives two equal points", 10, 10, 0, 10, 2},
      {"count 1 gives the two end points", 10, 10, 90, 1, 2},
      {"count 0", 10, 10, 90, 0, 2},
      {"negative count", 10, 10, 90, -5, 2},
      {"zero radii give the centre alone", 0, 0, 90, 10, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A buffer of one point: what a caller sizes for a count of 1.
    CArray<CDPoint> out(1, CDPoint(-1.0, -1.0));
    int produced = 0;
    const CDRect bounds = BuildEllipsePoints(7, 3, c.rx, c.ry, 30, c.sweep, c.count, &out, &produced);
    EXPECT_EQ(static_cast<size_t>(produced), c.points);
    ASSERT_EQ(out.size(), c.points);
    for (const CDPoint& p : out) {
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
    if (c.points == 1) {
      EXPECT_EQ(out[0], CDPoint(7.0, 3.0));
      EXPECT_EQ(bounds, CDRect());  // all zero, not the centre
    }
  }
  // Sweep 0: both points at the start angle.
  CArray<CDPoint> two;
  BuildEllipsePoints(0, 0, 10, 10, 90, 0, 10, &two);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0], two[1]);
  EXPECT_NEAR(two[0].y, 10.0, 1e-5);
}

TEST(BuildEllipsePoints, WritesAtAnOffsetIntoAPresizedArray) {
  CArray<CDPoint> out(6, CDPoint(-1.0, -1.0));
  const CDPoint* data = out.data();
  int q = 1;
  // The last argument is the index of the first point written. Three points fill elements 1 to 3
  // and the counter goes from 1 to 4; the neighbours 0 and 4 must keep their old values.
  BuildEllipsePoints(0, 0, 10, 10, 0, 180, 3, &out, &q, 1);
  EXPECT_EQ(q, 4);
  EXPECT_EQ(out.size(), 6u);
  EXPECT_EQ(out.data(), data);  // nothing allocated
  EXPECT_EQ(out[0], CDPoint(-1.0, -1.0));
  EXPECT_NEAR(out[1].x, 10.0, 1e-5);
  EXPECT_NEAR(out[3].x, -10.0, 1e-5);
  EXPECT_EQ(out[4], CDPoint(-1.0, -1.0));
  // Past the end it grows to hold the points.
  BuildEllipsePoints(0, 0, 10, 10, 0, 180, 3, &out, nullptr, 5);
  // Starting at index 5, three points need 5 + 3 = 8 elements.
  EXPECT_EQ(out.size(), 8u);
}

// The vertices go straight to GL, so they are read back in feedback mode, which returns
// transformed coordinates instead of drawing. The arcs, centred at 32 with radius 20, stay inside
// the 64 x 64 volume, so clipping adds or moves no vertex.
TEST(EmitEllipseVertices, SendsEveryPointProduced) {
  // The context is declared before the scope that uses it, so it is destroyed after it.
  OffscreenGLContext ctx(64, 64);
  OffscreenGLScope scope(ctx);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 64, 0, 64, -1, 1);  // window coordinates equal panel coordinates
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();

  struct Run {
    float sweep;
    int count;
    int vertices;
  };
  for (const Run& run : {Run{90, 8, 8}, Run{0, 30, 2}}) {
    SCOPED_TRACE(run.count);
    std::vector<GLfloat> feedback(1024);
    // GL wants the buffer set before feedback mode is entered.
    glFeedbackBuffer(static_cast<GLsizei>(feedback.size()), GL_2D, feedback.data());
    glRenderMode(GL_FEEDBACK);
    glBegin(GL_LINE_STRIP);
    const CDRect bounds = EmitEllipseVertices(32, 32, 20, 20, 0, run.sweep, run.count);
    glEnd();
    // Leaving feedback mode returns the number of values written, or a negative number if the
    // buffer was too small, which the assertion below catches.
    const GLint used = glRenderMode(GL_RENDER);
    ASSERT_GT(used, 0);
    // Each segment is a token and two vertices; collect the first vertex of each, then the end.
    std::vector<CDPoint> seen;
    // With GL_2D a segment takes five values, a token and two x, y pairs. Eight vertices make
    // seven segments and so 35 values; the two equal vertices of the zero sweep make one segment
    // of five.
    for (GLint i = 0; i + 5 <= used; i += 5) {
      seen.emplace_back(double{feedback[i + 1]}, double{feedback[i + 2]});
      if (i + 5 == used) seen.emplace_back(double{feedback[i + 3]}, double{feedback[i + 4]});
    }
    ASSERT_EQ(seen.size(), static_cast<size_t>(run.vertices));
    EXPECT_NEAR(seen.front().x, 52.0, 1e-3);
    EXPECT_NEAR(seen.front().y, 32.0, 1e-3);
    if (run.sweep == 90) {
      EXPECT_NEAR(seen.back().x, 32.0, 1e-3);
      EXPECT_NEAR(seen.back().y, 52.0, 1e-3);
      ExpectRectNear(bounds, Box(32, 52, 52, 32), 1e-3);
    } else {
      EXPECT_EQ(seen.front(), seen.back());
    }
  }
}

// Twice the signed area: positive for a counter-clockwise outline.
double SignedArea2(const CArray<CDPoint>& pts) {
  double a = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    const CDPoint& p = pts[i];
    // The index wraps round, so the edge from the last point to the first counts as well.
    const CDPoint& q = pts[(i + 1) % pts.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return a;
}

TEST(BuildSlotOutline, HalfCirclesRoundEndThenStart) {
  CArray<CDPoint> out;
  // Three points per half circle make six. The first three go round the end point from its lower
  // side over the tip to its upper side, the next three round the start point from top to bottom.
  // The straight sides need no points of their own: they join (100, 10) to (0, 10) and, on
  // closing, (0, -10) to (100, -10).
  ASSERT_EQ(BuildSlotOutline(CDPoint(0.0, 0.0), CDPoint(100.0, 0.0), out, 10, 3), 6);
  const CArray<CDPoint> want = {{100.0, -10.0}, {110.0, 0.0}, {100.0, 10.0}, {0.0, 10.0}, {-10.0, 0.0}, {0.0, -10.0}};
  ASSERT_EQ(out.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(out[i].x, want[i].x, 1e-9);
    EXPECT_NEAR(out[i].y, want[i].y, 1e-9);
  }

  // Along a diagonal with the callers' 20 points per half circle: counter-clockwise, on the
  // circles' rims.
  ASSERT_EQ(BuildSlotOutline(CDPoint(5.0, 5.0), CDPoint(-50.0, 80.0), out, 25, 20), 40);
  EXPECT_GT(SignedArea2(out), 0);
  for (int i = 0; i < 40; ++i) {
    // The first half of the outline belongs to the end point and the second half to the start
    // point, each point one radius from its own centre.
    const CDPoint centre = i < 20 ? CDPoint(-50.0, 80.0) : CDPoint(5.0, 5.0);
    EXPECT_NEAR(PointDistance(out[i], centre), 25.0, 1e-9);
  }
}

// n is the number of points per half circle, so a full outline has twice as many.
struct SlotCase {
  const char* name;
  double radius;
  int n;
  int points;
};

// An n of zero or less is derived as radius / 8, rounded: 80 gives 10, so 20 points in all, while
// 10 gives 1.25 and then 1. Fewer than 2 per half circle is raised to 2, which makes 4. The upper
// cap keeps a huge radius from asking for an array of that size.
TEST(BuildSlotOutline, DegenerateInput) {
  const std::vector<SlotCase> cases = {
      {"radius 0 gives nothing", 0, 20, 0},
      {"negative radius gives nothing", -5, 20, 0},
      {"NaN radius gives nothing", kNaN, 20, 0},
      {"n from the radius: 80 / 8", 80, 0, 20},
      {"n = 1 is taken as 2", 10, 1, 4},
      {"n from a radius of 10 rounds to 1, taken as 2", 10, -3, 4},
      {"n from a radius of 3 rounds to 0, taken as 2", 3, 0, 4},
      {"n from a huge radius is capped", 1e300, 0, 2 * kMaxSlotHalfPoints},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The array starts with three marked points, so it shows both that a rejected radius leaves it
    // alone and that a valid one replaces its contents.
    CArray<CDPoint> out(3, CDPoint(1.0, 2.0));
    const int got = BuildSlotOutline(CDPoint(0.0, 0.0), CDPoint(0.0, 40.0), out, c.radius, c.n);
    EXPECT_EQ(got, c.points);
    if (c.points == 0) {
      EXPECT_EQ(out, CArray<CDPoint>(3, CDPoint(1.0, 2.0)));  // untouched
      continue;
    }
    ASSERT_EQ(out.size(), static_cast<size_t>(c.points));
    for (const CDPoint& p : out) {
      // Matters most for the radius of 1e300, which still fits a double, so its rim must not
      // overflow to infinity.
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
  }
}

}  // namespace
