// CmySpline: the sampled Bezier curve, its bounds and tool paths, the transforms and group
// conversion, the record and the status texts.
#include "shapes/my_spline.h"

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

class SplineTest : public fixtures::BuiltinToolsTest {};

std::unique_ptr<CmySpline> Spline(CDPoint s, CDPoint c1, CDPoint c2, CDPoint e) {
  auto sp = std::make_unique<CmySpline>();
  sp->SetRectPts(s, e);
  sp->SetControlPoint(1, c1);
  sp->SetControlPoint(2, c2);
  return sp;
}

// The arch of the Bezier examples: up from the origin, over and down to (1000, 0).
std::unique_ptr<CmySpline> Arch() {
  return Spline(CDPoint(0.0, 0.0), CDPoint(0.0, 1000.0), CDPoint(1000.0, 1000.0), CDPoint(1000.0, 0.0));
}

std::vector<uint8_t> Store(CShape& s) {
  CArchive ar;
  s.Serialize(ar);
  return ar.TakeBytes();
}

TEST_F(SplineTest, DefaultsAndTheStraightCurveOfANewSpline) {
  CmySpline sp;
  EXPECT_EQ(sp.m_mode, 0x50210);
  EXPECT_EQ(sp.m_toolIndex, 7);
  EXPECT_EQ(sp.m_name, "Spline");
  EXPECT_EQ(sp.GetAllowedProtections(), 0x23);
  EXPECT_TRUE(sp.m_control1 == CDPoint(0.0, 0.0));
  EXPECT_TRUE(sp.m_control2 == CDPoint(0.0, 0.0));

  sp.SetRectPts(CDPoint(0.0, 0.0), CDPoint(300.0, 0.0));
  EXPECT_TRUE(sp.GetControlPoint1() == CDPoint(100.0, 0.0));
  EXPECT_TRUE(sp.GetControlPoint2() == CDPoint(200.0, 0.0));
  EXPECT_EQ(sp.GetControlPolygonLength(), 300);
  CArray<CDPoint> out;
  EXPECT_EQ(sp.GetOutline(out, TRUE, 0), 6);
  ExpectPoints(out, fixtures::Pts({{0, 0}, {60, 0}, {120, 0}, {180, 0}, {240, 0}, {300, 0}}), 1e-9, "straight");
  // A new end point lays the curve straight again along the new chord.
  sp.SetEndPoint(CDPoint(0.0, 600.0));
  EXPECT_TRUE(sp.GetControlPoint2() == CDPoint(0.0, 400.0));
}

TEST_F(SplineTest, CurveSamplesAndBounds) {
  auto arch = Arch();
  EXPECT_EQ(arch->GetControlPolygonLength(), 3000);
  CArray<CDPoint> out;
  EXPECT_EQ(arch->GetOutline(out, TRUE, 0), 60);
  EXPECT_TRUE(out.front() == CDPoint(0.0, 0.0));
  EXPECT_TRUE(out.back() == CDPoint(1000.0, 0.0));
  arch->EvalBezier(nullptr, 0);  // no samples asked: nothing written
  CArray<CDPoint> five(5);
  arch->EvalBezier(five.data(), 5);
  EXPECT_TRUE(five[2] == CDPoint(500.0, 750.0));  // t = 0.5, the highest point
  // GetRect samples 30 points: its top is that of the samples 14 and 15.
  const CDRect r = arch->GetRect();
  EXPECT_NEAR(r.top, 3000.0 * 14 / 29 * 15 / 29, 1e-9);
  EXPECT_NEAR(r.top, 749.108, 1e-3);
  EXPECT_EQ(r.bottom, 0);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.right, 1000);

  // A control polygon shorter than 4 mm: the box of the end points, although the curve bulges.
  auto small = Spline(CDPoint(0.0, 0.0), CDPoint(0.0, 50.0), CDPoint(50.0, 50.0), CDPoint(50.0, 0.0));
  EXPECT_TRUE(small->GetRect() == CDRect(0.0, 0.0, 50.0, 0.0));
  EXPECT_EQ(small->GetOutline(out, TRUE, 0), 5);  // and still five outline points
  EXPECT_NEAR(out[2].y, 37.5, 1e-9);
}

