// CmyEllipse and CmyArc as model objects: defaults, records against hand-made bytes, the angular
// range and its grips' editing, the radii that follow the box, the arc's outline, ends, tool
// paths per machining type, transforms, closed chains and status texts.
#include "shapes/my_ellipse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/shape_list.h"
#include "core/units.h"
#include "fixtures/builtin_tools_test.h"
#include "fixtures/point_lists.h"
#include "fixtures/shape_record_bytes.h"
#include "platform/archive.h"
#include "platform/type_registry.h"
#include "shapes/my_arc.h"

namespace {

using fixtures::RecordBytes;

// Radians per degree. The tests state angles in degrees while the std functions take radians, so
// 90 * kDeg is a quarter turn.
constexpr double kDeg = 3.14159265358979323846 / 180;

// The caller owns the new object. Load checks the result for null, so a tag that yields no object
// must be handled by whoever calls this.
std::unique_ptr<CShape> Create(int32_t tag) { return TypeRegistry<CShape>::Instance().Create(tag); }

// Serialize writes the type tag itself when storing, so the bytes start with the tag and compare
// directly with EllipseRecord. Reading is not symmetric: there the tag has to be taken off before
// Serialize is called.
std::vector<uint8_t> Store(CShape& s) {
  CArchive ar;
  s.Serialize(ar);
  return ar.TakeBytes();
}

// A record read as a list reads it: the tag first, then the object of that tag.
std::unique_ptr<CShape> Load(const std::vector<uint8_t>& bytes) {
  // Reading the tag here moves the archive on by four bytes, which leaves Serialize at the
  // version, where it expects to start.
  CArchive ar(bytes);
  std::unique_ptr<CShape> s = Create(ar.ReadInt32());
  if (!s) return nullptr;
  s->Serialize(ar);
  // Bytes left over mean that the reader and the record disagree about the layout, even if the
  // values read so far look right. The check does not stop the load, so the caller still gets the
  // shape.
  EXPECT_EQ(ar.Remaining(), 0u);
  return s;
}

// An arc of radius r about the origin over the range.
std::unique_ptr<CmyArc> Arc(double r, double start, double sweep) {
  // The box reaches r to both sides of the origin on both axes, which makes the two radii equal
  // and puts the centre at (0, 0). The angles go through the public setters, so they are wrapped
  // or bounded: a start of 270 is stored as -90.
  auto a = std::make_unique<CmyArc>();
  a->SetRectXYXY(-r, -r, r, r);
  a->SetStartAngle(start);
  a->SetSweep(sweep);
  return a;
}

// ---- Defaults and records -------------------------------------------------------------------

TEST(Ellipse, DefaultsOfEllipseAndArc) {
  // Both shapes are declared before the table because its rows hold references to them; as
  // temporaries they would be gone before the loop runs.
  CmyEllipse e;
  CmyArc a;
  struct Case {
    const CmyEllipse& s;
    int type;
    const char* cls;
    const char* name;
    int mode;
    int tool;
    // Expected from IsOpenPath and from IsLineLike alike: the closed ellipse answers FALSE to
    // both, the arc TRUE.
    BOOL open;
  } cases[] = {
      {e, 5, "CmyEllipse", "Ellipse", 0x40220, 5, FALSE},
      {a, 7, "CmyArc", "Arc", 0x50210, 7, TRUE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    EXPECT_EQ(c.s.GetType(), c.type);
    EXPECT_EQ(c.s.GetClassName(), c.cls);
    EXPECT_EQ(c.s.m_name, c.name);
    EXPECT_EQ(c.s.m_mode, c.mode);
    EXPECT_EQ(c.s.m_toolIndex, c.tool);
    EXPECT_EQ(c.s.GetStartAngle(), 0);
    EXPECT_EQ(c.s.GetSweep(), 360);
    EXPECT_EQ(c.s.GetSlantA(), 0);
    EXPECT_EQ(c.s.GetSlantB(), 0);
    EXPECT_EQ(c.s.IsOpenPath(), c.open);
    EXPECT_EQ(c.s.IsLineLike(), c.open);
  }
}

// The record of an ellipse or arc laid out by hand: tag, version, the shape record of a
// 2000 x 1000 box pinned at (300, -400) with its radii, then the start angle and the sweep.
std::vector<uint8_t> EllipseRecord(int32_t tag, int32_t version, double start, double sweep) {
  // Fields not set here keep the defaults of ShapeFields. Those set must agree with the box that
  // the round-trip test builds from corners: (-700 + 1300) / 2 = 300 and (-900 + 100) / 2 = -400
  // give the pin at the box's middle.
  fixtures::ShapeFields f;
  f.name = tag == 5 ? "Ellipse" : "Arc";
  f.mode = tag == 5 ? 0x40220 : 0x50210;
  f.toolIndex = tag == 5 ? 5 : 7;
  f.width = 2000;
  f.height = 1000;
  f.pinX = 300;
  f.pinY = -400;
  f.pinFracX = 0.5;
  f.pinFracY = 0.5;
  f.paramA = 1000;  // the radii follow the box
  f.paramB = 500;
  RecordBytes b;
  // The version is a parameter so that a test can vary it without touching the rest of the record.
  b.I32(tag).I32(version);
  fixtures::AppendShapeRecord(b, f);
  b.F64(start).F64(sweep);
  return b.Bytes();
}

// Checks writing and reading separately against the same hand-made bytes, so an error made alike
// in both directions cannot cancel out as it would in a plain round trip.
TEST(Ellipse, RecordsMatchHandMadeBytesBothWays) {
  struct Case {
    int32_t tag;
    double start, sweep;
  } cases[] = {{5, 0, 360}, {5, -45.5, 90}, {7, 30, -120}, {7, 180, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tag " << c.tag << " start " << c.start << " sweep " << c.sweep);
    const std::vector<uint8_t> bytes = EllipseRecord(c.tag, 1, c.start, c.sweep);
    // Length of the stored name, "Ellipse" or "Arc", the one part of the size that differs between
    // the two kinds.
    const size_t name = c.tag == 5 ? 7 : 3;
    // The last 16 bytes are the two doubles of the range. For the ellipse the sum is 8 + 380 + 8 +
    // 12 + 16 = 424, for the arc 420. It is asserted first because the cuts below depend on the
    // length.
    ASSERT_EQ(bytes.size(), 8u + 380u + (1 + name) + 12u + 16u);  // with the name and the description

    // Written by a shape made through the public setters.
    std::unique_ptr<CShape> made = Create(c.tag);
    auto* e = dynamic_cast<CmyEllipse*>(made.get());
    ASSERT_NE(e, nullptr);
    // These corners give the 2000 x 1000 box of the record; the radii 1000 and 500 are not set
    // here but must come out of the box.
    e->SetRectXYXY(-700, -900, 1300, 100);
    e->SetStartAngle(c.start);
    e->SetSweep(c.sweep);
    EXPECT_EQ(Store(*e), bytes);

    // Read back from the bytes, with any version, and written again byte for byte.
    std::unique_ptr<CShape> loaded = Load(EllipseRecord(c.tag, 9, c.start, c.sweep));
    // The loaded record carries version 9, yet the store further down must equal the bytes with
    // version 1: the version read is accepted and not kept.
    auto* l = dynamic_cast<CmyEllipse*>(loaded.get());
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->GetType(), c.tag);
    EXPECT_EQ(l->GetStartAngle(), c.start);
    EXPECT_EQ(l->GetSweep(), c.sweep);
    EXPECT_EQ(l->m_startAngleSaved, c.start);  // SaveState after loading
    EXPECT_EQ(l->m_sweepSaved, c.sweep);
    EXPECT_EQ(l->m_savedWidth, 2000);
    EXPECT_EQ(Store(*l), bytes);

    // Every record cut short is refused.
    for (size_t n = 4; n < bytes.size(); ++n) {
      // A new shape for each length, so no cut starts from the state a failed read left behind.
      // The copy skips the tag and ends before byte n: n = 4 gives an empty archive, the last n a
      // record lacking one byte.
      std::unique_ptr<CShape> t = Create(c.tag);
      CArchive cut(std::vector<uint8_t>(bytes.begin() + 4, bytes.begin() + static_cast<std::ptrdiff_t>(n)));
      EXPECT_THROW(t->Serialize(cut), CArchiveException) << "cut at " << n;
    }
  }
}

// Two kinds of bad input are kept apart. NaN and infinity cannot be brought into a range and fail
// the load; finite angles are accepted and bounded as the setters do it, so a start of 270 becomes
// -90 and a sweep of -720 becomes -360.
TEST(Ellipse, LoadingRefusesAnglesThatAreNoNumbersAndBoundsTheRest) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    int32_t tag;
    double start, sweep;
    bool refused;
    double wantStart, wantSweep;
  } cases[] = {
      {7, nan, 90, true, 0, 0},     {7, 0, nan, true, 0, 0},           {5, inf, 90, true, 0, 0},
      {7, 0, -inf, true, 0, 0},     {7, 270, 90, false, -90, 90},      {7, 540, -720, false, 180, -360},
      {5, 0, 1e300, false, 0, 360}, {7, -1e300, -400, false, 0, -360},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tag " << c.tag << " start " << c.start << " sweep " << c.sweep);
    const std::vector<uint8_t> bytes = EllipseRecord(c.tag, 1, c.start, c.sweep);
    if (c.refused) {
      std::unique_ptr<CShape> s = Create(c.tag);
      CArchive in(std::vector<uint8_t>(bytes.begin() + 4, bytes.end()));
      // A try block instead of EXPECT_THROW, because the cause inside the exception is checked
      // too: a bad number must be reported as badFormat.
      try {
        s->Serialize(in);
        ADD_FAILURE() << "read without error";
      } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badFormat);
      }
      // A refused record leaves no values to compare, so the wanted angles in those rows are mere
      // fillers.
      continue;
    }
    std::unique_ptr<CShape> s = Load(bytes);
    auto* e = dynamic_cast<CmyEllipse*>(s.get());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetStartAngle(), c.wantStart);
    EXPECT_EQ(e->GetSweep(), c.wantSweep);
  }
  // A sweep bounded on loading keeps the outline to one full turn.
  std::unique_ptr<CShape> s = Load(EllipseRecord(7, 1, 0, -1e9));
  // The sweep of -1e9 is bounded to -360, which gives 360 / 2 + 1 = 181 points. Taken as stored,
  // it would ask for about 500 million.
  CArray<CDPoint> outline;
  EXPECT_EQ(s->GetOutline(outline, TRUE, 0), 181);
}

