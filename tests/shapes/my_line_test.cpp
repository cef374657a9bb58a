// CmyLine: the bulge as a circular arc, its outline and tool paths, the transforms and group
// conversion, the record and the status texts.
#include "shapes/my_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/shape_list.h"
#include "core/units.h"
#include "fixtures/builtin_tools_test.h"
#include "fixtures/point_lists.h"
#include "fixtures/shape_record_bytes.h"
#include "platform/archive.h"
#include "platform/type_registry.h"

namespace {

using fixtures::ExpectPoints;
using fixtures::Pts;

class LineTest : public fixtures::BuiltinToolsTest {};

// A top-level line from s to e with the stored bulge h.
std::unique_ptr<CmyLine> Line(CDPoint s, CDPoint e, double h = 0) {
  auto l = std::make_unique<CmyLine>();
  l->SetRectPts(s, e);
  l->m_height = h;
  return l;
}

TEST_F(LineTest, DefaultsAndLocks) {
  CmyLine l;
  EXPECT_EQ(l.m_mode, 0x50210);
  EXPECT_EQ(l.m_toolIndex, 7);
  EXPECT_EQ(l.m_name, "Line");
  EXPECT_TRUE(l.GetStartPoint() == CDPoint(0.0, 0.0));
  EXPECT_TRUE(l.GetEndPoint() == CDPoint(0.0, 0.0));
  EXPECT_EQ(l.GetAllowedProtections(), 0x23);
  EXPECT_TRUE(l.IsOpenPath());
  EXPECT_TRUE(l.IsLineLike());
  // Width, height, size, group-resize and ungroup locks are refused; X, Y and rotation taken.
  l.ProtectWidth(TRUE);
  l.ProtectHeight(TRUE);
  l.ProtectGroupResize(TRUE);
  l.ProtectUngroup(TRUE);
  EXPECT_EQ(l.m_protection, 0);
  l.ProtectX(TRUE);
  l.ProtectY(TRUE);
  l.ProtectRotation(TRUE);
  EXPECT_EQ(l.m_protection, 0x23);
}

TEST_F(LineTest, ArcOfTheBulge) {
  struct Case {
    double h;
    double radius;
    double arc;
    size_t points;
  };
  const Case cases[] = {
      {0, 0, 0, 2},
      {50, 50, 180, 91},
      {75, -54.1667, 225.24, 114},
      {13.3975, 100, 60, 31},
      {-13.3975, 100, -60, 31},
      {186.6025, -100, 300, 151},
      {0.5, 2500.25, 2.29, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.h);
    auto l = Line(CDPoint(0.0, 0.0), CDPoint(100.0, 0.0), c.h);
    EXPECT_NEAR(l->GetArcRadius(), c.radius, 1e-3);
    EXPECT_NEAR(l->GetArcAngle(), c.arc, 1e-2);
    CArray<CDPoint> out;
    EXPECT_EQ(l->GetOutline(out, FALSE, 0), static_cast<int>(c.points));
    ASSERT_EQ(out.size(), c.points);
    // Whichever side the bulge is on, the outline runs from the start to the end.
    EXPECT_NEAR(out.front().x, 0, 1e-3);
    EXPECT_NEAR(out.front().y, 0, 1e-3);
    EXPECT_NEAR(out.back().x, 100, 1e-3);
    EXPECT_NEAR(out.back().y, 0, 1e-3);
    if (c.h != 0) {
      // The apex lies on the arc, below the chord for h > 0 (right of travel).
      const CDPoint apex = l->GetApex();
      EXPECT_NEAR(apex.y, -c.h, 1e-9);
      double nearest = 1e9;
      for (const CDPoint& p : out) nearest = std::fmin(nearest, PointDistance(p, apex));
      EXPECT_LT(nearest, std::fabs(c.h) * 0.02 + 1e-2);
    }
  }
  // Values from a damaged file: a bulge too small for its arc to be built, or one that is no
  // number, give the chord; a huge one a bounded arc.
  for (double h : {1e-300, std::nan(""), 1e300, -std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(h);
    auto odd = Line(CDPoint(0.0, 0.0), CDPoint(100.0, 0.0), h);
    CArray<CDPoint> pts;
    const int n = odd->GetOutline(pts, TRUE, 0);
    EXPECT_GE(n, 2);
    EXPECT_LE(n, 181);
  }
  // Equal points give two points whatever the bulge.
  auto dot = Line(CDPoint(5.0, 5.0), CDPoint(5.0, 5.0), 40);
  CArray<CDPoint> out;
  EXPECT_EQ(dot->GetOutline(out, TRUE, 0), 2);
}

// The outline is the arc BuildArcPoints gives, to the last bit (the design's pixels and tool
// paths stand on it), run from the start to the end, for lines alone and in a mirrored group.
TEST_F(LineTest, OutlineIsTheArcOfBuildArcPointsExactly) {
  CShapeList root;
  auto* group = new CShapeList;
  group->SetRectXYXY(0, 0, 1000, 500);
  group->m_mirror |= MIRROR_X;
  root.AddTail(group, 0);
  for (const double h : {50.0, -13.3975, 186.6025, 0.5, -75.0, 1e-9}) {
    for (const bool grouped : {false, true}) {
      SCOPED_TRACE(testing::Message() << h << (grouped ? " grouped" : ""));
      CmyLine* l = Line(CDPoint(100.0, 100.0), CDPoint(420.0, 330.0), h).release();
      std::unique_ptr<CmyLine> alone(l);
      if (grouped) group->AddTail(alone.release(), 0);
      CArray<CDPoint> out;
      l->GetOutline(out, FALSE, 0);
      const int n = std::max(RoundToInt(std::fabs(l->GetArcAngle()) / 2) + 1, 5);
      CArray<CDPoint> expected(static_cast<size_t>(n), CDPoint(0.0, 0.0));
      l->BuildArcPoints(expected.data(), n);
      if (l->GetHeight() < 0) ReversePoints(expected);
      l->ToWorld(expected);
      ASSERT_EQ(out.size(), expected.size());
      for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i].x, expected[i].x) << i;
        EXPECT_EQ(out[i].y, expected[i].y) << i;
      }
    }
  }
  group->DeleteChildren();
}