TEST_F(SplineTest, PointsFromADamagedFileGiveABoundedCurve) {
  for (double v : {1e300, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(v);
    auto sp = Spline(CDPoint(0.0, 0.0), CDPoint(v, 0.0), CDPoint(0.0, 0.0), CDPoint(100.0, 0.0));
    CArray<CDPoint> out;
    const int n = sp->GetOutline(out, TRUE, 0);
    EXPECT_GE(n, 5);
    EXPECT_LE(n, 65536);
    sp->GetRect();
  }
}

TEST_F(SplineTest, EndAndControlSetters) {
  auto sp = Arch();
  const std::vector<uint8_t> before = Store(*sp);
  sp->SetControlPoint(3, CDPoint(7.0, 7.0));
  EXPECT_EQ(Store(*sp), before);
  sp->MoveStartPoint(CDPoint(-100.0, 0.0));
  EXPECT_TRUE(sp->GetStartPoint() == CDPoint(-100.0, 0.0));
  EXPECT_TRUE(sp->GetControlPoint1() == CDPoint(0.0, 1000.0));  // nothing else moved

  // Inside a group the ends do not move by the grip operations, but the caches drop.
  CShapeList root;
  auto* group = new CShapeList;
  group->SetRectXYXY(-1000, -1000, 2000, 2000);
  root.AddTail(group, 0);
  CmySpline* member = Arch().release();
  group->AddTail(member, 0);
  const CDPoint start = member->GetStartPoint();
  member->BuildPaths();
  ASSERT_FALSE(member->GetCachedOutline().empty());
  member->MoveStartPoint(CDPoint(5.0, 5.0));
  member->MoveEndPoint(CDPoint(5.0, 5.0));
  EXPECT_TRUE(member->GetStartPoint() == start);
  EXPECT_TRUE(member->GetCachedOutline().empty());
}

TEST_F(SplineTest, TransformsKeepTheCurve) {
  // Reversing twice restores the spline and its contour side.
  auto sp = Arch();
  const std::vector<uint8_t> before = Store(*sp);
  CArray<CDPoint> curve, reversed;
  sp->GetOutline(curve, TRUE, 0);
  sp->ReverseDirection();
  EXPECT_EQ(ContourSideOf(sp->m_mode), MODE_DIR_RIGHT);
  sp->GetOutline(reversed, TRUE, 0);
  ReversePoints(reversed);
  ExpectPoints(reversed, curve, 1e-9, "reversed");
  sp->ReverseDirection();
  EXPECT_EQ(Store(*sp), before);

  // FlipV about the chord: the mirror image, run from the mirrored end, the contour side kept.
  sp->FlipV(0);
  EXPECT_TRUE(sp->GetStartPoint() == CDPoint(1000.0, 0.0));
  EXPECT_TRUE(sp->GetControlPoint1() == CDPoint(1000.0, -1000.0));
  EXPECT_EQ(sp->m_mirror, MIRROR_Y);
  EXPECT_EQ(ContourSideOf(sp->m_mode), MODE_DIR_LEFT);
  CArray<CDPoint> flipped;
  sp->GetOutline(flipped, TRUE, 0);
  CArray<CDPoint> mirrored = curve;
  for (CDPoint& p : mirrored) p.y = -p.y;
  ReversePoints(mirrored);
  ExpectPoints(flipped, mirrored, 1e-9, "flipped");
  sp->FlipH(0);  // about x = 500: the arch still below the chord, run the other way again
  EXPECT_TRUE(sp->GetStartPoint() == CDPoint(1000.0, 0.0));
  EXPECT_TRUE(sp->GetControlPoint1() == CDPoint(1000.0, -1000.0));
  EXPECT_TRUE(sp->GetControlPoint2() == CDPoint(0.0, -1000.0));
  EXPECT_EQ(sp->m_mirror, 0);

  // The rotation lock refuses SetAngle but not the drag rotation.
  auto turned = Arch();
  turned->ProtectRotation(TRUE);
  turned->SetAngle(90);
  EXPECT_TRUE(turned->GetEndPoint() == CDPoint(1000.0, 0.0));
  turned->RotateAbout(CDPoint(0.0, 0.0), CDPoint(10.0, 0.0), CDPoint(0.0, 10.0));
  EXPECT_NEAR(turned->GetEndPoint().x, 0, 1e-9);
  EXPECT_NEAR(turned->GetEndPoint().y, 1000, 1e-9);
  EXPECT_NEAR(turned->GetControlPoint1().x, -1000, 1e-9);
  turned->ProtectRotation(FALSE);
  turned->SetAngle(0);  // about the chord midpoint (0, 500)
  EXPECT_NEAR(turned->GetStartPoint().x, -500, 1e-9);
  EXPECT_NEAR(turned->GetStartPoint().y, 500, 1e-9);
  EXPECT_NEAR(turned->GetControlPoint1().y, 1500, 1e-9);

  // Moving takes the control points along on every axis that moves.
  auto moved = Arch();
  moved->ProtectY(TRUE);
  EXPECT_TRUE(moved->MoveTo(600, 900, 1) == CDPoint(100.0, 0.0));
  EXPECT_TRUE(moved->GetControlPoint1() == CDPoint(100.0, 1000.0));
  EXPECT_TRUE(moved->GetControlPoint2() == CDPoint(1100.0, 1000.0));
  moved->MoveTo(700, 0, 0);  // unreported: still moved
  EXPECT_TRUE(moved->GetControlPoint1() == CDPoint(200.0, 1000.0));
}

TEST_F(SplineTest, GroupMembersHoldFractionsOfTheGroupsBox) {
  CShapeList root;
  auto* group = new CShapeList;
  group->SetRectXYXY(-1000, -500, 3000, 1500);
  root.AddTail(group, 0);
  auto* sp = Arch().release();
  sp->RotateAbout(CDPoint(0.0, 0.0), CDPoint(1.0, 0.0), CDPoint(1.0, 1.0));
  const std::vector<uint8_t> before = Store(*sp);
  CArray<CDPoint> curve;
  sp->GetOutline(curve, TRUE, 0);
  group->AddTail(sp, 0);
  EXPECT_NEAR(sp->m_control1.x, (-1000 * std::sqrt(0.5) + 1000) / 4000, 1e-12);
  CArray<CDPoint> inGroup;
  sp->GetOutline(inGroup, TRUE, 0);
  ExpectPoints(inGroup, curve, 1e-9, "member");
  sp->SetAngle(0);  // a member keeps its direction
  EXPECT_NEAR(sp->GetAngle(), 45, 1e-9);
  sp->SetParent(nullptr);
  const std::vector<uint8_t> after = Store(*sp);
  CmySpline back;
  CArchive in(std::vector<uint8_t>(after.begin() + 4, after.end()));
  back.Serialize(in);
  EXPECT_NEAR(back.m_control1.x, -1000 * std::sqrt(0.5), 1e-9);
  EXPECT_NEAR(back.m_control2.y, 1000 * std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(back.m_point2.x, 1000 * std::sqrt(0.5), 1e-9);
  EXPECT_EQ(after.size(), before.size());
}

TEST_F(SplineTest, StateBackupsCoverTheControlPoints) {
  auto sp = Arch();
  sp->SaveState();
  sp->SetControlPoint(1, CDPoint(-5.0, -5.0));
  sp->MoveEndPoint(CDPoint(2000.0, 0.0));
  sp->RestoreState();
  EXPECT_TRUE(sp->GetControlPoint1() == CDPoint(0.0, 1000.0));
  EXPECT_TRUE(sp->GetEndPoint() == CDPoint(1000.0, 0.0));
  // Copies take the control points and their backups.
  sp->SetControlPoint(2, CDPoint(3.0, 4.0));
  CmySpline copy;
  copy.CopyFrom(*sp);
  EXPECT_TRUE(copy.m_control2 == CDPoint(3.0, 4.0));
  EXPECT_TRUE(copy.m_control2Saved == CDPoint(1000.0, 1000.0));
}

TEST_F(SplineTest, ToolPathPerMachiningType) {
  // A straight curve of 20 samples, tool 1 (1 mm) in a groove 3 mm wide; inner samples and the
  // ends of a pass of more than two points are offset by 1.001 times the distance.
  struct Case {
    int type;
    size_t points;
    CDPoint first, last;
    int areaPoints;
  };
  const Case cases[] = {
      {MT_CENTER, 100, CDPoint(0.0, 0.0), CDPoint(1000.0, -100.1), 60},
      {MT_OUTSIDE, 20, CDPoint(0.0, -50.05), CDPoint(1000.0, -50.05), 0},
      {MT_INSIDE, 20, CDPoint(0.0, 50.05), CDPoint(1000.0, 50.05), 0},
      {MT_CAVITY, 101, CDPoint(0.0, 0.0), CDPoint(1000.0, 0.0), 60},
      {MT_ENGRAVING, 101, CDPoint(0.0, 0.0), CDPoint(1000.0, 0.0), 60},
      {MT_THRU_HOLE, 41, CDPoint(0.0, 100.1), CDPoint(0.0, 100.1), 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto sp = std::make_unique<CmySpline>();
    sp->SetRectPts(CDPoint(0.0, 0.0), CDPoint(1000.0, 0.0));
    sp->m_mode = WithMachiningType(MODE_DIR_LEFT | MODE_FROM_TOOL_TABLE, c.type);
    sp->m_toolIndex = 1;
    sp->SetLineWidth(3.0);
    sp->BuildPaths();
    ASSERT_EQ(sp->GetCachedOutline().size(), 20u);
    ASSERT_EQ(sp->GetCachedToolPath().size(), c.points);
    EXPECT_NEAR(sp->GetCachedToolPath().front().x, c.first.x, 1e-9);
    EXPECT_NEAR(sp->GetCachedToolPath().front().y, c.first.y, 1e-9);
    EXPECT_NEAR(sp->GetCachedToolPath().back().x, c.last.x, 1e-9);
    EXPECT_NEAR(sp->GetCachedToolPath().back().y, c.last.y, 1e-9);
    CArray<CDPoint> area;
    EXPECT_EQ(sp->GetMilledArea(area, 50, sp->GetCachedOutline(), 1.0), c.areaPoints);
  }
  // The default engraving along the arch: one pass and back on the last point.
  auto arch = Arch();
  arch->BuildPaths();
  EXPECT_EQ(arch->GetCachedToolPath().size(), 61u);
  const CDRect bounds = arch->GetBoundRect(0);
  EXPECT_NEAR(bounds.top, 750, 0.5);  // the bounds are the curve's, not the end points'
}

// The spline record laid out by hand: tag 4, the version, the shape record of the arch with
// its end points, then the control points.
std::vector<uint8_t> SplineRecord(int32_t version) {
  fixtures::ShapeFields f;
  f.name = "Spline";
  f.mode = 0x50210;
  f.toolIndex = 7;
  f.pinFracX = 0.5;
  f.pinFracY = 0.5;
  f.p2x = 1000;
  fixtures::RecordBytes b;
  b.I32(4).I32(version);
  fixtures::AppendShapeRecord(b, f);
  b.F64(0).F64(1000).F64(1000).F64(1000);
  return b.Bytes();
}

TEST_F(SplineTest, RecordAgainstHandMadeBytes) {
  auto sp = Arch();
  EXPECT_EQ(Store(*sp), SplineRecord(1));

  const std::vector<uint8_t> bytes = SplineRecord(3);
  CArchive in(std::vector<uint8_t>(bytes.begin() + 4, bytes.end()));
  std::unique_ptr<CShape> s = TypeRegistry<CShape>::Instance().Create(4);
  ASSERT_NE(s, nullptr);
  s->Serialize(in);
  EXPECT_EQ(in.Remaining(), 0u);
  auto* loaded = dynamic_cast<CmySpline*>(s.get());
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->GetControlPoint2() == CDPoint(1000.0, 1000.0));
  EXPECT_TRUE(loaded->m_control1Saved == CDPoint(0.0, 1000.0));  // SaveState after loading
  EXPECT_EQ(Store(*loaded), SplineRecord(1));

  for (size_t cut = 4; cut < bytes.size(); ++cut) {
    CArchive part(std::vector<uint8_t>(bytes.begin() + 4, bytes.begin() + static_cast<long>(cut)));
    std::unique_ptr<CShape> t = TypeRegistry<CShape>::Instance().Create(4);
    EXPECT_THROW(t->Serialize(part), CArchiveException) << "cut at " << cut;
  }
}

TEST_F(SplineTest, StatusTexts) {
  struct Case {
    const char* what;
    int unitWord;
    int originX, originY;
    const char* text;
  };
  const Case cases[] = {
      {"mm", LENGTH_MM, 0, 0, "Start to End-> Length: 14.14mm  ,  Angle: 45.00\xB0 "},
      {"inch", LENGTH_INCH, 0, 0, "Start to End-> Length: 0.557in.  ,  Angle: 45.00\xB0 "},
      {"mm edges", LENGTH_MM | 0x100, 100, 0, "BeginX: 1.00mm    BeginY: 0.00mm    EndX: 11.00mm    EndY: 10.00mm"},
      {"inch edges", LENGTH_INCH | 0x100, 0, -254,
       "BeginX: 0.000in.    BeginY: -0.100in.    EndX: 0.394in.    EndY: 0.294in."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto sp = std::make_unique<CmySpline>();
    sp->SetRectPts(CDPoint(0.0, 0.0), CDPoint(1000.0, 1000.0));
    std::string text;
    EXPECT_EQ(sp->GetStatusText(text, c.unitWord, c.originX, c.originY), 1);
    EXPECT_EQ(text, c.text);
  }
}

}  // namespace