TEST(Ellipse, CopiesKeepTheKindTheRangeAndItsBackups) {
  auto a = Arc(1000, 40, -70);
  // The backup takes the sweep of -70, then the live value moves to 15. With the two different, a
  // copy that filled the backup from the live value would be noticed.
  a->SaveState();
  a->SetSweep(15);
  for (const std::unique_ptr<CShape>& copy : {std::unique_ptr<CShape>(a->Clone())}) {
    // typeid gives the dynamic type when applied to a reference to a polymorphic object, so this
    // proves that Clone made a CmyArc and not a sliced CmyEllipse. The static_cast below relies on
    // it.
    const CShape& made = *copy;
    ASSERT_TRUE(typeid(made) == typeid(CmyArc));
    const auto& c = static_cast<const CmyArc&>(*copy);
    EXPECT_EQ(c.GetStartAngle(), 40);
    EXPECT_EQ(c.GetSweep(), 15);
    EXPECT_EQ(c.m_sweepSaved, -70);
  }
  CmyArc target;
  target.CopyFrom(*a);
  EXPECT_EQ(target.GetSweep(), 15);
  EXPECT_EQ(target.m_sweepSaved, -70);
  // RestoreState returns to the backups and the outline follows.
  a->RestoreState();
  EXPECT_EQ(a->GetSweep(), -70);
  // The restored sweep of -70 gives 70 / 2 + 1 = 36 points; the discarded sweep of 15 would give
  // far fewer, so the count shows that the outline follows the restored value.
  CArray<CDPoint> outline;
  EXPECT_EQ(a->GetOutline(outline, TRUE, 0), 36);
}

