// The shape's box in world coordinates, alone and inside rotated and mirrored groups, group
// membership, the setters under their locks, and the tool-dependent values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/display_list_queue.h"
#include "core/geometry.h"
#include "core/shape.h"
#include "core/shape_list.h"
#include "core/tool.h"
#include "core/units.h"
#include "fixtures.h"
#include "fixtures/gl_scene.h"

using fixtures::Box;
using fixtures::ExpectNear;
using fixtures::ExpectSameOutline;
using fixtures::WorldOutline;

namespace {

// The box reads in absolute coordinates with y growing upwards: a centre of (1000, 1000) and a
// size of 400 x 200 give left 1000 - 200 = 800 and top 1000 + 100 = 1100, above bottom 900.
TEST(ShapeBox, TopLevelEdgesOutlineAndBounds) {
  std::unique_ptr<CShape> s(Box(1000, 1000, 400, 200));
  EXPECT_EQ(s->GetLeft(), 800);
  EXPECT_EQ(s->GetTop(), 1100);
  EXPECT_EQ(s->GetRight(), 1200);
  EXPECT_EQ(s->GetBottom(), 900);
  // Four edges as start and end pairs, so each corner appears twice. The walk starts at the top
  // left and runs along the top, down the right side, back along the bottom and up the left.
  const CArray<CDPoint> expected = {CDPoint(800.0, 1100.0), CDPoint(1200.0, 1100.0), CDPoint(1200.0, 1100.0),
                                    CDPoint(1200.0, 900.0), CDPoint(1200.0, 900.0),  CDPoint(800.0, 900.0),
                                    CDPoint(800.0, 900.0),  CDPoint(800.0, 1100.0)};
  ExpectSameOutline(WorldOutline(*s), expected);

  // GetRect stays the unturned box, while GetBoundRect encloses the turned outline: at 90 degrees
  // the half sizes 200 and 100 swap axes, giving x 900..1100 and y 800..1200.
  s->SetAngle(90);
  EXPECT_TRUE(s->GetRect() == CDRect(800.0, 1100.0, 1200.0, 900.0));
  ExpectNear(s->GetBoundRect(0), CDRect(900.0, 1200.0, 1100.0, 800.0));
  // Lengths are held in hundredths of a millimetre, so 400 reads as 4 mm and an inch is 2540. Unit
  // 0 hands back the stored number unconverted.
  EXPECT_DOUBLE_EQ(s->GetWidthIn(UNIT_MM), 4.0);
  EXPECT_DOUBLE_EQ(s->GetPinXIn(UNIT_INCH), 1000 / 2540.0);
  EXPECT_DOUBLE_EQ(s->GetHeightIn(0), 200);
}

// Angles wrap into -180..180 with both ends kept as given: 190 - 360 = -170 and 540 - 360 = 180.
// Infinities, NaN and finite values as huge as 1e300 end up as 0, so no later sine or cosine meets
// them.
TEST(ShapeBox, SetAngleKeepsAnglesInRange) {
  const struct {
    double in, stored;
  } cases[] = {{190, -170},
               {-180, -180},
               {180, 180},
               {540, 180},
               {-190, 170},
               {1e300, 0},
               {-1e300, 0},
               {-std::numeric_limits<double>::infinity(), 0},
               {std::numeric_limits<double>::infinity(), 0},
               {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    CShape s;
    s.SetAngle(c.in);
    EXPECT_EQ(s.m_angle, c.stored);
  }
}

TEST(ShapeBox, EveryBoxSetterTakesAbsoluteSizesWithThePinAtTheCentre) {
  struct Case {
    const char* what;
    void (*set)(CShape&);
  };
  // Each sets the box 100..300 in x and 200..600 in y, given in a different corner order.
  const Case cases[] = {
      {"XYXY", [](CShape& s) { s.SetRectXYXY(300, 200, 100, 600); }},
      {"D", [](CShape& s) { s.SetRectD(100, 600, 300, 200); }},
      {"points", [](CShape& s) { s.SetRectPts(CDPoint(300.0, 600.0), CDPoint(100.0, 200.0)); }},
      {"CDRect unnormalised", [](CShape& s) { s.SetRectFromCDRect(CDRect(300, 200, 100, 600)); }},
      {"CDRect", [](CShape& s) { s.SetRectRect(CDRect(100.0, 600.0, 300.0, 200.0)); }},
      {"RECT, top the larger y",
       [](CShape& s) {
         s.SetRectFromRECT(RECT{100, 600, 300, 200});
       }},
      {"RECT upside down",
       [](CShape& s) {
         s.SetRectFromRECT(RECT{300, 200, 100, 600});
       }},
      {"four ints", [](CShape& s) { s.SetRectInt(100, 600, 300, 200); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CShape s;
    // The angle, the pin fraction and the cached outline are put out of their expected state
    // first, so the checks below pass only if the setter itself resets them.
    s.SetAngle(30);
    s.m_pinFracX = 0;
    s.BuildPaths();
    ASSERT_FALSE(s.GetCachedOutline().empty());
    c.set(s);
    EXPECT_EQ(s.m_angle, 0);
    EXPECT_EQ(s.m_width, 200);
    EXPECT_EQ(s.m_height, 400);
    EXPECT_TRUE(s.GetPinPoint() == CDPoint(200.0, 400.0));
    EXPECT_EQ(s.m_pinFracX, 0.5);
    EXPECT_EQ(s.m_pinFracY, 0.5);
    EXPECT_TRUE(s.GetCachedOutline().empty());
  }
  CShape circle;
  // A negative radius counts by its size: the box is 2 * 25 = 50 on each side, centred on the
  // given point.
  circle.SetCircle(CDPoint(50.0, 60.0), -25);
  EXPECT_EQ(circle.m_width, 50);
  EXPECT_EQ(circle.m_height, 50);
  EXPECT_TRUE(circle.GetPinPoint() == CDPoint(50.0, 60.0));
}

TEST(ShapeBox, WorldToLocalUndoesTheShapesOwnRotationAndMirroring) {
  for (int mirror : {0, int{MIRROR_X}, int{MIRROR_Y}, MIRROR_X | MIRROR_Y}) {
    SCOPED_TRACE(mirror);
    std::unique_ptr<CShape> s(Box(1000, 500, 400, 200));
    s->SetAngle(-35);
    s->m_mirror = mirror;
    // The point lies 150 and 60 away from the pin, off both axes and at unequal distances, so a
    // wrong mirror, a wrong sign of the angle or swapped axes would each move it visibly.
    const CDPoint local(1150.0, 560.0);
    CDPoint world = local;
    // With the shape passed as its own second argument, the mapping includes the shape's own
    // mirror and turn, which is what WorldToLocal has to undo.
    s->TransformPoint(world, s.get());
    ExpectNear(s->WorldToLocal(world), local);
  }
}

// A flip toggles its mirror flag and negates the angle, since a mirrored picture turns the other
// way. Two equal flips therefore restore both: 30, -30, 30.
TEST(ShapeBox, FlipMirrorsAboutThePinAndNegatesTheAngle) {
  CShape s;
  s.SetAngle(30);
  s.FlipH(0);
  EXPECT_EQ(s.m_angle, -30);
  EXPECT_EQ(s.m_mirror, MIRROR_X);
  s.FlipH(0);
  EXPECT_EQ(s.m_angle, 30);
  EXPECT_EQ(s.m_mirror, 0);
  s.FlipV(0);
  EXPECT_EQ(s.SignY(), -1);
  EXPECT_EQ(s.SignX(), 1);
  EXPECT_TRUE(s.IsMirroredY());
  EXPECT_FALSE(s.IsMirroredX());
}

// One mirror turns a clockwise outline into an anticlockwise one, so the points are handed back in
// reverse order to keep the direction of travel, and the result says so with 1. Two mirrors equal
// a half turn, which keeps the direction.
TEST(ShapeBox, TransformPointsReversesForOneMirrorOnly) {
  const struct {
    int mirror;
    int reversed;
  } cases[] = {{0, 0}, {MIRROR_X, 1}, {MIRROR_Y, 1}, {MIRROR_X | MIRROR_Y, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mirror);
    // A pin at the origin makes mirroring a plain change of sign.
    std::unique_ptr<CShape> s(Box(0, 0, 200, 100));
    s->m_mirror = c.mirror;
    CArray<CDPoint> pts = {CDPoint(10.0, 20.0), CDPoint(30.0, 40.0)};
    EXPECT_EQ(s->ToWorld(pts), c.reversed);
    const double sx = (c.mirror & MIRROR_X) ? -1 : 1;
    const double sy = (c.mirror & MIRROR_Y) ? -1 : 1;
    const CDPoint first(10 * sx, 20 * sy), second(30 * sx, 40 * sy);
    // With MIRROR_X alone, (10, 20) and (30, 40) come back as (-30, 40) and then (-10, 20):
    // mirrored and in swapped order.
    ExpectNear(pts[0], c.reversed ? second : first);
    ExpectNear(pts[1], c.reversed ? first : second);
  }
}

// A group G on (0..2000, 0..1000) in a root list, holding a member M with its centre at
// (1500, 750), 200 x 100, and an inner group H on (1000..2000, 500..1000) holding a member N
// centred at (1750, 875), 100 x 50.
struct GroupScene {
  CShapeList root;
  // The shapes are raw pointers handed to their lists by AddTail. A test that unlinks one takes it
  // over and must delete it itself.
  CShapeList* g = new CShapeList;
  CShapeList* h = new CShapeList;
  CShape* m = Box(1500, 750, 200, 100, "M");
  CShape* n = Box(1750, 875, 100, 50, "N");

  GroupScene() {
    // Each list gets its rectangle before it takes children, because adding a shape to a group
    // turns the shape's absolute box into fractions of the group's box. Setting the rectangle
    // later would change what those fractions mean.
    root.SetRectXYXY(0, 0, 3000, 3000);
    g->SetRectXYXY(0, 0, 2000, 1000);
    root.AddTail(g, 0);
    g->AddTail(m, 0);
    h->SetRectXYXY(1000, 500, 2000, 1000);
    g->AddTail(h, 0);
    h->AddTail(n, 0);
  }

  // The world direction of a shape's own x axis, degrees.
  double WorldAxis(const CShape* s) const {
    // Both points go through the same mapping and only their difference counts, so the shift
    // cancels out and the direction remains. Being an atan2 result, a half turn may come out as
    // 180 or -180.
    CDPoint a = s->GetPinPoint();
    CDPoint b(a.x + 100, a.y);
    s->TransformPoint(a, s);
    s->TransformPoint(b, s);
    return std::atan2(b.y - a.y, b.x - a.x) * 180 / 3.14159265358979323846;
  }

  // The world place of a shape's pin.
  CDPoint WorldPin(const CShape* s) const {
    // GetPinPoint reads the pin before the turns and mirrors of the shape's groups; TransformPoint
    // then applies them.
    CDPoint p = s->GetPinPoint();
    s->TransformPoint(p, s);
    return p;
  }
};

// Fractions refer to the nearest group: M is 200 / 2000 = 0.1 wide with its pin at 1500 / 2000 =
// 0.75, and N's pin lies at (875 - 500) / 500 = 0.75 of H's height. Reading back goes up the
// chain: 0.1 * 0.5 * 2000 = 100. G sits directly in the root and still counts as top level.
TEST(ShapeGroups, MembersHoldFractionsAndReadWorldValues) {
  GroupScene sc;
  EXPECT_DOUBLE_EQ(sc.m->m_width, 0.1);
  EXPECT_DOUBLE_EQ(sc.m->m_pinX, 0.75);
  EXPECT_DOUBLE_EQ(sc.h->m_width, 0.5);
  EXPECT_DOUBLE_EQ(sc.n->m_width, 0.1);
  EXPECT_DOUBLE_EQ(sc.n->m_pinY, 0.75);
  EXPECT_DOUBLE_EQ(sc.n->GetWidth(), 100);
  EXPECT_DOUBLE_EQ(sc.n->GetPinX(), 1750);
  EXPECT_DOUBLE_EQ(sc.n->GetBottom(), 850);
  EXPECT_TRUE(sc.g->IsTopLevel());
  EXPECT_FALSE(sc.m->IsTopLevel());
  EXPECT_EQ(sc.n->GetRoot(), &sc.root);
}

// Comparing cosine and sine instead of degrees makes 180 and -180 equal, and likewise any two
// angles a full turn apart.
void ExpectAxis(double degrees, double expected) {
  const double r = degrees * 3.14159265358979323846 / 180, e = expected * 3.14159265358979323846 / 180;
  EXPECT_NEAR(std::cos(r), std::cos(e), 1e-9) << degrees << " for " << expected;
  EXPECT_NEAR(std::sin(r), std::sin(e), 1e-9) << degrees << " for " << expected;
}

TEST(ShapeGroups, WorldPlaceOfMembersUnderGroupTransforms) {
  struct Case {
    const char* what;
    void (*apply)(GroupScene&);
    CDPoint mPin;
    CDRect mBounds;
    CDPoint nPin;
    double mAxis, nAxis;  // world direction of each member's own x axis, degrees
  };
  // Expected places follow from G's pin (1000, 500) and H's pin (1500, 750). For the outer turn of
  // 90, M's offset (500, 250) becomes (-250, 500), hence (750, 1000). For both turns, N's offset
  // from H (250, 125) becomes (-250, -125), hence (1250, 625), and the outer turn takes that to
  // (875, 750).
  const Case cases[] = {
      {"untouched", [](GroupScene&) {}, CDPoint(1500.0, 750.0), CDRect(1400.0, 800.0, 1600.0, 700.0),
       CDPoint(1750.0, 875.0), 0, 0},
      {"outer turned 90", [](GroupScene& s) { s.g->SetAngle(90); }, CDPoint(750.0, 1000.0),
       CDRect(700.0, 1100.0, 800.0, 900.0), CDPoint(625.0, 1250.0), 90, 90},
      {"outer flipped left-right", [](GroupScene& s) { s.g->FlipH(0); }, CDPoint(500.0, 750.0),
       CDRect(400.0, 800.0, 600.0, 700.0), CDPoint(250.0, 875.0), 180, 180},
      {"outer flipped top-bottom", [](GroupScene& s) { s.g->FlipV(0); }, CDPoint(1500.0, 250.0),
       CDRect(1400.0, 300.0, 1600.0, 200.0), CDPoint(1750.0, 125.0), 0, 0},
      {"outer turned 90 then flipped",
       [](GroupScene& s) {
         // The order matters: the flip negates the 90 already set, so G ends with a mirror and
         // -90. M's offset (500, 250) is mirrored to (-500, 250) and turned to (250, 500), hence
         // (1250, 1000). Flipping first would leave the angle at +90.
         s.g->SetAngle(90);
         s.g->FlipH(0);
       },
       CDPoint(1250.0, 1000.0), CDRect(1200.0, 1100.0, 1300.0, 900.0), CDPoint(1375.0, 1250.0), 90, 90},
      {"inner turned 180", [](GroupScene& s) { s.h->SetAngle(180); }, CDPoint(1500.0, 750.0),
       CDRect(1400.0, 800.0, 1600.0, 700.0), CDPoint(1250.0, 625.0), 0, 180},
      {"inner 180, outer 90",
       [](GroupScene& s) {
         s.h->SetAngle(180);
         s.g->SetAngle(90);
       },
       CDPoint(750.0, 1000.0), CDRect(700.0, 1100.0, 800.0, 900.0), CDPoint(875.0, 750.0), 90, -90},
      // Turned, the member's width fraction runs along the group's height: 100 x 200, upright.
      {"member itself turned 90", [](GroupScene& s) { s.m->SetAngle(90); }, CDPoint(1500.0, 750.0),
       CDRect(1400.0, 800.0, 1600.0, 700.0), CDPoint(1750.0, 875.0), 90, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GroupScene sc;
    c.apply(sc);
    ExpectNear(sc.WorldPin(sc.m), c.mPin);
    ExpectNear(sc.m->GetBoundRect(0), c.mBounds);
    ExpectNear(sc.WorldPin(sc.n), c.nPin);
    ExpectAxis(sc.WorldAxis(sc.m), c.mAxis);
    ExpectAxis(sc.WorldAxis(sc.n), c.nAxis);
  }
}

TEST(ShapeGroups, RotatedMemberSpansTheGroupByItsAngle) {
  CShapeList root;
  CShapeList* g = new CShapeList;
  g->SetRectXYXY(0, 0, 1000, 500);
  root.AddTail(g, 0);
  CShape* s = Box(500, 250, 250, 100);
  // The turn comes before the shape joins the group, so the conversion to fractions already sees
  // it and swaps the axes: the width is divided by the group's height 500 and the height by its
  // width 1000.
  s->SetAngle(90);
  g->AddTail(s, 0);
  EXPECT_NEAR(s->m_width, 0.5, 1e-12);  // 250 / 500: turned, its width runs along the height
  EXPECT_NEAR(s->GetWidth(), 250, 1e-9);
  EXPECT_NEAR(s->m_height, 0.1, 1e-12);
}

// The world place of p under s and its groups, each group's pin read on its own (the plain
// walk up the chain at every level): the reference the composed mapping must match bit for bit.
CDPoint ReferenceWorld(CDPoint p, const CShape* s) {
  // The walk stops at the shape without a parent, so the root's own transform is left out, and a
  // shape in no list keeps its points unchanged.
  for (const CShape* q = s; q != nullptr && q->GetParent() != nullptr; q = q->GetParent()) {
    const CDPoint c = q->GetPinPoint();
    // Mirrors come before the turn at each level, about the same pin. Swapping them would reverse
    // the sense of the turn for a shape with one mirror.
    if (q->SignX() == -1) MirrorPointX(p, c);
    if (q->SignY() == -1) MirrorPointY(p, c);
    if (q->GetAngle() != 0) RotatePointAbout(p, c, q->GetAngle());
  }
  return p;
}

TEST(ShapeGroups, DeepMembersMapExactlyAsTheirGroupsOneByOne) {
  // Depths either side of where the mapping keeps its chain on the stack.
  for (int depth : {1, 2, 7, 31, 32, 33, 70}) {
    SCOPED_TRACE(depth);
    CShapeList root;
    root.SetRectXYXY(0, 0, 3000, 3000);
    CShapeList* parent = &root;
    for (int i = 0; i < depth; ++i) {
      auto* g = new CShapeList;
      // Shift and shrink differ in x and y, so successive groups have different pins and a mapping
      // that used the wrong group's pin would show.
      g->SetRectXYXY(100 + i * 3, 50 + i * 2, 2100 - i * 5, 1200 - i * 4);
      parent->AddTail(g, 0);
      g->SetAngle(7 + 13 * i);
      // The periods 3, 4 and 5 mix plain, singly mirrored, doubly mirrored (i = 9) and protected
      // groups within one chain.
      if (i % 3 == 0) g->FlipH(0);
      if (i % 4 == 1) g->FlipV(0);
      if (i % 5 == 2) g->m_protection |= PROTECT_GROUP_RESIZE;
      parent = g;
    }
    CShape* leaf = Box(900, 600, 120, 45);
    parent->AddTail(leaf, 0);
    leaf->SetAngle(30);
    leaf->FlipV(0);

    CArray<CDPoint> outline;
    leaf->GetOutline(outline, FALSE, 0);
    CArray<CDPoint> each = outline, mapped = outline;
    leaf->TransformEachPoint(each, leaf);
    const int reversed = leaf->TransformPoints(mapped, leaf);
    // TransformPoints may hand the points back in reverse order; turning them round again lets
    // index i mean the same corner in all the lists below.
    if (reversed) std::reverse(mapped.begin(), mapped.end());
    EXPECT_EQ(reversed, leaf->GetMirrorSign() == -1 ? 1 : 0);
    CDRect expectedBounds;
    for (size_t i = 0; i < outline.size(); ++i) {
      const CDPoint want = ReferenceWorld(outline[i], leaf);
      CDPoint one = outline[i];
      leaf->TransformPoint(one, leaf);
      // Exact comparison is intended here, not a tolerance: one point, a list of points and the
      // reference must agree to the last bit, so the composed mapping has to do its arithmetic in
      // the same order as the plain walk.
      EXPECT_EQ(one.x, want.x);
      EXPECT_EQ(one.y, want.y);
      EXPECT_EQ(each[i].x, want.x);
      EXPECT_EQ(each[i].y, want.y);
      EXPECT_EQ(mapped[i].x, want.x);
      EXPECT_EQ(mapped[i].y, want.y);
      // The first point starts the box, so that the default rectangle's own edges do not enter the
      // union.
      if (i == 0) expectedBounds = CDRect(want, want);
      expectedBounds.Union(CDRect(want, want));
    }
    // The bounds of the leaf and of the outermost group are the same box.
    for (CShape* s : {static_cast<CShape*>(leaf), root.GetHead()}) {
      const CDRect b = s->GetBoundRect(0);
      EXPECT_EQ(b.left, expectedBounds.left);
      EXPECT_EQ(b.right, expectedBounds.right);
      EXPECT_EQ(b.top, expectedBounds.top);
      EXPECT_EQ(b.bottom, expectedBounds.bottom);
    }
  }
}

// Attaching and detaching convert between absolute numbers and fractions but do not apply the
// groups' turns and mirrors. That is why the outline after Detach equals the one from before,
// although both groups are turned and the inner one is flipped.
TEST(ShapeGroups, AttachAndDetachKeepWorldGeometry) {
  struct Case {
    double angle;
    int mirror;
    bool keepSize;
  };
  const Case cases[] = {
      {0, 0, false}, {37, 0, false}, {-120, MIRROR_X, false}, {90, MIRROR_X | MIRROR_Y, false}, {37, MIRROR_Y, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    GroupScene sc;
    sc.g->SetAngle(25);
    sc.h->SetAngle(-70);
    sc.h->FlipV(0);
    CShape* s = Box(1400, 700, 120, 80);
    s->SetAngle(c.angle);
    s->m_mirror = c.mirror;
    // An off-centre pin makes the conversion carry the pin fraction too; with a centred pin, a
    // mix-up of pin and centre would go unnoticed.
    s->m_pinFracX = 0.2;
    if (c.keepSize) s->m_protection |= PROTECT_GROUP_RESIZE;
    const CArray<CDPoint> before = WorldOutline(*s);
    const double width = s->GetWidth(), pinX = s->m_pinX;
    // Attached to the inner group, its box is read in that group's frame.
    sc.h->AddTail(s, 0);
    EXPECT_NEAR(s->GetWidth(), width, 1e-9);
    EXPECT_NEAR(s->GetPinX(), pinX, 1e-9);
    s->Unlink();  // out of the chain; the parent pointer stays for the conversions below
    s->Detach();
    EXPECT_EQ(s->GetParent(), nullptr);
    ExpectSameOutline(WorldOutline(*s), before);
    s->AttachTo(sc.h);
    s->SetParent(sc.g);  // from one group to another: detached first
    EXPECT_EQ(s->GetParent(), sc.g);
    EXPECT_NEAR(s->GetWidth(), width, 1e-9);
    s->SetParent(nullptr);
    ExpectSameOutline(WorldOutline(*s), before);
    // The shape was unlinked above and only its parent was set since, so no list holds it and the
    // test deletes it.
    delete s;
  }
}

TEST(ShapeGroups, LeavingTheRootKeepsAbsoluteGeometry) {
  GroupScene sc;
  const CDPoint pin = sc.g->GetPinPoint();
  // Children of the root keep absolute numbers, not fractions, so leaving it converts nothing and
  // the width is compared exactly.
  const double width = sc.g->GetWidth();
  sc.g->Unlink();
  sc.g->Detach();
  EXPECT_EQ(sc.g->GetParent(), nullptr);
  ExpectNear(sc.g->GetPinPoint(), pin);
  EXPECT_EQ(sc.g->GetWidth(), width);
  sc.g->SetParent(&sc.root);
  sc.g->SetParent(nullptr);
  ExpectNear(sc.g->GetPinPoint(), pin);
  delete sc.g;
}

// The sign is the product over the shape and its groups: N under one flipped group gives -1, and
// under two flipped groups -1 * -1 = 1. M sits under G alone and stays at -1.
TEST(ShapeGroups, MirrorSignCountsSingleAxisMirrorsBelowTheRoot) {
  GroupScene sc;
  EXPECT_EQ(sc.n->GetMirrorSign(), 1);
  sc.g->FlipH(0);
  EXPECT_EQ(sc.m->GetMirrorSign(), -1);
  EXPECT_EQ(sc.n->GetMirrorSign(), -1);
  sc.h->FlipV(0);
  EXPECT_EQ(sc.n->GetMirrorSign(), 1);
  sc.root.m_mirror = MIRROR_X;  // the root's own flags never count
  EXPECT_EQ(sc.m->GetMirrorSign(), -1);
}

// ---- Moves and locks -----------------------------------------------------------------------

TEST(ShapeMoves, MoveToHonoursLocksAndItsFlag) {
  std::unique_ptr<CShape> s(Box(1000, 1000, 100, 100));
  // The shape's extra point must travel with the pin: a move by (500, 200) takes (990, 990) to
  // (1490, 1190).
  s->m_point1 = CDPoint(990.0, 990.0);
  s->BuildPaths();
  ASSERT_FALSE(s->GetCachedOutline().empty());
  ExpectNear(s->MoveTo(1500, 1200, 0), CDPoint(0.0, 0.0));
  EXPECT_EQ(s->m_pinX, 1500);
  EXPECT_FALSE(s->GetCachedOutline().empty());  // a flag of 0 moves silently
  EXPECT_TRUE(s->m_point1 == CDPoint(1490.0, 1190.0));

  s->m_protection = PROTECT_X;
  // With a flag of 1 the result is the shift really made: x is locked and gives 0, y gives 1300 -
  // 1200 = 100. The silent move above returned zeros although the shape moved.
  ExpectNear(s->MoveTo(2000, 1300, 1), CDPoint(0.0, 100.0));
  EXPECT_EQ(s->m_pinX, 1500);
  EXPECT_EQ(s->m_pinY, 1300);
  EXPECT_TRUE(s->GetCachedOutline().empty());
  s->m_protection = PROTECT_X | PROTECT_Y;
  ExpectNear(s->MoveBy(5, 5), CDPoint(0.0, 0.0));
  EXPECT_EQ(s->m_pinY, 1300);
}

TEST(ShapeMoves, MoveToInsideAGroupStoresFractions) {
  GroupScene sc;
  // The target is absolute and is the middle of H, 1000..2000 by 500..1000, so both stored
  // fractions become 0.5.
  sc.n->MoveTo(1500, 750, 1);
  EXPECT_DOUBLE_EQ(sc.n->m_pinX, 0.5);
  EXPECT_DOUBLE_EQ(sc.n->m_pinY, 0.5);
  EXPECT_DOUBLE_EQ(sc.n->GetPinX(), 1500);
}

// Moving the pin changes where the shape turns and mirrors about, so the pin's place and its
// fraction of the box must change together to leave the outline where it was, at any angle and
// mirror.
TEST(ShapeMoves, PinMovesLeaveTheShapeInPlace) {
  struct Case {
    double angle;
    int mirror;
  };
  for (const Case& c :
       {Case{0, 0}, Case{30, 0}, Case{-135, MIRROR_X}, Case{60, MIRROR_Y}, Case{10, MIRROR_X | MIRROR_Y}}) {
    SCOPED_TRACE(c.angle);
    std::unique_ptr<CShape> s(Box(1000, 500, 400, 200));
    s->SetAngle(c.angle);
    s->m_mirror = c.mirror;
    s->m_protection = PROTECT_X | PROTECT_Y;  // lifted for the pin's own move
    const CArray<CDPoint> before = WorldOutline(*s);
    s->MovePin(1100, 450, 1);
    ExpectNear(s->GetPinPoint(), CDPoint(1100.0, 450.0));
    ExpectSameOutline(WorldOutline(*s), before);
    s->SetPinFraction(0, 1);
    ExpectSameOutline(WorldOutline(*s), before);
    EXPECT_EQ(s->m_pinFracX, 0);
    s->PinToCenter();
    ExpectSameOutline(WorldOutline(*s), before);
    EXPECT_EQ(s->m_protection, PROTECT_X | PROTECT_Y);
  }
}

TEST(ShapeMoves, WidthAndHeightKeepTheCentreUnlessLockedOrInAGroup) {
  std::unique_ptr<CShape> s(Box(1000, 500, 400, 200));
  s->SetAngle(40);
  s->FlipH(0);
  // With the pin at a quarter of the width, the centre lies 0.25 * 400 = 100 from it. At a width
  // of 800 that would be 200, so SetWidth must shift the pin to hold the centre still.
  s->m_pinFracX = 0.25;
  const CDPoint centre = s->GetCenter(TRUE);
  s->SetWidth(800, FALSE);
  s->SetHeight(50, FALSE);
  EXPECT_EQ(s->m_width, 800);
  EXPECT_EQ(s->m_height, 50);
  ExpectNear(s->GetCenter(TRUE), centre);

  s->m_protection = PROTECT_WIDTH;
  s->SetWidth(10, TRUE);
  EXPECT_EQ(s->m_width, 800);
  GroupScene sc;
  // A group member ignores the call even without a lock: its width stays the fraction 0.1.
  sc.m->SetWidth(10, TRUE);
  EXPECT_DOUBLE_EQ(sc.m->m_width, 0.1);
}

TEST(ShapeMoves, FitToRectUnderLocksAndInsideGroups) {
  std::unique_ptr<CShape> s(Box(0, 0, 10, 10));
  s->FitToRect(CDRect(100.0, 400.0, 300.0, 200.0), 1);
  EXPECT_TRUE(s->GetRect() == CDRect(100.0, 400.0, 300.0, 200.0));
  s->m_protection = PROTECT_HEIGHT;
  // The locked height wins over the rectangle: the width becomes 50, while the height stays 200
  // instead of 1000.
  s->SetBoundsXYXY(0, 0, 50, 1000, 1);
  EXPECT_EQ(s->GetWidth(), 50);
  EXPECT_EQ(s->GetHeight(), 200);

  GroupScene sc;
  sc.m->FitToRect(CDRect(0.0, 1000.0, 1000.0, 500.0), 1);
  EXPECT_DOUBLE_EQ(sc.m->m_width, 0.5);
  EXPECT_DOUBLE_EQ(sc.m->GetHeight(), 500);
  ExpectNear(sc.m->GetRect(), CDRect(0.0, 1000.0, 1000.0, 500.0));
}

TEST(ShapeMoves, ShrinkInsetsOrRefuses) {
  std::unique_ptr<CShape> s(Box(500, 500, 400, 200));
  s->m_paramA = 40;
  EXPECT_EQ(s->Shrink(100), -1);  // 2d equals the height
  EXPECT_EQ(s->GetWidth(), 400);
  EXPECT_EQ(s->Shrink(50), 0);
  EXPECT_TRUE(s->GetRect() == CDRect(350.0, 550.0, 650.0, 450.0));
  // The parameter scales with the width: 40 * 300 / 400 = 30. The height's ratio of one half would
  // give 20.
  EXPECT_DOUBLE_EQ(s->m_paramA, 30);
  std::unique_ptr<CShape> flat(Box(0, 0, 0, 0));
  flat->m_paramA = 7;
  EXPECT_EQ(flat->Shrink(-10), 0);  // growing a box without extent keeps its parameters
  EXPECT_EQ(flat->m_paramA, 7);
  EXPECT_EQ(flat->GetWidth(), 20);
}

TEST(ShapeRotation, RotateAboutACentreLiftsThePositionLocks) {
  std::unique_ptr<CShape> s(Box(1000, 0, 100, 50));
  s->m_protection = PROTECT_X | PROTECT_Y;
  // The turn is the angle between the directions from the centre to the two points; their
  // distances, 10 and 5, play no part. From +x to +y is 90 degrees, which carries the pin (1000,
  // 0) to (0, 1000).
  s->RotateAbout(CDPoint(0.0, 0.0), CDPoint(10.0, 0.0), CDPoint(0.0, 5.0));
  ExpectNear(s->GetPinPoint(), CDPoint(0.0, 1000.0));
  EXPECT_DOUBLE_EQ(s->m_angle, 90);
  EXPECT_EQ(s->m_protection, PROTECT_X | PROTECT_Y);
  s->RotateByDrag(CDPoint(100.0, 1000.0), CDPoint(100.0, 1012.0), 15);  // about 6.8 degrees
  EXPECT_DOUBLE_EQ(s->m_angle, 90);
  // The drag is measured around the pin, now at (0, 1000), in steps of 15: the earlier 6.8 degrees
  // made no step, and 45 makes three, so 90 becomes 135.
  s->RotateByDrag(CDPoint(100.0, 1000.0), CDPoint(100.0, 1100.0), 15);  // 45 degrees
  EXPECT_DOUBLE_EQ(s->m_angle, 135);
}

TEST(ShapeRotation, TakingOverAGroupsTransformKeepsTheWorldPlace) {
  GroupScene sc;
  sc.g->SetAngle(90);
  // The flip leaves the group with a mirror and -90, so the member has to take over both parts in
  // the right order, and its locked x must not hold it back.
  sc.g->FlipH(0);
  sc.m->m_protection = PROTECT_X;
  const CArray<CDPoint> before = WorldOutline(*sc.m);
  // As when the group is dissolved: absolute geometry first, then the group's transform.
  sc.m->Unlink();
  sc.m->Detach();
  sc.m->ApplyTransformOf(*sc.g);
  ExpectSameOutline(WorldOutline(*sc.m), before);
  EXPECT_EQ(sc.m->m_protection, PROTECT_X);
  delete sc.m;
}

// ---- Depth, line width, tools ----------------------------------------------------------------

TEST(ShapeMachining, DepthAndLineWidthLimits) {
  CShape s;
  s.SetDepth(12);
  EXPECT_EQ(s.m_depth, 10);
  s.SetDepth(-3);
  EXPECT_EQ(s.m_depth, -3);
  EXPECT_EQ(s.SetLineWidth(25), 20);
  EXPECT_EQ(s.SetLineWidth(0.5), 0.5);
  s.SetDepth(2.54);
  EXPECT_DOUBLE_EQ(s.GetDepthIn(UNIT_INCH), 0.1);
  EXPECT_DOUBLE_EQ(s.GetDepthIn(UNIT_MM), 2.54);
}

TEST(ShapeMachining, ToolDependentValuesFallBackToTheShapesOwn) {
  CArray<CTool> table(8);
  table[6].m_engraveDepth = 0.3;
  table[6].m_diameter = 0.5;
  table[6].m_feedXY = 321;
  table[6].m_feedZ = 12;
  table[6].m_rpm = 20000;
  table[6].m_passDepth = 0.25;
  table[0].m_passDepth = 0;  // "NO Tool"
  CShape s;
  s.m_toolIndex = 6;
  // The low byte of the mode holds the kind of machining; masking it out first keeps the flags in
  // the higher bits.
  s.m_mode = (s.m_mode & ~0xFF) | MT_ENGRAVING;
  {
    // Without a current table the shape's own feed of 200 holds, even though a table with 321 is
    // passed in.
    fixtures::ToolTableScope scope(nullptr);
    EXPECT_FALSE(s.UsesToolTable());
    EXPECT_EQ(s.GetDepth(TRUE), 1.0);
    EXPECT_EQ(s.GetToolRadius(), 0);
    EXPECT_EQ(s.GetFeedXY(&table), 200);
  }
  fixtures::ToolTableScope scope(&table);
  // TRUE asks for the depth actually machined, which for engraving comes from the tool; FALSE
  // gives the shape's own 1.0.
  EXPECT_EQ(s.GetDepth(TRUE), 0.3);
  EXPECT_EQ(s.GetDepth(FALSE), 1.0);
  EXPECT_EQ(s.GetToolRadius(), 0.25);
  EXPECT_EQ(s.GetFeedXY(&table), 321);
  EXPECT_EQ(s.GetFeedZ(&table), 12);
  EXPECT_EQ(s.GetSpindleSpeed(&table), 20000);
  EXPECT_EQ(s.GetPassCount(&table), 1);  // 0.3 / 0.25 rounded

  s.m_mode = (s.m_mode & ~0xFF) | MT_THRU_HOLE;
  EXPECT_EQ(s.GetDepth(TRUE), 0);

  // Outside the table, or with a tool of no pass depth, the shape's own values hold.
  for (int index : {-1, 0, 8, 1000}) {
    SCOPED_TRACE(index);
    s.m_toolIndex = index;
    EXPECT_EQ(s.GetToolRadius(), index == 0 ? 1.5 : 0);
    EXPECT_EQ(s.GetPassCount(&table), 2);
    EXPECT_EQ(s.GetFeedZ(&table), index == 0 ? 40 : 60);
  }
  // Tool 6 is valid again, so it is the cleared flag alone that keeps the shape's own pass count.
  s.SetUseToolTable(FALSE);
  s.m_toolIndex = 6;
  EXPECT_EQ(s.GetPassCount(&table), 2);
}

// A shape that asks for a tool of its own size, as holes and rectangles do.
class AutoToolShape : public CShape {
 public:
  // A result of 0 means that no tool fits. The index is written even then, so the caller has to
  // look at the result before using it.
  double GetAutoTool(int& index) const override {
    index = wanted;
    return wanted != 0 ? 1.5 : 0;
  }
  int wanted = 4;
};

TEST(ShapeMachining, AutomaticToolOnlyWithTheFlagATableAndAnAnswer) {
  CArray<CTool> table(10);
  struct Case {
    const char* what;
    CArray<CTool>* table;
    bool flag;
    int wanted;
    int result, tool;
  };
  // A refused choice must leave the shape's initial tool 5 alone; the wanted 4 differs from it, so
  // a change cannot be missed.
  const Case cases[] = {
      {"chosen", &table, true, 4, 1, 4},
      {"no tool table", nullptr, true, 4, 0, 5},
      {"flag clear", &table, false, 4, 0, 5},
      {"no tool fits", &table, true, 0, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fixtures::ToolTableScope scope(c.table);
    AutoToolShape s;
    s.SetAutoTool(c.flag ? TRUE : FALSE);
    EXPECT_EQ(s.IsAutoTool(), c.flag ? TRUE : FALSE);
    s.wanted = c.wanted;
    EXPECT_EQ(s.AutoSelectTool(), c.result);
    EXPECT_EQ(s.m_toolIndex, c.tool);
  }
  // Every fit to a rectangle ends with the choice.
  fixtures::ToolTableScope scope(&table);
  AutoToolShape fitted;
  fitted.SetAutoTool(TRUE);
  fitted.wanted = 7;
  fitted.FitToRect(CDRect(0.0, 100.0, 100.0, 0.0), 1);
  EXPECT_EQ(fitted.m_toolIndex, 7);
}

TEST(ShapeMachining, EveryGeometryChangeDropsTheCaches) {
  struct Case {
    const char* what;
    void (*change)(CShape&);
  };
  const Case cases[] = {
      {"angle", [](CShape& s) { s.SetAngle(10); }},
      {"box", [](CShape& s) { s.SetRectXYXY(0, 0, 5, 5); }},
      {"circle", [](CShape& s) { s.SetCircle(CDPoint(1.0, 1.0), 3); }},
      {"parameter", [](CShape& s) { s.SetParamAB(4); }},
      {"width", [](CShape& s) { s.SetWidth(50, FALSE); }},
      {"move", [](CShape& s) { s.MoveBy(1, 1); }},
      {"flip", [](CShape& s) { s.FlipV(0); }},
      {"direction", [](CShape& s) { s.ReverseDirection(); }},
      {"start point", [](CShape& s) { s.SetStartPoint(CDPoint(0.0, 0.0)); }},
      {"bounds", [](CShape& s) { s.RecalcBounds(); }},
  };
  // Drawing the caches needs a GL context, so the scene has to exist before the loop and outlive
  // the shapes in it.
  GLScene scene;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<CShape> s(Box(100, 100, 20, 20));
    // All three caches are filled and checked first; otherwise the checks for empty caches after
    // the change would prove nothing.
    fixtures::DrawCaches(*s);
    ASSERT_FALSE(s->GetCachedOutline().empty());
    ASSERT_FALSE(s->GetCachedToolPath().empty());
    ASSERT_FALSE(s->GetCachedMilledArea().empty());
    c.change(*s);
    EXPECT_TRUE(s->GetCachedOutline().empty());
    EXPECT_TRUE(s->GetCachedToolPath().empty());
    EXPECT_TRUE(s->GetCachedMilledArea().empty());
  }
  // Empties the queue of display lists, so that none from this scene is left for a later test.
  TakeQueuedDisplayLists();
}

}  // namespace
