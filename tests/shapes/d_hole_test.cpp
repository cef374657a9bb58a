// CDHole as a model object: defaults and record against hand-made bytes, outline and tool-path
// point counts per case (one and two flats, no tool, flat outside the circle, tool not fitting,
// mirrored), the centre-keeping setters, the status text, the take-over that keeps every
// D-hole's locks, and its drawing without a path.
#include "shapes/d_hole.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/units.h"
#include "fixtures/builtin_tools_test.h"
#include "fixtures/gl_scene.h"
#include "fixtures/shape_record_bytes.h"
#include "platform/archive.h"
#include "platform/type_registry.h"

namespace {

using fixtures::RecordBytes;

// Twice the signed area: negative for a clockwise polygon.
double SignedArea2(const CArray<CDPoint>& p) {
  double a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const CDPoint& q = p[i];
    // The index wraps round, so the last point is joined to the first. A list that repeats its
    // first point at the end gives the same sum, as the closing pair adds zero; outlines and
    // closed tool paths can both be measured.
    const CDPoint& n = p[(i + 1) % p.size()];
    a += q.x * n.y - n.x * q.y;
  }
  return a;
}

bool AllFinite(const CArray<CDPoint>& p) {
  for (const CDPoint& q : p)
    if (!std::isfinite(q.x) || !std::isfinite(q.y)) return false;
  return true;
}

// Serialize writes into an archive made without bytes and reads from one made with them. Comparing
// two of these byte lists covers the whole stored record at once, so a setter that should do
// nothing can be checked without naming fields.
std::vector<uint8_t> Store(CShape& s) {
  CArchive ar;
  s.Serialize(ar);
  return ar.TakeBytes();
}

class DHoleTest : public fixtures::BuiltinToolsTest {};

TEST_F(DHoleTest, DefaultsAndRecordLaidOutByHand) {
  CDHole d;
  EXPECT_EQ(d.GetType(), 8);
  EXPECT_EQ(d.GetClassName(), "CDHole");
  EXPECT_EQ(d.m_mode, 0x40220);
  EXPECT_EQ(d.m_toolIndex, 3);
  EXPECT_TRUE(d.HasOption(OPTION_ONE_FLAT));
  EXPECT_EQ(d.m_protection, 0x4C);
  EXPECT_EQ(d.GetAllowedProtections(), 0x6F);
  EXPECT_EQ(d.GetName(), "DHole");
  EXPECT_DOUBLE_EQ(d.GetWidth(), 800);
  EXPECT_DOUBLE_EQ(d.GetHeight(), 1000);
  // The pin is in the middle of the box, not on the circle. The circle of radius 500 about the
  // origin begins at x = -500 and the flat cuts it at 300, so the pin lies at (-500 + 300) / 2 =
  // -100.
  EXPECT_DOUBLE_EQ(d.GetPinX(), -100);
  EXPECT_DOUBLE_EQ(d.GetPinY(), 0);
  EXPECT_EQ(d.GetCenter(TRUE), CDPoint(0, 0));

  fixtures::ShapeFields f;
  f.name = "DHole";
  f.mode = 0x40220;
  f.toolIndex = 3;
  f.options = 0x10;
  f.protection = 0x4C;
  f.width = 800;
  f.height = 1000;
  f.pinX = -100;
  f.pinFracX = 0.5;
  f.pinFracY = 0.5;
  // These two values are copied from the object, so the comparison checks where they stand in the
  // record, not what they are.
  f.paramA = d.m_paramA;
  f.paramB = d.m_paramB;
  RecordBytes b;
  b.I32(8).I32(1);
  fixtures::AppendShapeRecord(b, f);
  EXPECT_EQ(Store(d), b.Bytes());

  // Any version is read; the record ends with the shape record.
  RecordBytes other;
  // Reading begins at the version number. The type number 8, which storing puts in front, is left
  // out of these bytes.
  other.I32(7);
  f.width = 600;
  fixtures::AppendShapeRecord(other, f);
  CArchive ar(other.Bytes());
  CDHole loaded;
  loaded.Serialize(ar);
  EXPECT_EQ(ar.Remaining(), 0u);
  EXPECT_DOUBLE_EQ(loaded.GetWidth(), 600);
}

