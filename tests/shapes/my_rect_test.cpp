// CmyRect: defaults, record, tool paths per machining type, milled band, automatic tool and the
// estimates of a design of rectangles.
#include "shapes/my_rect.h"
#include "shapes/rect_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/shape_arena.h"
#include "core/shape_list.h"
#include "core/tool.h"
#include "fixtures/builtin_tools_test.h"
#include "fixtures/point_lists.h"
#include "fixtures/shape_record_bytes.h"
#include "platform/archive.h"
#include "platform/type_registry.h"

namespace {

using fixtures::ExpectPoints;
using fixtures::Pts;

// Machining types are OR-ed with one contour side and, where wanted, kTable to form a whole m_mode
// value.
constexpr int kCenter = MT_CENTER, kOutside = MT_OUTSIDE, kInside = MT_INSIDE, kCavity = MT_CAVITY,
              kEngraving = MT_ENGRAVING, kThru = MT_THRU_HOLE;
// kTable is a separate flag: a test that leaves it out still names a tool by index, but its mode
// no longer says that the settings come from the tool table.
constexpr int kLeft = MODE_DIR_LEFT, kRight = MODE_DIR_RIGHT, kTable = MODE_FROM_TOOL_TABLE;

// Only type, diameter and pass depth are set, in mm; the remaining fields keep what CTool's
// constructor gives them.
CTool Tool(int type, double diameter, double passDepth) {
  CTool t;
  t.m_type = type;
  t.m_diameter = diameter;
  t.m_passDepth = passDepth;
  return t;
}

// Tests change m_tools in place or swap the whole table to steer what a rectangle finds under its
// tool index. Shapes are measured in 1/100 mm but tools in mm, so a tool radius is multiplied by
// 100 before it meets a shape.
class RectTest : public fixtures::BuiltinToolsTest {
 protected:
  // A rectangle of w x h (1/100 mm) centred on the origin.
  static std::unique_ptr<CmyRect> Rect(double w, double h, double rx, double ry, int mode, int tool) {
    auto r = std::make_unique<CmyRect>();
    // The centre lies on the origin, so a rotation about the centre is also one about the origin,
    // which the rotation test relies on.
    r->SetRectXYXY(-w / 2, -h / 2, w / 2, h / 2);
    r->m_paramA = rx;
    r->m_paramB = ry;
    // The default mode is replaced as a whole, so no default flag survives unless the caller
    // passes it.
    r->m_mode = mode;
    r->m_toolIndex = tool;
    return r;
  }
};

TEST_F(RectTest, Defaults) {
  CmyRect r;
  EXPECT_EQ(r.m_mode, 0x40220);
  EXPECT_EQ(r.m_paramA, 150);
  EXPECT_EQ(r.m_paramB, 150);
  EXPECT_EQ(r.m_name, "Rectangle");
  EXPECT_EQ(r.m_toolIndex, 5);
  EXPECT_EQ(r.GetSlantA(), 0);
  EXPECT_EQ(r.GetType(), 3);
  EXPECT_EQ(r.GetClassName(), "CmyRect");
  // Copies keep the kind: on the heap and in an undo snapshot's arena.
  std::unique_ptr<CShape> clone(r.Clone());
  // The arena has to outlive the copy made in it. That copy is used through a plain pointer and
  // not deleted here, while the heap copy belongs to the unique_ptr.
  CShapeArena arena;
  for (const CShape* copy : {clone.get(), r.CloneIn(arena)}) {
    // typeid on a dereferenced pointer gives the dynamic type, so a copy that came out as a base
    // class would fail here even with all its fields right.
    EXPECT_TRUE(typeid(*copy) == typeid(CmyRect));
    EXPECT_EQ(copy->GetType(), 3);
    EXPECT_EQ(copy->m_mode, 0x40220);
    EXPECT_EQ(copy->m_name, "Rectangle");
    EXPECT_EQ(copy->m_paramA, 150);
  }
}

// The rectangle record laid out by hand from the record table: tag 3, the version, the shape
// record of a 2000 x 1000 box pinned at (300, -400) with slants 12.5 and -7.5.
std::vector<uint8_t> RectRecord(int32_t version) {
  fixtures::ShapeFields f;
  f.userDoubles[1] = 12.5;  // slants
  f.userDoubles[2] = -7.5;
  f.name = "Rectangle";
  f.mode = 0x40220;  // through cut, Left, from the tool table
  f.width = 2000;
  f.height = 1000;
  f.pinX = 300;
  f.pinY = -400;
  f.pinFracX = 0.5;
  f.pinFracY = 0.5;
  f.paramA = 150;
  f.paramB = 150;
  fixtures::RecordBytes b;
  // The tag and the version take four bytes each. Loading tests skip the first four because the
  // reader starts at the version.
  b.I32(3).I32(version);
  fixtures::AppendShapeRecord(b, f);
  return b.Bytes();
}

TEST_F(RectTest, RecordBytes) {
  CmyRect r;
  // The pin is the middle of the box: (-700 + 1300) / 2 = 300 and (-900 + 100) / 2 = -400,
  // matching the fractions of 0.5 in the hand-made record.
  r.SetRectXYXY(-700, -900, 1300, 100);  // 2000 x 1000 with its pin at (300, -400)
  r.EditCold().m_userDoubles[1] = 12.5;
  r.EditCold().m_userDoubles[2] = -7.5;
  CArchive out;
  r.Serialize(out);
  // Version 1 is what Serialize writes; other versions appear only in records that are loaded.
  const std::vector<uint8_t> expected = RectRecord(1);
  EXPECT_EQ(expected.size(), 8u + 380u + 10u + 12u);
  EXPECT_EQ(out.Bytes(), expected);
}

TEST_F(RectTest, RecordLoadsByTagWhateverItsVersion) {
  std::vector<uint8_t> bytes = RectRecord(7);
  CArchive in(std::vector<uint8_t>(bytes.begin() + 4, bytes.end()));  // the tag read by the list
  std::unique_ptr<CShape> s = TypeRegistry<CShape>::Instance().Create(3);
  ASSERT_NE(s, nullptr);
  s->Serialize(in);
  // Nothing may be left over: a loader that took version 7 for another layout would stop early or
  // run past the end.
  EXPECT_EQ(in.Remaining(), 0u);
  EXPECT_EQ(s->GetClassName(), "CmyRect");
  EXPECT_EQ(s->m_width, 2000);
  EXPECT_EQ(s->m_pinX, 300);
  EXPECT_EQ(s->m_pinY, -400);
  EXPECT_EQ(s->GetSlantA(), 12.5);
  EXPECT_EQ(s->GetSlantB(), -7.5);
  EXPECT_EQ(s->m_savedWidth, 2000);  // SaveState after loading
  EXPECT_EQ(s->m_savedParamA, 150);

  // A record cut short ends in the archive's end-of-file error.
  CArchive cut(std::vector<uint8_t>(bytes.begin() + 4, bytes.end() - 1));
  // Only the last byte is missing, so everything before the final field still loads and the error
  // has to come from the end of the record.
  std::unique_ptr<CShape> t = TypeRegistry<CShape>::Instance().Create(3);
  EXPECT_THROW(t->Serialize(cut), CArchiveException);
}

// One rectangle with its expected tool path; sizes and radii are in 1/100 mm. The count is checked
// even when the points are listed.
struct PathCase {
  const char* what;
  double w, h, rx, ry;
  int mode;
  int tool;
  CArray<CDPoint> path;  // empty: only the count is checked
  size_t count;
};

TEST_F(RectTest, ToolPathPerMachiningType) {
  // How far the tool centre moves on each axis into a square corner, for a radius of 100. From
  // (400, 400) it goes to about (429.29, 429.29), which is 70.71 from both sides and so exactly
  // 100 from the corner (500, 500): the tool's edge just reaches it.
  const double c = 100 * (1 - std::sqrt(2.0) / 2);
  const PathCase cases[] = {
      {"through cut, 3 mm tool in 1.5 mm corners: sharp inset", 2000, 1000, 150, 150, kThru | kLeft | kTable, 5,
       Pts({{850, 350}, {850, -350}, {-850, -350}, {-850, 350}, {850, 350}}), 5},
      {"through cut, Right side: reversed", 2000, 1000, 150, 150, kThru | kRight | kTable, 5,
       Pts({{850, 350}, {-850, 350}, {-850, -350}, {850, -350}, {850, 350}}), 5},
      {"inside cut, square corners, 2 mm tool: corner excursions", 1000, 1000, 0, 0, kInside | kLeft, 3,
       Pts({{-400, 400},
            {400, 400},
            {400 + c, 400 + c},
            {400, 400},
            {400, -400},
            {400 + c, -400 - c},
            {400, -400},
            {-400, -400},
            {-400 - c, -400 - c},
            {-400, -400},
            {-400, 400},
            {-400 - c, 400 + c},
            {-400, 400}}),
       13},
      {"cavity 5t wide, square corners: contour and one ring", 500, 2000, 0, 0, kCavity | kRight, 3,
       Pts({{-150, 900},
            {150, 900},
            {150 + c, 900 + c},
            {150, 900},
            {150, -900},
            {150 + c, -900 - c},
            {150, -900},
            {-150, -900},
            {-150 - c, -900 - c},
            {-150, -900},
            {-150, 900},
            {-150 - c, 900 + c},
            {-150, 900},
            {50, 800},
            {50, -800},
            {-50, -800},
            {-50, 800},
            {50, 800}}),
       18},
      {"through cut, 2 mm tool in 1.5 mm corners: offset outline", 2000, 1000, 150, 150, kThru | kLeft, 3, {}, 41},
      {"outside cut, square corners: quarter circles, reversed on the Left side",
       2000,
       1000,
       0,
       0,
       kOutside | kLeft,
       3,
       {},
       66},
      {"outside cut, rounded corners: the outline offset outwards", 2000, 1000, 150, 150, kOutside | kLeft, 3, {}, 41},
      {"engraving follows the outline, closed once more", 2000, 1000, 150, 150, kEngraving | kLeft, 6, {}, 42},
  };
  // The listed coordinates follow from the radius. The 3 mm tool insets 1000 x 500 half sizes by
  // 150 to 850 x 350. In the cavity the contour lies at 250 - 100 = 150 and the ring one radius
  // further in at 50; 13 contour points and 5 ring points make 18. Engraving repeats the start of
  // the 41-point outline, hence 42.
  for (const auto& t : cases) {
    auto r = Rect(t.w, t.h, t.rx, t.ry, t.mode, t.tool);
    r->BuildPaths();
    EXPECT_EQ(r->GetCachedToolPath().size(), t.count) << t.what;
    if (!t.path.empty()) ExpectPoints(r->GetCachedToolPath(), t.path, 1e-9, t.what);
  }
}

TEST_F(RectTest, RotatedRectanglePathsAreTheUnrotatedOnesRotated) {
  // Box-based paths are mapped to the world; outline offsets start from the world outline.
  const struct {
    double rx, ry;
    int mode;
    int tool;
  } cases[] = {
      {0, 0, kInside | kLeft, 3},  {150, 150, kThru | kLeft, 5}, {150, 150, kThru | kRight, 3},
      {0, 0, kOutside | kLeft, 3}, {0, 0, kCavity | kLeft, 3},   {300, 100, kThru | kLeft, 1},
  };
  for (const auto& t : cases) {
    auto plain = Rect(2000, 1000, t.rx, t.ry, t.mode, t.tool);
    auto turned = Rect(2000, 1000, t.rx, t.ry, t.mode, t.tool);
    // The angle must be set before BuildPaths, since the cached path is what gets compared.
    turned->SetAngle(90);
    plain->BuildPaths();
    turned->BuildPaths();
    // Two empty paths would compare as equal, so the plain one must hold points first.
    ASSERT_FALSE(plain->GetCachedToolPath().empty()) << t.mode;
    CArray<CDPoint> expected;
    // A quarter turn anticlockwise about the origin takes (x, y) to (-y, x); (850, 350) becomes
    // (-350, 850).
    for (const auto& p : plain->GetCachedToolPath()) expected.emplace_back(-p.y, p.x);
    ExpectPoints(turned->GetCachedToolPath(), expected, 1e-6, "rotated by 90 degrees");
  }
}

TEST_F(RectTest, OutsidePathDirection) {
  auto r = Rect(2000, 1000, 0, 0, kOutside | kLeft, 3);
  r->BuildPaths();
  // Stops the test before the points are indexed if the path is shorter.
  ASSERT_EQ(r->GetCachedToolPath().size(), 66u);
  // Reversed: from the middle of the top side to the top-left quarter circle first.
  EXPECT_NEAR(r->GetCachedToolPath()[0].x, 0, 1e-9);
  // Half the height plus the tool radius: 500 + 100 = 600.
  EXPECT_NEAR(r->GetCachedToolPath()[0].y, 600, 1e-9);
  // The top side ends above the corner (-1000, 500), where the quarter circle around it begins.
  EXPECT_NEAR(r->GetCachedToolPath()[1].x, -1000, 1e-3);
  EXPECT_NEAR(r->GetCachedToolPath()[1].y, 600, 1e-3);
}

TEST_F(RectTest, ToolThatDoesNotFit) {
  // In the first case the half width of 100 is less than the tool radius of 150. In the second the
  // radii use up the whole box, leaving an ellipse whose tightest curvature radius is 200 * 200 /
  // 500 = 80, again below 150, although the box alone has room for the tool.
  const struct {
    const char* what;
    double w, h, rx, ry;
    int mode;
    int tool;
  } cases[] = {
      {"2 x 2 mm through cut with a 3 mm tool", 200, 200, 150, 150, kThru | kLeft, 5},
      {"10 x 4 mm corners of 5 and 2 mm with a 3 mm tool", 1000, 400, 500, 200, kThru | kLeft, 5},
      {"square outside path of a box of negative width (from a file)", -10, 1000, 0, 0, kOutside | kLeft, 3},
  };
  for (const auto& t : cases) {
    auto r = Rect(t.w, t.h, t.rx, t.ry, t.mode, t.tool);
    // Written straight to the field after the setup, so that the value reaches GetOutline and
    // GetToolPath as it stands.
    r->m_width = t.w;  // kept as a file gives it, even when negative
    CArray<CDPoint> outline, path;
    r->GetOutline(outline, TRUE, 0);
    // The result 16 is the bit 0x10 that BuildPaths passes on for unusable tools; success is 0.
    // The outline is an input here, so it has to be built first.
    EXPECT_EQ(r->GetToolPath(path, r->GetToolRadius() * 100, outline, 1.001, 0), 16) << t.what;
    EXPECT_TRUE(path.empty()) << t.what;
  }
}

TEST_F(RectTest, BadToolsFromAFileFailSafe) {
  // NaN needs its own case because each ordered comparison with it is false, so a plain test for
  // "diameter <= 0" would let it through.
  for (double dia : {-3.0, 0.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    m_tools[3].m_diameter = dia;
    auto r = Rect(2000, 1000, 150, 150, kCavity | kLeft, 3);
    // Masked, because only this bit of the result matters here.
    EXPECT_EQ(r->BuildPaths() & 0x10, 0x10) << dia;
    EXPECT_TRUE(r->GetCachedToolPath().empty()) << dia;
    CArray<CDPoint> rings;
    // Called directly, so the ring builder has to refuse the tool by itself rather than rely on
    // BuildPaths having done so.
    r->BuildAreaClearingPath(rings, 1);
    EXPECT_TRUE(rings.empty()) << dia;
  }
  // A tool far below any real size clears in a bounded number of rings.
  m_tools[3].m_diameter = 1e-9;
  auto r = Rect(2000, 1000, 0, 0, kCavity | kLeft, 3);
  r->BuildPaths();
  // Above 13 points there is more than the contour with its four corner excursions, so rings were
  // really added.
  EXPECT_GT(r->GetCachedToolPath().size(), 13u);
  // With five points to a ring this allows fewer than 1000 rings. Stepping by the radius of 5e-8
  // units across a half height of 500 would need about 1e10.
  EXPECT_LT(r->GetCachedToolPath().size(), 5u * 1000u);
}

TEST_F(RectTest, HostileValuesFromAFileStayBounded) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double sizes[] = {nan, inf, -inf, 1e300, -1e300, 0};
  const int modes[] = {kCenter, kOutside, kInside, kCavity, kEngraving, kThru, 0x7F};
  // One field is spoilt at a time in an otherwise valid rectangle, giving 6 x 7 x 5 = 210
  // combinations. Most results are ignored: the calls have to return, and the outline has to stay
  // within its limit.
  for (double v : sizes) {
    for (int mode : modes) {
      for (int field = 0; field < 5; ++field) {
        auto r = Rect(2000, 1000, 150, 50, mode | kLeft, 3);
        switch (field) {
          case 0:
            r->m_width = v;
            break;
          case 1:
            r->m_height = v;
            break;
          case 2:
            r->m_paramA = v;
            break;
          case 3:
            // Slot 1 of the user doubles is the first slant, the one GetSlantA reads.
            r->EditCold().m_userDoubles[1] = v;
            break;
          case 4:
            r->m_pinX = v;
            break;
        }
        r->BuildPaths();
        // Room for four corner arcs at their largest point count, plus a few extra points.
        EXPECT_LE(r->GetCachedOutline().size(), 4u * kMaxArcPoints + 10);
        CArray<CDPoint> band;
        r->GetMilledArea(band, 100, r->GetCachedOutline(), 1.0);
        int index = 0;
        r->GetAutoTool(index);
        r->GetMachiningTime(&m_tools, 2, 0);
      }
    }
  }
}

TEST_F(RectTest, EngravingBand) {
  auto r = Rect(2000, 1000, 150, 150, kEngraving | kLeft, 6);
  CArray<CDPoint> outline, band;
  r->GetOutline(outline, TRUE, 0);
  ASSERT_EQ(outline.size(), 41u);
  // The result is 0 whether or not a band is made, as the through cut below shows, so only the
  // size of the array tells the two apart.
  EXPECT_EQ(r->GetMilledArea(band, 10, outline, 1.0), 0);
  EXPECT_EQ(band.size(), 160u);

  // Mirrored in one axis the band runs the other way round.
  auto flipped = Rect(2000, 1000, 150, 150, kEngraving | kLeft, 6);
  // The same unmirrored outline is passed each time, so m_mirror alone accounts for the changed
  // order.
  flipped->m_mirror = MIRROR_X;
  CArray<CDPoint> flippedBand;
  flipped->GetMilledArea(flippedBand, 10, outline, 1.0);
  CArray<CDPoint> reversed(band.rbegin(), band.rend());
  ExpectPoints(flippedBand, reversed, 0, "reversed band");
  flipped->m_mirror = MIRROR_X | MIRROR_Y;
  // flippedBand still holds the previous band; the comparison holds only if GetMilledArea replaces
  // the contents instead of appending.
  flipped->GetMilledArea(flippedBand, 10, outline, 1.0);
  ExpectPoints(flippedBand, band, 0, "two mirrorings keep the order");

  auto thru = Rect(2000, 1000, 150, 150, kThru | kLeft, 6);
  CArray<CDPoint> none;
  EXPECT_EQ(thru->GetMilledArea(none, 10, outline, 1.0), 0);
  EXPECT_TRUE(none.empty());
}

TEST_F(RectTest, AutomaticTool) {
  // Entry 2 is an engraving tool between end mills: never a candidate.
  m_tools = {Tool(TOOLTYPE_NONE, 0, 0), Tool(TOOLTYPE_END_MILL, 1.0, 0.3), Tool(TOOLTYPE_ENGRAVER, 0.2, 0.2),
             Tool(TOOLTYPE_END_MILL, 2.0, 0.4), Tool(TOOLTYPE_END_MILL, 3.0, 0.5)};
  // An index of -1 with diameter 0 means that no tool was chosen. Otherwise the diameter is that
  // of the entry at the index.
  const struct {
    const char* what;
    double rx, ry;
    int mode;
    double lineWidth;
    int index;
    double diameter;
  } cases[] = {
      {"equal radii 1.5 mm: the 3 mm end mill", 150, 150, kThru | kLeft, 3, 4, 3.0},
      {"equal radii 1 mm: the 2 mm end mill", 100, 100, kCavity | kLeft, 3, 3, 2.0},
      {"equal radii 0.3 mm: none fits", 30, 30, kInside | kLeft, 3, -1, 0},
      {"a zero radius: the smallest end mill", 0, 150, kThru | kLeft, 3, 1, 1.0},
      {"centre line: the last end mill within the line width", 150, 150, kCenter | kLeft, 2.5, 3, 2.0},
      {"engraving: the shape's own tool", 150, 150, kEngraving | kLeft, 3, 2, 0.2},
      {"outside cut: no tool", 150, 150, kOutside | kLeft, 3, -1, 0},
  };
  for (const auto& t : cases) {
    auto r = Rect(2000, 1000, t.rx, t.ry, t.mode, 2);
    r->m_lineWidth = t.lineWidth;
    // Starts at a value no case expects, so a call that leaves the index untouched is noticed.
    int index = 99;
    EXPECT_EQ(r->GetAutoTool(index), t.diameter) << t.what;
    EXPECT_EQ(index, t.index) << t.what;
  }

  // Unequal radii: the largest end mill whose trial path exists.
  auto r = Rect(1000, 400, 500, 200, kThru | kLeft, 2);
  int index = -1;
  const double dia = r->GetAutoTool(index);
  // Entry 0 is the "no tool" entry, so a real choice starts at 1.
  ASSERT_GE(index, 1);
  EXPECT_NE(index, 2);
  CArray<CDPoint> outline, path;
  r->GetOutline(outline, FALSE, 0);
  // Half the diameter, turned from mm into 1/100 mm: dia * 100 / 2.
  EXPECT_EQ(r->GetToolPath(path, dia * 50, outline, 1.001, 0), 0);
  EXPECT_FALSE(path.empty());
  // Trial paths must go into local arrays, or a query for a tool would replace the path the shape
  // shows.
  EXPECT_TRUE(r->GetCachedToolPath().empty());  // the caches are left alone

  // Without a table the earlier choice must not linger in index.
  g_toolTable = nullptr;
  EXPECT_EQ(r->GetAutoTool(index), 0);
  EXPECT_EQ(index, -1);
}

TEST_F(RectTest, AutomaticToolCutsInABoxSmallerThanItsRadii) {
  // 2 mm wide with the default 1.5 mm radii: a 3 mm end mill would have no path.
  auto r = Rect(200, 1000, 150, 150, kThru | kLeft, 3);
  int index = -1;
  const double dia = r->GetAutoTool(index);
  ASSERT_GT(index, 0);
  // Half the width is 100, so the radius must stay below the 150 that the corner radii alone would
  // suggest.
  EXPECT_LT(dia, 3.0);
  r->m_toolIndex = index;
  CArray<CDPoint> outline, path;
  r->GetOutline(outline, TRUE, 0);
  EXPECT_EQ(r->GetToolPath(path, dia * 50, outline, 1.001, 0), 0);
  EXPECT_FALSE(path.empty());
}

TEST_F(RectTest, MachiningTimeOfADesignOfRectangles) {
  CShapeList root;
  // Through cut 20 x 10 mm, 3 mm tool: the inset rectangle of 17 x 7 mm, 48 mm long; from the
  // tool table RoundToInt(2 / 0.5) = 4 passes at XY 350 and Z 40 mm/min.
  root.AddTail(Rect(2000, 1000, 150, 150, kThru | kLeft | kTable, 5).release(), 0);
  // Inside cut 10 x 10 mm, square corners, 2 mm tool, 1 mm deep: the 8 mm square with four
  // corner excursions of 2 * 0.2929 * sqrt 2 mm; RoundToInt(1 / 0.4) = 3 passes at XY 250.
  root.AddTail(Rect(1000, 1000, 0, 0, kInside | kLeft | kTable, 3).release(), 0);
  // No tool: the fixed 0.1.
  root.AddTail(Rect(1000, 1000, 0, 0, kInside | kLeft | kTable, 0).release(), 0);

  // Each pass costs its length over the XY feed plus the depth over the Z feed; the sum is scaled
  // by 1.15 and 0.1 is added once per shape. Here 4 * (0.1371 + 0.05) * 1.15 + 0.1 is about 0.961.
  const double thru = 4 * (48 / 350.0 + 2 / 40.0) * 1.15 + 0.1;
  // An excursion goes out and back, 2 * (1 - sqrt 2 / 2) * sqrt 2 = 2 * (sqrt 2 - 1) mm. Four of
  // them add about 3.31 mm to the square's 32 mm.
  const double insideLength = 32 + 8 * (std::sqrt(2.0) - 1);
  // 1 / 0.4 is 2.5, so the three passes depend on RoundToInt rounding this half upwards.
  const double inside = 3 * (insideLength / 250 + 1 / 40.0) * 1.15 + 0.1;
  EXPECT_NEAR(root.GetMachiningTime(&m_tools, 2, 0), thru + inside + 0.1, 1e-9);
  // Tools 5 and 3 count; the rectangle with index 0 adds its fixed time but no tool.
  EXPECT_EQ(root.CountTools(), 2);
  EXPECT_EQ(root.GetInfillAmount(&m_tools), 0);  // "No Fill"
}

}  // namespace
