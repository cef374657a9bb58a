// Closed chains of real open paths: lines, bulged lines and splines in a group whose ends meet
// give one closed outline and one tool path, also through a member mirrored on its own and
// through a flipped group.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/shape_list.h"
#include "fixtures/builtin_tools_test.h"
#include "fixtures/point_lists.h"
#include "shapes/my_line.h"
#include "shapes/my_spline.h"

namespace {

class ClosedChainTest : public fixtures::BuiltinToolsTest {
 protected:
  // A square 10 mm wide walked anticlockwise from the origin: a line along the bottom, a right
  // side bulged out by 1 mm that was flipped on its own, a spline arching over the top and a
  // line down the left side, in a group of the root list.
  void SetUp() override {
    BuiltinToolsTest::SetUp();
    m_group = new CShapeList;
    m_root.AddTail(m_group, 0);
    m_group->SetRectXYXY(0, 0, 1000, 1000);
    m_group->AddTail(Line(CDPoint(0.0, 0.0), CDPoint(1000.0, 0.0)), 0);
    // Drawn downwards with the bulge on its right (inside), then mirrored left-right about its
    // own midpoint: it runs up, with MIRROR_Y set, the bulge outside.
    CmyLine* side = Line(CDPoint(1000.0, 1000.0), CDPoint(1000.0, 0.0));
    side->m_height = 100;
    side->FlipH(0);
    m_side = side;
    m_group->AddTail(side, 0);
    auto* top = new CmySpline;
    top->SetRectPts(CDPoint(1000.0, 1000.0), CDPoint(0.0, 1000.0));
    top->SetControlPoint(1, CDPoint(1000.0, 1500.0));
    top->SetControlPoint(2, CDPoint(0.0, 1500.0));
    m_group->AddTail(top, 0);
    m_group->AddTail(Line(CDPoint(0.0, 1000.0), CDPoint(0.0, 0.0)), 0);
  }

  static CmyLine* Line(CDPoint s, CDPoint e) {
    auto* l = new CmyLine;
    l->SetRectPts(s, e);
    return l;
  }

  // The sum of the members' outline counts, less one shared point per joint.
  int JoinedCount() const {
    int sum = 0, members = 0;
    for (const CShape* c = m_group->GetHead(); c != nullptr; c = c->NextSibling(), ++members) {
      CArray<CDPoint> part;
      sum += c->GetOutline(part, TRUE, 0);
    }
    return sum - (members - 1);
  }

  CShapeList m_root;
  CShapeList* m_group = nullptr;
  CmyLine* m_side = nullptr;
};

TEST_F(ClosedChainTest, MembersWhoseEndsMeetGiveOneClosedOutline) {
  ASSERT_EQ(m_side->m_mirror, MIRROR_Y);
  ASSERT_TRUE(m_side->GetStartPoint() == CDPoint(1000.0, 0.0));
  EXPECT_TRUE(m_group->IsClosedChain());
  EXPECT_TRUE(m_group->IsClosedLoop());

  CArray<CDPoint> out;
  const int n = m_group->GetOutline(out, TRUE, 0);
  EXPECT_EQ(n, JoinedCount());
  EXPECT_EQ(n, 2 + 24 + 40 + 2 - 3);
  EXPECT_TRUE(out.front() == CDPoint(0.0, 0.0));
  EXPECT_TRUE(out.back() == CDPoint(0.0, 0.0));
  // The mirrored side bulges out to x = 1100 halfway up; the spline reaches 13.75 mm.
  double right = 0, top = 0;
  for (const CDPoint& p : out) {
    right = std::max(right, p.x);
    top = std::max(top, p.y);
  }
  EXPECT_NEAR(right, 1100, 0.5);
  EXPECT_NEAR(top, 1375, 1.0);

  // One tool path: the tool centre runs on the joined outline.
  m_group->m_toolIndex = 1;
  m_group->BuildPaths();
  EXPECT_EQ(m_group->GetCachedOutline(), out);
  EXPECT_EQ(m_group->GetCachedToolPath(), out);

  // Cut through, the group is a through hole: closed, and every member cuts through.
  EXPECT_FALSE(m_group->IsThruHole());
  for (CShape* c = m_group->GetHead(); c != nullptr; c = c->NextSibling())
    c->m_mode = WithMachiningType(c->m_mode, MT_THRU_HOLE);
  EXPECT_TRUE(m_group->IsThruHole());
}

TEST_F(ClosedChainTest, AGapOrAReversedMemberBreaksTheChain) {
  m_side->ReverseDirection();
  EXPECT_FALSE(m_group->IsClosedChain());
  CArray<CDPoint> out = {CDPoint(1.0, 1.0)};
  EXPECT_EQ(m_group->GetOutline(out, TRUE, 0), 0);
  EXPECT_TRUE(out.empty());
  m_side->ReverseDirection();
  ASSERT_TRUE(m_group->IsClosedChain());
  // Ends 0.009 mm apart still meet; 0.011 mm apart they do not (a member's points are
  // fractions of the group's 10 mm box).
  auto* last = static_cast<CmyLine*>(m_group->GetTail());
  last->SetEndPoint(CDPoint(0.0009, 0.0009));
  EXPECT_TRUE(m_group->IsClosedLoop());
  last->SetEndPoint(CDPoint(0.0011, 0.0));
  EXPECT_TRUE(m_group->IsClosedChain());
  EXPECT_FALSE(m_group->IsClosedLoop());
}

TEST_F(ClosedChainTest, AFlippedGroupStaysClosed) {
  CArray<CDPoint> before;
  m_group->GetOutline(before, TRUE, 0);
  m_group->FlipH(0);
  EXPECT_TRUE(m_group->IsClosedChain());
  EXPECT_TRUE(m_group->IsClosedLoop());
  CArray<CDPoint> after;
  ASSERT_EQ(m_group->GetOutline(after, TRUE, 0), static_cast<int>(before.size()));
  // The mirror image about the group's pin, the loop run the other way round.
  for (CDPoint& p : before) p.x = 1000 - p.x;
  ReversePoints(before);
  fixtures::ExpectPoints(after, before, 1e-2, "flipped chain");
}

}  // namespace