// A D-hole of the box (left, bottom, right, top) with one or two flats and a tool.
std::unique_ptr<CDHole> Make(double l, double b, double r, double t, bool oneFlat, int tool) {
  auto d = std::make_unique<CDHole>();
  d->SetProtection(0, 1);
  // The arguments arrive as left, bottom, right, top, but the setter is given the top before the
  // bottom.
  d->SetRectXYXY(l, t, r, b);
  d->SetOption(OPTION_ONE_FLAT, TRUE);  // no centre-keeping move from a changed flat count
  if (!oneFlat) {
    // The bit is cleared directly because SetOption keeps the circle centre by moving the box.
    // With one flat, a box from -400 to 400 that is 1000 high has its centre at -400 + 500 = 100,
    // so SetOption would shift it to -300 to 500 and the case's coordinates would no longer hold.
    d->m_options &= ~OPTION_ONE_FLAT;
  }
  d->m_toolIndex = tool;
  // The option bit and the tool index were written past their setters, so whatever was cached from
  // the old values is dropped last.
  d->InvalidateCache();
  return d;
}

TEST_F(DHoleTest, OutlineAndPathPointCountsPerCase) {
  // Tool 3 is the 2 mm end mill (r = 100), tool 0 none.
  struct Case {
    const char* what;
    // The height is the circle's diameter. With one flat the centre lies half the height right of
    // l and the flat is at r: -500 to 300 by 1000 high puts the flat 300 from the centre, while r
    // = 600 is beyond the radius of 500 and cuts nothing. With two flats the centre is midway
    // between l and r.
    double l, b, r, t;
    bool oneFlat;
    int tool;
    // This count depends on the tool, because its radius rounds the corners: the same one-flat box
    // gives 60 points with tool 3 and 45 sharp-cornered ones with tool 0.
    size_t outline;
    int path;
  } cases[] = {
      {"one flat, 2 mm tool", -500, -500, 300, 500, true, 3, 60, 43},
      {"two flats, 2 mm tool", -400, -500, 400, 500, false, 3, 70, 35},
      {"one flat, no tool: sharp corners", -500, -500, 300, 500, true, 0, 45, 43},
      {"two flats, no tool", -400, -500, 400, 500, false, 0, 40, 35},
      {"one flat outside the circle: the circle, Nd - 1", -500, -500, 600, 500, true, 3, 62, 64},
      {"two flats outside the circle: 2 Nt - 2", -550, -500, 550, 500, false, 3, 60, 63},
      {"tool wider than the circle: no path, sharp corners", -75, -75, 45, 75, true, 3, 11, 0},
      {"one flat closer than the tool's diameter: no path", -500, -500, -350, 500, true, 3, 17, 0},
      {"flats one tool diameter apart: no path", -100, -500, 100, 500, false, 3, 38, 0},
      {"no diameter: nothing", -500, 0, 300, 0, true, 3, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto d = Make(c.l, c.b, c.r, c.t, c.oneFlat, c.tool);
    CArray<CDPoint> outline;
    EXPECT_EQ(d->GetOutline(outline, TRUE, 0), static_cast<int>(c.outline));
    EXPECT_EQ(outline.size(), c.outline);
    EXPECT_TRUE(AllFinite(outline));
    // An outline without points has no area, so its direction cannot be tested.
    if (outline.size() > 2) {
      EXPECT_LT(SignedArea2(outline), 0);
    }
    // The path of a 2 mm tool, whatever tool the outline is rounded by.
    CArray<CDPoint> path = {CDPoint(1, 2)};
    // The list starts with one foreign point. When there is no path that point must survive; when
    // there is one, a size equal to the returned count shows that the point was replaced and not
    // added to.
    const int n = d->GetToolPath(path, 100, outline, 1.001, 0);
    EXPECT_EQ(n, c.path);
    if (n == 0) {
      EXPECT_EQ(path.size(), 1u) << "left untouched";
    } else {
      EXPECT_EQ(path.size(), static_cast<size_t>(n));
      EXPECT_EQ(path.front(), path.back());
      EXPECT_TRUE(AllFinite(path));
      EXPECT_LT(SignedArea2(path), 0);
    }
  }
}

TEST_F(DHoleTest, DefaultPathIsTheToolCentreArcAndCornersAreTangent) {
  CDHole d;
  CArray<CDPoint> path, outline;
  // The tool centre keeps 100 from the circle and from the flat, so it runs at radius 500 - 100 =
  // 400 and stops at x = 300 - 100 = 200. That is at 60 degrees either way (cos 60 = 200 / 400),
  // with y = 400 * sin 60 = 346.41. The arc takes points 0 to 41, and point 42 repeats the first
  // to close the loop along the flat.
  ASSERT_EQ(d.GetToolPath(path, 100, outline, 1, 0), 43);
  // The arc of radius 400 from -60 degrees sweeping -240.
  EXPECT_NEAR(path[0].x, 200, 0.01);
  EXPECT_NEAR(path[0].y, -346.41, 0.01);
  EXPECT_NEAR(path[41].x, 200, 0.01);
  EXPECT_NEAR(path[41].y, 346.41, 0.01);
  for (const CDPoint& p : path) EXPECT_NEAR(std::hypot(p.x, p.y), 400, 0.01);
  ASSERT_EQ(d.GetOutline(outline, TRUE, 0), 60);
  // Starts on the upper corner's circle point, runs to the flat at x = 300.
  EXPECT_NEAR(std::hypot(outline[0].x, outline[0].y), 500, 0.02);
  // The corner is rounded about the path's end at (200, 346.41) with the tool's radius of 100. It
  // meets the flat at x = 200 + 100 = 300 at the same height, and the circle at 400 + 100 = 500
  // from the centre. Points 0 to 9 are this upper corner; point 10 is where the lower one leaves
  // the flat.
  EXPECT_NEAR(outline[9].x, 300, 0.01);
  EXPECT_NEAR(outline[9].y, 346.41, 0.01);
  EXPECT_NEAR(outline[10].x, 300, 0.01);
  EXPECT_NEAR(outline[10].y, -346.41, 0.01);
  // A milled band it has none.
  CArray<CDPoint> band = {CDPoint(5, 5)};
  EXPECT_EQ(d.GetMilledArea(band, 100, outline, 1), 0);
  EXPECT_EQ(band.size(), 1u);
}

TEST_F(DHoleTest, MirroredAndRotatedKeepTheirCountsAndTheClockwiseLoop) {
  for (int flip : {0, 1, 2}) {
    SCOPED_TRACE(flip);
    CDHole d;
    d.SetAngle(30);
    if (flip == 1) d.FlipH(0);
    if (flip == 2) d.FlipV(0);
    CArray<CDPoint> outline, path;
    ASSERT_EQ(d.GetOutline(outline, TRUE, 0), 60);
    ASSERT_EQ(d.GetToolPath(path, 100, outline, 1, 0), 43);
    // A single mirror turns a clockwise loop anticlockwise, so the point order has to be turned
    // back for a flipped D-hole to pass here.
    EXPECT_LT(SignedArea2(outline), 0);
    EXPECT_LT(SignedArea2(path), 0);
    // The loop stays round the circle centre, wherever the mirror put it.
    const CDPoint c = d.GetCenter(TRUE);
    for (const CDPoint& p : path) EXPECT_NEAR(std::hypot(p.x - c.x, p.y - c.y), 400, 0.02);
  }
}

TEST_F(DHoleTest, PathDirectionFollowsTheContourSideAndType) {
  struct Case {
    int side;
    int type;
    // True when the path runs anticlockwise, against the default. In these rows the right side
    // reverses a through hole and an inside cut but not a cavity, while the left side reverses
    // centre and outside cuts.
    bool reversed;
  } cases[] = {
      {MODE_DIR_LEFT, MT_THRU_HOLE, false}, {MODE_DIR_RIGHT, MT_THRU_HOLE, true}, {MODE_DIR_RIGHT, MT_INSIDE, true},
      {MODE_DIR_LEFT, MT_CENTER, true},     {MODE_DIR_LEFT, MT_OUTSIDE, true},    {MODE_DIR_RIGHT, MT_CAVITY, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.side << " " << c.type);
    CDHole d;
    d.m_mode = WithContourSide(WithMachiningType(d.m_mode, c.type), c.side);
    CArray<CDPoint> path, outline;
    ASSERT_EQ(d.GetToolPath(path, 100, outline, 1, 0), 43);
    EXPECT_EQ(SignedArea2(path) > 0, c.reversed);
  }
}

TEST_F(DHoleTest, SettersKeepTheCircleCentre) {
  {
    SCOPED_TRACE("height with the locks lifted");
    CDHole d;
    // The default locks include the height, so without this SetHeight would change nothing, as the
    // next block shows. The token given back to ResumeProtection restores the locks to 0x4C.
    const int token = d.SuspendProtection();
    d.SetHeight(1200, FALSE);
    d.ResumeProtection(token);
    EXPECT_EQ(d.GetCenter(TRUE), CDPoint(0, 0));
    // The radius grows to 600 about the unmoved centre, so the left edge goes to -600. The width
    // stays 800, which brings the flat from 300 to -600 + 800 = 200.
    EXPECT_DOUBLE_EQ(d.GetLeft(), -600);
    EXPECT_DOUBLE_EQ(d.GetRight(), 200);
    EXPECT_DOUBLE_EQ(d.GetBottom(), -600);
    EXPECT_DOUBLE_EQ(d.GetTop(), 600);
    EXPECT_EQ(d.m_protection, 0x4C);
  }
  {
    SCOPED_TRACE("height locked: nothing changes");
    CDHole d;
    const std::vector<uint8_t> before = Store(d);
    d.SetHeight(1200, FALSE);
    EXPECT_EQ(Store(d), before);
  }
  {
    SCOPED_TRACE("height of a D-hole locked in X and Y");
    CDHole d;
    d.SetProtection(0x4F, 1);
    d.SetAngle(45);
    const CDPoint c = d.GetCenter(TRUE);
    // Now the height is free but the position is locked. Growing the radius from 500 to 700 about
    // a fixed centre means moving the box, so that move has to get past the X and Y locks and
    // leave them set afterwards.
    d.m_protection = PROTECT_X | PROTECT_Y;
    d.SetHeight(1400, TRUE);
    EXPECT_NEAR(d.GetCenter(TRUE).x, c.x, 1e-9);
    EXPECT_NEAR(d.GetCenter(TRUE).y, c.y, 1e-9);
    EXPECT_EQ(d.m_protection, PROTECT_X | PROTECT_Y);
  }
  {
    SCOPED_TRACE("two flats and back");
    CDHole d;
    d.SetOption(OPTION_ONE_FLAT, FALSE);
    EXPECT_EQ(d.GetCenter(TRUE), CDPoint(0, 0));
    // With two flats the same width of 800 lies evenly about the centre, from -400 to 400, and the
    // pin, now in the middle of the box, falls on the circle centre.
    EXPECT_DOUBLE_EQ(d.GetLeft(), -400);
    EXPECT_DOUBLE_EQ(d.GetRight(), 400);
    EXPECT_DOUBLE_EQ(d.GetWidth(), 800);
    EXPECT_EQ(d.GetPinPoint(), CDPoint(0, 0));
    const int word = d.m_options;
    EXPECT_EQ(d.SetOption(OPTION_ONE_FLAT, FALSE), word) << "already clear";
    d.SetOption(OPTION_ONE_FLAT, TRUE);
    EXPECT_EQ(d.GetCenter(TRUE), CDPoint(0, 0));
    EXPECT_DOUBLE_EQ(d.GetLeft(), -500);
  }
  {
    SCOPED_TRACE("width of one flat moves the flat");
    CDHole d;
    const int token = d.SuspendProtection();
    d.SetWidth(900, FALSE);
    d.ResumeProtection(token);
    EXPECT_DOUBLE_EQ(d.GetLeft(), -500);
    EXPECT_DOUBLE_EQ(d.GetRight(), 400);
    // The left edge stays on the circle at -500 and the flat moves to 400. The pin ends on the
    // circle centre, not at the middle of the box, which would be (-500 + 400) / 2 = -50.
    EXPECT_NEAR(d.GetPinX(), 0, 1e-9);
    EXPECT_NEAR(d.GetPinY(), 0, 1e-9);
  }
}

TEST_F(DHoleTest, PinToCenterPutsThePinOnTheCircleCentre) {
  CDHole d;
  d.SetAngle(90);
  const CDPoint c = d.GetCenter(TRUE);
  d.PinToCenter();
  EXPECT_NEAR(d.GetPinX(), c.x, 1e-9);
  EXPECT_NEAR(d.GetPinY(), c.y, 1e-9);
  // Moving the pin must not carry the circle with it, so the centre is compared with the one read
  // before the move.
  EXPECT_NEAR(d.GetCenter(TRUE).x, c.x, 1e-9);
  EXPECT_NEAR(d.GetCenter(TRUE).y, c.y, 1e-9);
}

TEST_F(DHoleTest, StatusTextShowsTheCircleCentre) {
  CDHole d;
  d.MoveBy(1000, 500);
  std::string text;
  EXPECT_EQ(d.GetStatusText(text, LENGTH_MM, 0, 0), 1);
  // At 100 units to the millimetre the centre is moved to (10, 5) mm. The pin, 100 units to the
  // left, would have read 9.00mm, so the text is shown to use the circle centre.
  EXPECT_EQ(text, "X: 10.00mm  Y: 5.00mm   width: 8.00mm  height: 10.00mm  Rotation: 0.00 \xB0  ");
  std::string edges;
  d.GetStatusText(edges, LENGTH_MM | 0x100, 100, 0);
  EXPECT_EQ(edges, "X: 11.00mm  Y: 5.00mm   width: 8.00mm  height: 10.00mm  Rotation: 0.00 \xB0  ");
}

TEST_F(DHoleTest, TakeOverKeepsEachDHolesLocksAndCentre) {
  // A D-hole locked in X and Y; the dialog's copy has its locks lifted while it hands it over.
  CDHole target;
  target.SetProtection(0x4F, 1);
  CDHole copy(target);
  const int token = copy.SuspendProtection();
  copy.SetHeight(1200, TRUE);
  // The changes are handed over while the copy's locks are still lifted. The target must take the
  // new height yet keep its own 0x4F, not the copy's lifted state.
  target.ApplyChanges(target, copy, TRUE);
  copy.ResumeProtection(token);
  EXPECT_EQ(target.m_protection, 0x4F);
  EXPECT_DOUBLE_EQ(target.GetHeight(), 1200);
  EXPECT_EQ(target.GetCenter(TRUE), CDPoint(0, 0));

  // A copy that cleared the always-set locks does not clear them in the design.
  CDHole plain;
  CDHole unlocked(plain);
  // The angle is changed as well, so the test can tell a take-over that keeps the locks from one
  // that did nothing at all.
  unlocked.m_protection = 0;
  unlocked.m_angle = 20;
  plain.ApplyChanges(plain, unlocked, TRUE);
  EXPECT_EQ(plain.m_protection, 0x4C);
  EXPECT_DOUBLE_EQ(plain.GetAngle(), 20);
}

class DHoleDrawing : public fixtures::BuiltinToolsTest {
 protected:
  GLScene m_scene{200, 100, 50};
};

TEST_F(DHoleDrawing, WithoutAPathTheOutlineIsAnOpaqueBlackLoop) {
  auto d = Make(2000, 1000, 2100, 1200, true, 5);  // a 2 mm circle, the 3 mm tool does not fit
  // A fill colour other than black, so that a filled shape or an outline drawn in it would fail
  // the checks below.
  d->m_fillColor = RGB(200, 100, 50);
  const auto prims = m_scene.Feedback([&] { d->Draw(nullptr, 1.0, 0, &m_tools); });
  ASSERT_FALSE(prims.empty());
  // Checked after the drawing, which fills the caches. The circle's radius is 100 and the 3 mm
  // tool's is 150, so the path stays empty and only the outline is there to draw.
  EXPECT_TRUE(d->GetCachedToolPath().empty());
  for (const auto& p : prims) {
    EXPECT_EQ(p.token, GL_LINE_TOKEN);
    for (const auto& v : p.vertices) {
      EXPECT_EQ(v.r, 0);
      EXPECT_EQ(v.g, 0);
      EXPECT_FLOAT_EQ(v.a, 1.0f);
    }
  }
  // A loop: the last line ends where the first began.
  EXPECT_GE(CountPrims(prims, GL_LINE_TOKEN) + 1, static_cast<int>(d->GetCachedOutline().size()));
  EXPECT_EQ(prims.back().vertices[1].x, prims.front().vertices[0].x);
  EXPECT_EQ(prims.back().vertices[1].y, prims.front().vertices[0].y);
}

}  // namespace