TEST_F(LineTest, CentreAndApexOfABulge) {
  auto l = Line(CDPoint(0.0, 0.0), CDPoint(100.0, 0.0));
  l->SetBulgeFromRadius(100, FALSE);
  EXPECT_NEAR(l->GetHeight(), 13.3975, 1e-4);
  const CDPoint apex = l->GetApex();
  EXPECT_NEAR(apex.x, 50, 1e-9);
  EXPECT_NEAR(apex.y, -13.3975, 1e-4);
  // Every outline point lies on the circle about (50, 86.6025) of radius 100.
  CArray<CDPoint> out;
  l->GetOutline(out, TRUE, 0);
  for (const CDPoint& p : out) EXPECT_NEAR(PointDistance(p, CDPoint(50.0, 86.6025)), 100, 1e-2);
}

TEST_F(LineTest, BulgeFromRadiusAndFromAPoint) {
  struct Case {
    double r;
    BOOL otherSide;
    bool mirrored;
    double stored;
    double h;
  };
  const Case cases[] = {
      {100, FALSE, false, 13.3975, 13.3975},  {-100, FALSE, false, 186.6025, 186.6025}, {30, FALSE, false, 50, 50},
      {100, TRUE, false, -13.3975, -13.3975}, {100, FALSE, true, -13.3975, 13.3975},    {0, FALSE, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.r << " other " << c.otherSide << " mirrored " << c.mirrored);
    auto l = Line(CDPoint(0.0, 0.0), CDPoint(100.0, 0.0), 7);
    if (c.mirrored) l->m_mirror |= MIRROR_Y;
    l->SetBulgeFromRadius(c.r, c.otherSide);
    EXPECT_NEAR(l->m_height, c.stored, 1e-4);
    EXPECT_NEAR(l->GetHeight(), c.h, 1e-4);
  }
  // The grip: the signed distance from the chord, positive on the right of travel.
  for (bool mirrored : {false, true}) {
    auto l = Line(CDPoint(0.0, 0.0), CDPoint(100.0, 0.0));
    if (mirrored) l->m_mirror |= MIRROR_Y;
    l->SetBulgeFromPoint(CDPoint(30.0, -20.0));
    EXPECT_NEAR(l->GetHeight(), 20, 1e-9);
    EXPECT_NEAR(l->m_height, mirrored ? -20 : 20, 1e-9);
  }
}