// ---- Angles, radii and the grips' editing ------------------------------------------------

TEST(Ellipse, AngleSettersKeepTheirRanges) {
  // One input feeds both setters because their rules differ. The start wraps by full turns, and
  // both -180 and 180 stay as they are: 540 becomes 180, -360 becomes 0. The sweep is clamped to
  // one turn either way and keeps its sign: 540 becomes 360, -720 becomes -360.
  struct Case {
    double set;
    double start;  // stored by SetStartAngle
    double sweep;  // stored by SetSweep
  } cases[] = {{270, -90, 270}, {540, 180, 360}, {-180, -180, -180}, {720, 0, 360},
               {-720, 0, -360}, {-360, 0, -360}, {45, 45, 45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    CmyEllipse e;
    e.SetStartAngle(c.set);
    e.SetSweep(c.set);
    EXPECT_EQ(e.GetStartAngle(), c.start);
    EXPECT_EQ(e.GetSweep(), c.sweep);
  }
}

// The radii are stored as shape parameters and also written to the record, so whichever call
// resizes the box has to refresh them. Each row changes the box through another entry point.
TEST(Ellipse, StoredRadiiFollowEveryChangeOfTheBox) {
  struct Case {
    const char* what;
    std::function<void(CmyEllipse&)> change;
    // Half the new width and height. From the 2000 x 2000 start box, a width of 5000 gives 2500
    // and leaves the other radius at 1000, and shrinking by 100 on all sides gives 900 for both.
    double a, b;  // stored radii after it
  } cases[] = {
      {"box from corners", [](CmyEllipse& e) { e.SetRectXYXY(0, 0, 3000, 1000); }, 1500, 500},
      {"box from a rectangle", [](CmyEllipse& e) { e.SetRectFromCDRect(CDRect(0.0, 0.0, 800.0, 600.0)); }, 400, 300},
      {"integer box", [](CmyEllipse& e) { e.SetRectInt(0, 700, 200, 0); }, 100, 350},
      {"circle", [](CmyEllipse& e) { e.SetCircle(CDPoint(5, 5), 250); }, 250, 250},
      {"fit to a rectangle", [](CmyEllipse& e) { e.FitToRect(CDRect(0.0, 0.0, 1200.0, 400.0), 1); }, 600, 200},
      {"bounds", [](CmyEllipse& e) { e.SetBoundsXYXY(0, 0, 100, 900, 1); }, 50, 450},
      {"width", [](CmyEllipse& e) { e.SetWidth(5000, FALSE); }, 2500, 1000},
      {"height", [](CmyEllipse& e) { e.SetHeight(100, FALSE); }, 1000, 50},
      {"shrink", [](CmyEllipse& e) { e.Shrink(100); }, 900, 900},
      {"parameter setters do nothing", [](CmyEllipse& e) { e.SetParamA(5), e.SetParamB(6), e.SetParamAB(7); }, 1000,
       1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CmyEllipse e;
    // Same start for every row, with both radii at 1000, so a radius that a row does not change is
    // expected to stay 1000.
    e.SetRectXYXY(-1000, -1000, 1000, 1000);
    c.change(e);
    EXPECT_DOUBLE_EQ(e.m_paramA, c.a);
    EXPECT_DOUBLE_EQ(e.m_paramB, c.b);
    // The getters must agree with the box as well as with the stored fields, or records and
    // drawing could use different radii.
    EXPECT_DOUBLE_EQ(e.GetParamA(), e.GetWidth() / 2);
    EXPECT_DOUBLE_EQ(e.GetParamB(), e.GetHeight() / 2);
  }
}

// The range is kept, stored and editable on an ellipse but has no effect on its outline; CmyArc is
// the kind that draws just the range. The comparison therefore uses a tolerance of 0.
TEST(Ellipse, TheRangeNeverChangesTheEllipsesOutline) {
  CmyEllipse full, part;
  full.SetRectXYXY(0, 0, 2000, 1000);
  part.SetRectXYXY(0, 0, 2000, 1000);
  part.SetStartAngle(45);
  part.SetSweep(-30);
  CArray<CDPoint> a, b;
  full.GetOutline(a, TRUE, 0);
  part.GetOutline(b, TRUE, 0);
  fixtures::ExpectPoints(b, a, 0, "outline");
  // The rectangle's outline with radii of half the box: its widest points are the box's sides.
  const CDRect bounds = GetPointsBounds(a);
  EXPECT_NEAR(bounds.left, 0, 1e-6);
  EXPECT_NEAR(bounds.right, 2000, 1e-6);
  // The top is the larger y, as the box runs from 0 to 1000 upwards.
  EXPECT_NEAR(bounds.top, 1000, 1e-6);
}

// Dragging the start holds the end still: with start 30 and sweep 60 the end is at 90, so a start
// of 100 leaves -10, and one turn is added to keep the arc positive, giving 350. A short arc is
// the exception: start 0, sweep 20 dragged to 25 becomes -5. Dragging the end leaves the start
// alone.
TEST(Ellipse, DraggingTheGripsMovesOneEndAndKeepsTheDirection) {
  enum Grip { kStart, kEnd };
  struct Case {
    const char* what;
    double start, sweep;
    Grip grip;
    double toward;  // direction of the mouse from the centre, degrees
    // Grid in degrees for the dragged angle, 0 for none. With 15, a direction of 37 goes to 30 and
    // the halfway 37.5 goes up to 45.
    double step;
    double wantStart, wantSweep;
  } cases[] = {
      {"start to 30", 0, 90, kStart, 30, 0, 30, 60},
      {"start on to 100: the sign rule", 30, 60, kStart, 100, 0, 100, 350},
      {"start across the end of a short arc: the arc turns", 0, 20, kStart, 25, 0, 25, -5},
      {"start of a clockwise arc", 0, -90, kStart, -30, 0, -30, -60},
      {"end of a zero arc clockwise", 0, 0, kEnd, -10, 0, 0, -10},
      {"end of a zero arc counter-clockwise: the wrap", 0, 0, kEnd, 10, 0, 0, 10},
      {"new arc moved 5 degrees counter-clockwise", 40, 0, kEnd, 45, 0, 40, 5},
      {"end of a positive arc behind its start", 90, 45, kEnd, 60, 0, 90, 330},
      {"end snapped down", 0, 90, kEnd, 37, 15, 0, 30},
      {"end snapped up", 0, 90, kEnd, 37.5, 15, 0, 45},
      {"start snapped", 0, 90, kStart, 37, 15, 30, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An ellipse 2000 x 1000: directions are taken from the centre as seen, not as parameters.
    CmyEllipse e;
    // Unequal radii make the seen direction differ from the ellipse's parameter angle: at 30
    // degrees as seen the parameter would be about 49, so mixing up the two fails the test. The
    // centre lies at (2000, 1000), away from the origin.
    e.SetRectXYXY(1000, 500, 3000, 1500);
    e.SetStartAngle(c.start);
    e.SetSweep(c.sweep);
    // The distance of 800 puts the mouse off the curve for most directions, which is fine as the
    // direction alone decides the result.
    const CDPoint p(2000 + 800 * std::cos(c.toward * kDeg), 1000 + 800 * std::sin(c.toward * kDeg));
    if (c.grip == kStart)
      e.DragStartPoint(p, c.step);
    else
      e.DragEndPoint(p, c.step);
    EXPECT_NEAR(e.GetStartAngle(), c.wantStart, 1e-9);
    EXPECT_NEAR(e.GetSweep(), c.wantSweep, 1e-9);
  }
}

// ---- The arc's outline, ends, paths and transforms -----------------------------------------

TEST(Arc, OutlineHasOnePointPerTwoDegreesWithBothEnds) {
  // The count is the size of the sweep divided by 2, plus 1, and at least 2: a sweep of -90 gives
  // 46 points, and sweeps of 1 and 0 both give 2. A zero sweep thus yields its start point twice.
  struct Case {
    double start, sweep;
    size_t count;
    double firstX, firstY, lastX, lastY;
  } cases[] = {
      {0, 360, 181, 1000, 0, 1000, 0},         {0, 90, 46, 1000, 0, 0, 1000},   {0, -90, 46, 1000, 0, 0, -1000},
      {90, 1, 2, 0, 1000, -17.4524, 999.8477}, {180, 0, 2, -1000, 0, -1000, 0}, {-90, 180, 91, 0, -1000, 0, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " over " << c.sweep);
    auto a = Arc(1000, c.start, c.sweep);
    CArray<CDPoint> out;
    EXPECT_EQ(a->GetOutline(out, TRUE, 0), static_cast<int>(c.count));
    // Asserted, not just expected, because front() and back() below must not be called on an empty
    // list.
    ASSERT_EQ(out.size(), c.count);
    EXPECT_NEAR(out.front().x, c.firstX, 1e-3);
    EXPECT_NEAR(out.front().y, c.firstY, 1e-3);
    EXPECT_NEAR(out.back().x, c.lastX, 1e-3);
    EXPECT_NEAR(out.back().y, c.lastY, 1e-3);
    // The grown outline lies on the larger ellipse.
    a->GetOutline(out, FALSE, 50);
    // Radius 1000 grown by 50. The list is reused from the call above, so the old points must be
    // replaced.
    EXPECT_NEAR(std::hypot(out.front().x, out.front().y), 1050, 1e-3);
  }
}

// The path tests pick tools by index, so they run on the fixture with the built-in tools.
class ArcPaths : public fixtures::BuiltinToolsTest {};

TEST_F(ArcPaths, ToolPathPerMachiningTypeFollowsTheOpenPathRules) {
  // A quarter circle of 10 mm radius, counter-clockwise from (1000, 0) to (0, 1000): 46 points.
  // Its first segment runs at 91 degrees, its last at 179; right of travel is outward.
  const double s1 = std::sin(91 * kDeg), c1 = -std::cos(91 * kDeg);  // right normal at the start
  const double s2 = std::sin(179 * kDeg), c2 = -std::cos(179 * kDeg);
  constexpr int kLeft = MODE_DIR_LEFT, kRight = MODE_DIR_RIGHT, kDia = MODE_USE_TOOL_DIAMETER;
  struct Case {
    const char* what;
    int mode;
    int tool;
    double lineWidth;  // mm
    // Built from passes of 46 points: three make 138, and the cavity adds one point back at the
    // end for 139. The loop round the slot is two sides plus the closing point, 93. Engraving
    // repeats its last point, 47.
    size_t count;
    double fx, fy, lx, ly;  // first and last point
  } cases[] = {
      {"centre, tool diameter: on the line", MT_CENTER | kLeft | kDia, 3, 3, 46, 1000, 0, 0, 1000},
      {"centre, 3 mm groove: three passes", MT_CENTER | kLeft, 3, 3, 138, 1000, 0, 50.05 * s2, 1000 + 50.05 * c2},
      {"outside: one pass a tool radius out", MT_OUTSIDE | kLeft, 3, 3, 46, 1000 + 100.1 * s1, 100.1 * c1, 100.1 * s2,
       1000 + 100.1 * c2},
      {"inside: one pass a tool radius in", MT_INSIDE | kLeft, 3, 3, 46, 1000 - 100.1 * s1, -100.1 * c1, -100.1 * s2,
       1000 - 100.1 * c2},
      {"outside on the Right side: in", MT_OUTSIDE | kRight, 3, 3, 46, 1000 - 100.1 * s1, -100.1 * c1, -100.1 * s2,
       1000 - 100.1 * c2},
      {"engraving, tool diameter: the line and its end again", MT_ENGRAVING | kLeft | kDia, 7, 3, 47, 1000, 0, 0, 1000},
      {"cavity groove: three passes back to the end", MT_CAVITY | kLeft, 3, 3, 139, 1000, 0, 0, 1000},
      {"through cut: a closed loop round the slot", MT_THRU_HOLE | kLeft, 3, 3, 93, 1000 - 50.05 * s1, -50.05 * c1,
       1000 - 50.05 * s1, -50.05 * c1},
      {"through cut, tool diameter: on the line", MT_THRU_HOLE | kLeft | kDia, 3, 3, 46, 1000, 0, 0, 1000},
      {"tool wider than the line: no path", MT_CENTER | kLeft, 5, 2, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto a = Arc(1000, 0, 90);
    a->m_mode = c.mode;
    a->SetTool(c.tool);
    a->SetLineWidth(c.lineWidth);
    // Fills the cached tool path read below from the mode, tool and line width, so those three
    // have to be set first.
    a->BuildPaths();
    ASSERT_EQ(a->GetCachedToolPath().size(), c.count);
    // A tool wider than the line gives an empty path, which has no first or last point to compare.
    if (c.count == 0) continue;
    EXPECT_NEAR(a->GetCachedToolPath().front().x, c.fx, 1e-3);
    EXPECT_NEAR(a->GetCachedToolPath().front().y, c.fy, 1e-3);
    EXPECT_NEAR(a->GetCachedToolPath().back().x, c.lx, 1e-3);
    EXPECT_NEAR(a->GetCachedToolPath().back().y, c.ly, 1e-3);
  }
}

TEST_F(ArcPaths, MilledAreaAndBoundsComeFromThePath) {
  auto a = Arc(1000, 0, 90);  // engraving with the 0.4 mm tool's diameter: r = 20, 2 corner points per arc
  CArray<CDPoint> outline, area;
  a->GetOutline(outline, TRUE, 0);
  // Two sides of 46 points plus four corner arcs of two points, 100 in all.
  EXPECT_EQ(a->GetMilledArea(area, 20, outline, 1.0), 2 * 46 + 4 * 2);
  EXPECT_EQ(area.size(), 100u);
  // Cutting outside the line leaves no milled area to report: the result is 0 and the list stays
  // empty.
  a->m_mode = WithMachiningType(a->m_mode, MT_OUTSIDE);
  CArray<CDPoint> none;
  EXPECT_EQ(a->GetMilledArea(none, 20, outline, 1.0), 0);
  EXPECT_TRUE(none.empty());

  // Bounds of the tool path (built here): the quarter's own extent, grown by the tool with flag 1.
  a->m_mode = WithMachiningType(a->m_mode, MT_ENGRAVING);
  // Assigning m_mode directly does not tell the cache anything, so it is dropped by hand;
  // GetBoundRect then has to build the path again, which the check after it confirms.
  a->InvalidateCache();
  const CDRect b = a->GetBoundRect(0);
  EXPECT_FALSE(a->GetCachedToolPath().empty());
  EXPECT_NEAR(b.left, 0, 1e-3);
  EXPECT_NEAR(b.bottom, 0, 1e-3);
  EXPECT_NEAR(b.right, 1000, 1e-3);
  EXPECT_NEAR(b.top, 1000, 1e-3);
  const CDRect grown = a->GetBoundRect(1);
  // The extent of 1000 plus the tool radius of 20.
  EXPECT_NEAR(grown.right, 1020, 1e-3);
}

TEST(Arc, EndsFollowTheWorldOutlineUnderEveryTransform) {
  struct Case {
    const char* what;
    bool flipH, flipV;
    double angle;
    // True for exactly one flip, which mirrors the arc and so turns its direction round; two flips
    // cancel out. GetStartPoint and GetEndPoint follow the world outline and change places with
    // it.
    bool runsBack;  // the world outline runs from the arc's end to its start
  } cases[] = {
      {"plain", false, false, 0, false},
      {"turned", false, false, 35, false},
      {"flipped left-right", true, false, 0, true},
      {"flipped top-bottom", false, true, 20, true},
      {"flipped both ways", true, true, -60, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto a = std::make_unique<CmyArc>();
    a->SetRectXYXY(100, 200, 2100, 1200);
    // The pin lies off the centre, so flips and turns also move the box; ends computed about the
    // wrong point would miss the outline.
    a->SetPinFraction(0.2, 0.7);
    a->SetStartAngle(10);
    a->SetSweep(130);
    if (c.flipH) a->FlipH(0);
    if (c.flipV) a->FlipV(0);
    a->SetAngle(c.angle);
    CArray<CDPoint> out;
    a->GetOutline(out, TRUE, 0);
    // A sweep of 130 gives 130 / 2 + 1 points.
    ASSERT_EQ(out.size(), 66u);
    const CDPoint s = a->GetStartPoint(), e = a->GetEndPoint();
    EXPECT_NEAR(s.x, out.front().x, 0.01);
    EXPECT_NEAR(s.y, out.front().y, 0.01);
    EXPECT_NEAR(e.x, out.back().x, 0.01);
    EXPECT_NEAR(e.y, out.back().y, 0.01);
    // The grip's start keeps its meaning: the point at the start angle.
    const CDPoint grip = a->GetArcStartPoint(TRUE);
    const CDPoint& at = c.runsBack ? out.back() : out.front();
    EXPECT_NEAR(grip.x, at.x, 0.01);
    EXPECT_NEAR(grip.y, at.y, 0.01);
  }
}

TEST(Arc, ReverseDirectionKeepsTheShapeAndSwapsTheSide) {
  // The end lies at 170 + 30 = 200, which wraps to -160 as the new start; the sweep changes its
  // sign to -30. This range makes the wrap part of the test.
  auto a = Arc(1000, 170, 30);
  CArray<CDPoint> before, after;
  a->GetOutline(before, TRUE, 0);
  a->ReverseDirection();
  EXPECT_EQ(a->GetStartAngle(), -160);
  EXPECT_EQ(a->GetSweep(), -30);
  EXPECT_TRUE(IsContourRight(a->m_mode));
  a->GetOutline(after, TRUE, 0);
  // Reversed in place, the old outline becomes the expected one: the same points met in the
  // opposite order.
  ReversePoints(before);
  fixtures::ExpectPoints(after, before, 1e-3, "reversed outline");
}

TEST(Arc, ChainThroughAMirroredArcStaysClosed) {
  // Two half circles of one circle; the lower one flipped left-right about its centre runs the
  // same way in the world as before, so the chain still closes.
  for (bool flip : {false, true}) {
    SCOPED_TRACE(flip ? "lower half flipped" : "plain");
    CShapeList root;
    // release() hands the arcs over to the list, and DeleteChildren frees them at the end of each
    // round.
    CmyArc* upper = Arc(1000, 0, 180).release();
    CmyArc* lower = Arc(1000, 180, 180).release();
    if (flip) lower->FlipH(0);
    root.AddTail(upper, 0);
    root.AddTail(lower, 0);
    // GroupSelected works on the selection, so all children are selected first. The new group is
    // then the tail of the root.
    root.Select(TRUE);
    root.GroupSelected();
    auto* group = dynamic_cast<CShapeList*>(root.GetTail());
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(group->IsClosedChain());
    EXPECT_TRUE(group->IsClosedLoop());
    CArray<CDPoint> outline;
    group->GetOutline(outline, TRUE, 0);
    // Each half has 91 points and the joint is counted once, 91 + 91 - 1 = 181. The closing point
    // remains as a repeat of the first.
    ASSERT_EQ(outline.size(), 181u);
    // Neighbours two degrees apart on radius 1000 are about 34.9 apart, so 40 allows the normal
    // step. A half joined the wrong way round would show up as a jump of about the diameter, 2000.
    for (size_t i = 1; i < outline.size(); ++i)
      ASSERT_LT(PointDistance(outline[i - 1], outline[i]), 40) << "a jump after point " << i;
    EXPECT_NEAR(PointDistance(outline.front(), outline.back()), 0, 0.01);
    root.DeleteChildren();
  }
}

TEST(Arc, AttachAndDetachKeepTheWorldOutline) {
  CShapeList root;
  // The raw pointer stays in use after release() while the list owns the arc; ownership comes back
  // to the test when the arc is unlinked below.
  CmyArc* arc = Arc(1000, 30, 200).release();
  arc->SetAngle(25);
  CArray<CDPoint> before, inGroup, after;
  arc->GetOutline(before, TRUE, 0);
  root.AddTail(arc, 0);
  // A second, smaller arc, since the group should hold more than the arc under test.
  root.AddTail(Arc(300, 0, 90).release(), 0);
  root.Select(TRUE);
  root.GroupSelected();
  arc->GetOutline(inGroup, TRUE, 0);
  fixtures::ExpectPoints(inGroup, before, 0.01, "in the group");
  auto* group = dynamic_cast<CShapeList*>(root.GetTail());
  ASSERT_NE(group, nullptr);
  // Unlink takes the arc out of the group's list and SetParent(nullptr) ends its tie to the
  // group's coordinates. Both come before the outline is read, which must still match the one
  // taken before grouping.
  arc->Unlink();
  arc->SetParent(nullptr);
  arc->GetOutline(after, TRUE, 0);
  fixtures::ExpectPoints(after, before, 0.01, "detached");
  // The unlinked arc is no longer freed by DeleteChildren, so it is deleted here; the call after
  // it frees the group with the other arc.
  delete arc;
  root.DeleteChildren();
}

// ---- Status texts -------------------------------------------------------------------------

TEST(Arc, StatusTextsInMillimetresAndInches) {
  // Radius 12.7 mm across, 6.35 mm high; start at (1270, 0), end at 90 degrees (0, 635).
  struct Case {
    const char* what;
    // Holds the length unit; with 0x100 added the text lists the two ends instead of the radius.
    // The radius shown is half the width, 12.70 mm, and the height does not appear.
    int unitWord;
    bool mirrored;
    double sweep;
    const char* text;
  } cases[] = {
      {"size, mm", LENGTH_MM, false, 90, "Radius= 12.70mm    Arc angle: 90.00 \xB0"},
      {"size, inch", LENGTH_INCH, false, 90, "Radius= 0.500in.    Arc angle: 90.00 \xB0"},
      {"size, half rounded away from zero", LENGTH_MM, false, -45.125, "Radius= 12.70mm    Arc angle: -45.13 \xB0"},
      {"ends, mm", 0x100 | LENGTH_MM, false, 90,
       "BeginX= 13.70mm   BeginY= -2.00mm    EndX= 1.00mm    EndY= 4.35mm   Arc= 90.00 \xB0"},
      {"ends, inch", 0x100 | LENGTH_INCH, false, 90,
       "BeginX= 0.539in.   BeginY= -0.079in.    EndX= 0.039in.    EndY= 0.171in.   Arc= 90.00 \xB0"},
      {"ends of a mirrored arc: the end first", 0x100 | LENGTH_MM, true, 90,
       "BeginX= 1.00mm   BeginY= 4.35mm    EndX= 13.70mm    EndY= -2.00mm   Arc= 90.00 \xB0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CmyArc a;
    a.SetRectXYXY(-1270, -635, 1270, 635);
    a.SetSweep(c.sweep);
    // The flip swaps which end is named first, while the coordinates printed remain those of the
    // unflipped row.
    if (c.mirrored) a.FlipV(0);
    std::string out;
    // The last two arguments are added to the coordinates shown: 1270 + 100 gives BeginX 13.70 mm
    // and 635 - 200 gives EndY 4.35 mm. The size texts do not change with them.
    EXPECT_EQ(a.GetStatusText(out, c.unitWord, 100, -200), 1);
    EXPECT_EQ(out, c.text);
  }
}

// An arc of no radius is its centre: one point, whatever the list held before, never points left
// over from it.
TEST(Ellipse, AnArcOfNoRadiusOutlinesItsCentreAlone) {
  // With a zero radius the usual 90 / 2 + 1 = 46 points would all coincide, so the outline is
  // reduced to one.
  const auto arc = Arc(0, 30, 90);
  arc->MoveTo(500, 700, 1);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // NaN is unequal to everything, itself included, so an old entry left in the list would fail the
  // comparisons below.
  CArray<CDPoint> out(64, CDPoint(nan, nan));
  EXPECT_EQ(arc->GetOutline(out, TRUE, 0), 1);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].x, 500);
  EXPECT_EQ(out[0].y, 700);
}

}  // namespace