TEST_F(LineTest, FlipsMirrorTheLineAndKeepTheContourSide) {
  struct Case {
    const char* what;
    bool vertical;
    CDPoint start, end;
    double stored;
    CDPoint apex;
  };
  const Case cases[] = {
      {"FlipV", true, CDPoint(100.0, 0.0), CDPoint(0.0, 0.0), -10, CDPoint(50.0, 10.0)},
      {"FlipH", false, CDPoint(0.0, 0.0), CDPoint(100.0, 0.0), -10, CDPoint(50.0, -10.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto l = Line(CDPoint(0.0, 0.0), CDPoint(100.0, 0.0), 10);
    ASSERT_NEAR(l->GetApex().y, -10, 1e-12);
    const int side = ContourSideOf(l->m_mode);
    l->BuildPaths();
    ASSERT_FALSE(l->GetCachedOutline().empty());
    if (c.vertical)
      l->FlipV(0);
    else
      l->FlipH(0);
    EXPECT_TRUE(l->GetStartPoint() == c.start);
    EXPECT_TRUE(l->GetEndPoint() == c.end);
    EXPECT_EQ(l->m_height, c.stored);
    EXPECT_EQ(l->m_mirror, MIRROR_Y);
    EXPECT_NEAR(l->GetApex().x, c.apex.x, 1e-9);
    EXPECT_NEAR(l->GetApex().y, c.apex.y, 1e-9);
    EXPECT_EQ(ContourSideOf(l->m_mode), side);
    EXPECT_TRUE(l->GetCachedOutline().empty());
  }
  // Reversing keeps the arc where it is and runs it the other way.
  auto l = Line(CDPoint(0.0, 0.0), CDPoint(100.0, 0.0), 10);
  CArray<CDPoint> before, after;
  l->GetOutline(before, TRUE, 0);
  l->ReverseDirection();
  EXPECT_EQ(ContourSideOf(l->m_mode), MODE_DIR_RIGHT);
  l->GetOutline(after, TRUE, 0);
  ReversePoints(after);
  ExpectPoints(after, before, 1e-3, "reversed outline");
}

TEST_F(LineTest, MovingAndTurning) {
  auto l = Line(CDPoint(0.0, 0.0), CDPoint(100.0, 0.0));
  EXPECT_TRUE(l->MoveTo(150, 20, 1) == CDPoint(100.0, 20.0));
  EXPECT_TRUE(l->GetStartPoint() == CDPoint(100.0, 20.0));
  EXPECT_EQ(l->m_pinX, 150);
  l->ProtectX(TRUE);
  EXPECT_TRUE(l->MoveTo(0, 0, 1) == CDPoint(0.0, -20.0));  // only y moves
  EXPECT_TRUE(l->GetStartPoint() == CDPoint(100.0, 0.0));
  // Without report the points still move, the shift is (0, 0) and the caches stay.
  l->ProtectX(FALSE);
  l->BuildPaths();
  const CArray<CDPoint> built = l->GetCachedOutline();
  ASSERT_FALSE(built.empty());
  EXPECT_TRUE(l->MoveTo(50, 0, 0) == CDPoint(0.0, 0.0));
  EXPECT_TRUE(l->GetStartPoint() == CDPoint(0.0, 0.0));
  EXPECT_EQ(l->GetCachedOutline(), built);
  EXPECT_TRUE(l->PinToCenter() == CDPoint(0.0, 0.0));
  EXPECT_TRUE(l->GetStartPoint() == CDPoint(0.0, 0.0));

  l->SetAngle(90);
  EXPECT_NEAR(l->GetStartPoint().x, 50, 1e-9);
  EXPECT_NEAR(l->GetStartPoint().y, -50, 1e-9);
  EXPECT_NEAR(l->GetAngle(), 90, 1e-9);
  l->ProtectRotation(TRUE);
  l->SetAngle(0);
  EXPECT_NEAR(l->GetAngle(), 90, 1e-9);
}

TEST_F(LineTest, GroupMembersHoldFractionsAndTheBulgeScaled) {
  CShapeList root;
  auto* group = new CShapeList;
  group->SetRectXYXY(0, 0, 1000, 500);
  root.AddTail(group, 0);
  const double a = 30 * std::acos(-1.0) / 180;
  const CDPoint s(100.0, 100.0), e(100 + 400 * std::cos(a), 100 + 400 * std::sin(a));
  auto* l = Line(s, e, 50).release();
  l->m_mirror |= MIRROR_Y;
  CArray<CDPoint> before;
  l->GetOutline(before, TRUE, 0);
  group->AddTail(l, 0);
  // Stored relative to the group's box; read back absolute.
  EXPECT_NEAR(l->m_point1.x, 0.1, 1e-12);
  EXPECT_NEAR(l->m_point1.y, 0.2, 1e-12);
  const double k = 0.75 * 500 + 0.25 * 1000;
  EXPECT_NEAR(l->m_height, 50 / k, 1e-12);
  EXPECT_NEAR(l->GetHeight(), -50, 1e-9);
  EXPECT_NEAR(l->GetStartPoint().x, s.x, 1e-9);
  EXPECT_NEAR(l->GetEndPoint().y, e.y, 1e-9);
  CArray<CDPoint> inGroup;
  l->GetOutline(inGroup, TRUE, 0);
  ExpectPoints(inGroup, before, 1e-3, "outline in the group");
  // Turning a member would turn fractions as if they were lengths: it does nothing.
  l->SetAngle(0);
  EXPECT_NEAR(l->GetAngle(), 30, 1e-9);
  // A member does not move on its own.
  EXPECT_TRUE(l->MoveTo(0, 0, 1) == CDPoint(0.0, 0.0));

  // The group's box grows: the member follows, its bulge with the extent across it.
  group->SetRectXYXY(0, 0, 2000, 1000);
  EXPECT_NEAR(l->GetStartPoint().x, 200, 1e-9);
  EXPECT_NEAR(l->GetHeight(), -100, 1e-9);

  group->SetRectXYXY(0, 0, 1000, 500);
  l->SetParent(nullptr);
  EXPECT_NEAR(l->m_point1.x, s.x, 1e-9);
  EXPECT_NEAR(l->m_point2.y, e.y, 1e-9);
  EXPECT_NEAR(l->m_height, 50, 1e-9);
}

TEST_F(LineTest, ToolPathPerMachiningType) {
  struct Case {
    int type;
    CArray<CDPoint> path;
    int areaPoints;
  };
  // Tool 1 (1 mm) in a groove 3 mm wide: 5 passes 0.6 and 1.0 mm out for the centre types.
  const Case cases[] = {
      {MT_CENTER,
       Pts({{0, 0},
            {1000, 0},
            {1000, 60},
            {0, 60},
            {0, -60},
            {1000, -60},
            {1000, 100},
            {0, 100},
            {0, -100},
            {1000, -100}}),
       24},
      {MT_OUTSIDE, Pts({{0, -50}, {1000, -50}}), 0},
      {MT_INSIDE, Pts({{0, 50}, {1000, 50}}), 0},
      {MT_CAVITY,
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
            {1000, 0}}),
       24},
      {MT_ENGRAVING,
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
            {1000, 0}}),
       24},
      {MT_THRU_HOLE, Pts({{0, 100}, {1000, 100}, {1000, -100}, {0, -100}, {0, 100}}), 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto l = Line(CDPoint(0.0, 0.0), CDPoint(1000.0, 0.0));
    l->m_mode = WithMachiningType(MODE_DIR_LEFT | MODE_FROM_TOOL_TABLE, c.type);
    l->m_toolIndex = 1;
    l->SetLineWidth(3.0);
    l->BuildPaths();
    ExpectPoints(l->GetCachedToolPath(), c.path, 1e-9, "tool path");
    CArray<CDPoint> area;
    EXPECT_EQ(l->GetMilledArea(area, 50, l->GetCachedOutline(), 1.0), c.areaPoints);
    // The Right side mirrors the offsets across the line.
    l->m_mode = WithContourSide(l->m_mode, MODE_DIR_RIGHT);
    l->InvalidateCache();
    l->BuildPaths();
    ASSERT_EQ(l->GetCachedToolPath().size(), c.path.size());
    EXPECT_NEAR(l->GetCachedToolPath().back().y, -c.path.back().y, 1e-9);
  }
}

TEST_F(LineTest, ToolPathOfABulgedLineFollowsTheArc) {
  // The default: an engraving one tool wide along the arc, back on the last point at the end.
  auto l = Line(CDPoint(0.0, 0.0), CDPoint(1000.0, 0.0));
  l->SetBulgeFromRadius(1000, FALSE);
  l->BuildPaths();
  ASSERT_EQ(l->GetCachedOutline().size(), 31u);
  ASSERT_EQ(l->GetCachedToolPath().size(), 32u);
  EXPECT_NEAR(l->GetCachedToolPath().front().x, 0, 1e-2);
  EXPECT_NEAR(l->GetCachedToolPath().front().y, 0, 1e-2);
  EXPECT_NEAR(l->GetCachedToolPath()[30].x, 1000, 1e-2);
  EXPECT_TRUE(l->GetCachedToolPath()[31] == l->GetCachedOutline().back());
  const CDRect bounds = l->GetBoundRect(0);
  EXPECT_NEAR(bounds.bottom, -133.975, 1e-2);  // the bounds are the arc's, not the chord's
  EXPECT_NEAR(bounds.top, 0, 1e-2);
}

// The line record laid out by hand: tag 2, the version, the shape record of a line from
// (100, 200) to (1100, 200) bulged by 250.
std::vector<uint8_t> LineRecord(int32_t version) {
  fixtures::ShapeFields f;
  f.name = "Line";
  f.mode = 0x50210;
  f.toolIndex = 7;
  f.height = 250;
  f.pinFracX = 0.5;
  f.pinFracY = 0.5;
  f.p1x = 100;
  f.p1y = 200;
  f.p2x = 1100;
  f.p2y = 200;
  fixtures::RecordBytes b;
  b.I32(2).I32(version);
  fixtures::AppendShapeRecord(b, f);
  return b.Bytes();
}

TEST_F(LineTest, RecordAgainstHandMadeBytes) {
  auto l = Line(CDPoint(100.0, 200.0), CDPoint(1100.0, 200.0), 250);
  CArchive out;
  l->Serialize(out);
  EXPECT_EQ(out.Bytes(), LineRecord(1));

  const std::vector<uint8_t> bytes = LineRecord(9);  // any version reads the same
  CArchive in(std::vector<uint8_t>(bytes.begin() + 4, bytes.end()));
  std::unique_ptr<CShape> s = TypeRegistry<CShape>::Instance().Create(2);
  ASSERT_NE(s, nullptr);
  s->Serialize(in);
  EXPECT_EQ(in.Remaining(), 0u);
  EXPECT_TRUE(s->GetEndPoint() == CDPoint(1100.0, 200.0));
  EXPECT_EQ(s->GetHeight(), 250);
  EXPECT_EQ(s->m_savedHeight, 250);  // SaveState after loading
  EXPECT_TRUE(s->m_savedPoint2 == CDPoint(1100.0, 200.0));
  CArchive back;
  s->Serialize(back);
  EXPECT_EQ(back.Bytes(), LineRecord(1));

  for (size_t cut = 4; cut < bytes.size(); ++cut) {
    CArchive part(std::vector<uint8_t>(bytes.begin() + 4, bytes.begin() + static_cast<long>(cut)));
    std::unique_ptr<CShape> t = TypeRegistry<CShape>::Instance().Create(2);
    EXPECT_THROW(t->Serialize(part), CArchiveException) << "cut at " << cut;
  }
}

TEST_F(LineTest, StatusTexts) {
  struct Case {
    const char* what;
    int unitWord;
    int originX, originY;
    const char* text;
  };
  const Case cases[] = {
      {"mm", LENGTH_MM, 0, 0, "1.00mm  0.00\xB0   H: 0.13mm   R: 1.00mm Arc: 60.00\xB0 "},
      {"inch", LENGTH_INCH, 0, 0, "0.039in.  0.00\xB0   H: 0.005in.   R: 0.039in. Arc: 60.00\xB0 "},
      {"mm edges", LENGTH_MM | 0x100, 10, -20, "BeginX: 0.10mm    BeginY: -0.20mm    EndX: 1.10mm    EndY: -0.20mm"},
      {"inch edges", LENGTH_INCH | 0x100, 0, 0,
       "BeginX: 0.000in.    BeginY: 0.000in.    EndX: 0.039in.    EndY: 0.000in."},
      {"mm, the second byte not 1", LENGTH_MM | 0x200, 0, 0,
       "1.00mm  0.00\xB0   H: 0.13mm   R: 1.00mm Arc: 60.00\xB0 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto l = Line(CDPoint(0.0, 0.0), CDPoint(100.0, 0.0));
    l->SetBulgeFromRadius(100, FALSE);
    std::string text;
    EXPECT_EQ(l->GetStatusText(text, c.unitWord, c.originX, c.originY), 1);
    EXPECT_EQ(text, c.text);
  }
  // A line at -45 degrees, bulged the other way past half a circle.
  auto l = Line(CDPoint(0.0, 0.0), CDPoint(1000.0, -1000.0));
  l->SetBulgeFromRadius(-1000, TRUE);
  std::string text;
  l->GetStatusText(text, LENGTH_MM, 0, 0);
  EXPECT_EQ(text, "14.14mm  -45.00\xB0   H: -17.07mm   R: -10.00mm Arc: -270.00\xB0 ");
}

}  // namespace
