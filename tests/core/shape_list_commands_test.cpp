// Commands on the selected children of a root list: z-order, selection by rectangle, copies,
// flips, grouping and deleting, checked through the chain order, the positions and the
// selection marks a user would see.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/shape.h"
#include "core/shape_list.h"
#include "fixtures.h"

namespace {

using fixtures::Box;
using fixtures::ExpectChain;

using Design = fixtures::BoxRow;

// The chain's names, space separated, checked for consistent links on the way.
std::string Order(const CShapeList& list) {
  std::string out;
  const CShape* prev = nullptr;
  for (const CShape* c = list.GetHead(); c != nullptr; c = c->NextSibling()) {
    EXPECT_EQ(c->PrevSibling(), prev) << "back link of " << c->m_name;
    EXPECT_EQ(c->GetParent(), &list) << "parent of " << c->m_name;
    if (!out.empty()) out += ' ';
    out += c->m_name;
    prev = c;
  }
  return out;
}

// The selection marks along the chain: P primary, S secondary, - unselected.
std::string Marks(const CShapeList& list) {
  std::string out;
  for (const CShape* c = list.GetHead(); c != nullptr; c = c->NextSibling()) out += "-PS"[c->GetSelectionState()];
  return out;
}

int CountPrimaries(const CShapeList& list) {
  int n = 0;
  for (const CShape* c = list.GetHead(); c != nullptr; c = c->NextSibling())
    if (c->GetSelectionState() == 1) ++n;
  return n;
}

// ---- Z-order -------------------------------------------------------------------------------

enum class ZOp { Forward, Backward, Front, Back };

struct ZCase {
  const char* label;
  int count;
  std::vector<int> selected;
  ZOp op;
  const char* expected;
};

class ZOrder : public ::testing::TestWithParam<ZCase> {};

void RunZOrder(CShapeList& root, ZOp op) {
  switch (op) {
    case ZOp::Forward:
      root.BringSelectedForward();
      break;
    case ZOp::Backward:
      root.SendSelectedBackward();
      break;
    case ZOp::Front:
      root.BringSelectedToFront();
      break;
    case ZOp::Back:
      root.SendSelectedToBack();
      break;
  }
}

TEST_P(ZOrder, GivesTheExpectedChain) {
  const ZCase& c = GetParam();
  Design d(c.count);
  d.Select(c.selected);
  RunZOrder(d.root, c.op);
  EXPECT_EQ(Order(d.root), c.expected);
  EXPECT_EQ(d.root.GetChildCount(), c.count);
  EXPECT_EQ(d.root.CountSelected(), static_cast<int>(c.selected.size()));
}

INSTANTIATE_TEST_SUITE_P(Chains, ZOrder,
                         ::testing::Values(
                             // A run of three: only its front-most (rear-most) member moves.
                             ZCase{"run_forward", 5, {2, 3, 4}, ZOp::Forward, "s1 s2 s3 s5 s4"},
                             ZCase{"run_backward", 5, {2, 3, 4}, ZOp::Backward, "s2 s1 s3 s4 s5"},
                             ZCase{"two_to_front", 5, {2, 4}, ZOp::Front, "s1 s3 s5 s2 s4"},
                             ZCase{"two_to_back", 5, {2, 4}, ZOp::Back, "s2 s4 s1 s3 s5"},
                             // Two separate runs each move one place.
                             ZCase{"separate_forward", 6, {2, 4}, ZOp::Forward, "s1 s3 s2 s5 s4 s6"},
                             ZCase{"separate_backward", 6, {3, 5}, ZOp::Backward, "s1 s3 s2 s5 s4 s6"},
                             // A run already in front (at the back) stays.
                             ZCase{"front_run_forward", 5, {4, 5}, ZOp::Forward, "s1 s2 s3 s4 s5"},
                             ZCase{"back_run_backward", 5, {1, 2}, ZOp::Backward, "s1 s2 s3 s4 s5"},
                             // The first child moves forward and the head follows; the last moves back.
                             ZCase{"first_forward", 3, {1}, ZOp::Forward, "s2 s1 s3"},
                             ZCase{"last_backward", 3, {3}, ZOp::Backward, "s1 s3 s2"},
                             ZCase{"first_to_front", 3, {1}, ZOp::Front, "s2 s3 s1"},
                             ZCase{"last_to_back", 3, {3}, ZOp::Back, "s3 s1 s2"},
                             // Everything selected: nothing can move.
                             ZCase{"all_forward", 4, {1, 2, 3, 4}, ZOp::Forward, "s1 s2 s3 s4"},
                             ZCase{"all_backward", 4, {1, 2, 3, 4}, ZOp::Backward, "s1 s2 s3 s4"},
                             ZCase{"all_to_front", 4, {1, 2, 3, 4}, ZOp::Front, "s1 s2 s3 s4"},
                             ZCase{"all_to_back", 4, {1, 2, 3, 4}, ZOp::Back, "s1 s2 s3 s4"},
                             // Nothing selected, and a single child.
                             ZCase{"none_forward", 3, {}, ZOp::Forward, "s1 s2 s3"},
                             ZCase{"none_to_back", 3, {}, ZOp::Back, "s1 s2 s3"},
                             ZCase{"single_forward", 1, {1}, ZOp::Forward, "s1"},
                             // The selection order does not decide the new order; the chain order does.
                             ZCase{"reverse_selection_to_front", 5, {4, 2}, ZOp::Front, "s1 s3 s5 s2 s4"}),
                         [](const ::testing::TestParamInfo<ZCase>& info) { return std::string(info.param.label); });

// A z-order command leaves the list knowing its child order; any other change of the chain
// before the next command must count. Each case brings s2 and s4 of five to the front
// ("s1 s3 s5 s2 s4"), changes the chain, then brings the selection to the front again.
struct ChainEditCase {
  const char* label;
  void (*edit)(Design& d, std::unique_ptr<CShape>& out);
  const char* expected;
};

class ZOrderAfterChainEdit : public ::testing::TestWithParam<ChainEditCase> {};

TEST_P(ZOrderAfterChainEdit, SeesTheChainAsItIsNow) {
  const ChainEditCase& c = GetParam();
  Design d(5);
  d.Select({2, 4});
  d.root.BringSelectedToFront();
  ASSERT_EQ(Order(d.root), "s1 s3 s5 s2 s4");
  std::unique_ptr<CShape> out;  // a child taken out, kept alive until the end
  c.edit(d, out);
  d.root.BringSelectedToFront();
  EXPECT_EQ(Order(d.root), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, ZOrderAfterChainEdit,
    ::testing::Values(
        ChainEditCase{"append",
                      [](Design& d, std::unique_ptr<CShape>&) { d.root.AddTail(Box(9000, 1000, 400, 200, "n"), 0); },
                      "s1 s3 s5 n s2 s4"},
        ChainEditCase{"unlink",
                      [](Design& d, std::unique_ptr<CShape>& out) {
                        d[3]->Unlink();
                        out.reset(d[3]);
                      },
                      "s1 s5 s2 s4"},
        ChainEditCase{"remove", [](Design& d, std::unique_ptr<CShape>&) { d.root.RemoveChild(d[3]); }, "s1 s5 s2 s4"},
        ChainEditCase{"swap", [](Design& d, std::unique_ptr<CShape>&) { d[5]->SwapWithNext(); }, "s1 s3 s5 s2 s4"},
        ChainEditCase{"swaps",
                      [](Design& d, std::unique_ptr<CShape>&) {
                        // s1 s2 s5 s3 s4, the unselected ones in a new order.
                        d[2]->SwapWithPrev();
                        d[2]->SwapWithPrev();
                        d[3]->SwapWithNext();
                      },
                      "s1 s5 s3 s2 s4"},
        ChainEditCase{"insert_before",
                      [](Design& d, std::unique_ptr<CShape>&) {
                        d[3]->m_pickName = 77;
                        d.root.InsertBefore(77, Box(9000, 1000, 400, 200, "n"));
                      },
                      "s1 n s3 s5 s2 s4"},
        ChainEditCase{"insert_after",
                      [](Design& d, std::unique_ptr<CShape>&) {
                        d[3]->m_pickName = 77;
                        d.root.InsertAfter(77, Box(9000, 1000, 400, 200, "n"));
                      },
                      "s1 s3 n s5 s2 s4"},
        ChainEditCase{"replace",
                      [](Design& d, std::unique_ptr<CShape>&) { d[5]->ReplaceWith(Box(9000, 1000, 400, 200, "n")); },
                      "s1 s3 n s2 s4"},
        ChainEditCase{"reverse", [](Design& d, std::unique_ptr<CShape>&) { d.root.ReverseDirection(); },
                      "s5 s3 s1 s4 s2"},
        ChainEditCase{"delete_selected",
                      [](Design& d, std::unique_ptr<CShape>&) {
                        d.root.DeleteSelected();
                        d[1]->Select(TRUE);
                      },
                      "s3 s5 s1"},
        ChainEditCase{"group", [](Design& d, std::unique_ptr<CShape>&) { d.root.GroupSelected(); }, "s1 s3 s5 List"}),
    [](const ::testing::TestParamInfo<ChainEditCase>& info) { return std::string(info.param.label); });

// A run of z-order commands, each on the chain the one before left.
TEST(ZOrderRun, EachCommandStartsFromTheChainTheLastOneLeft) {
  Design d(5);
  d.Select({2, 4});
  const struct {
    ZOp op;
    const char* expected;
  } steps[] = {{ZOp::Front, "s1 s3 s5 s2 s4"}, {ZOp::Backward, "s1 s3 s2 s5 s4"}, {ZOp::Forward, "s1 s3 s5 s2 s4"},
               {ZOp::Back, "s2 s4 s1 s3 s5"},  {ZOp::Forward, "s2 s1 s4 s3 s5"},  {ZOp::Backward, "s2 s4 s1 s3 s5"},
               {ZOp::Front, "s1 s3 s5 s2 s4"}};
  for (const auto& step : steps) {
    RunZOrder(d.root, step.op);
    EXPECT_EQ(Order(d.root), step.expected);
    EXPECT_EQ(d.root.GetTail()->m_name, std::string(step.expected).substr(std::string(step.expected).rfind(' ') + 1));
  }
}

// ---- Selection by rectangle ----------------------------------------------------------------

// A rectangle taken edge for edge, not normalised.
CDRect Edges(double left, double top, double right, double bottom) {
  CDRect r;
  r.left = left;
  r.top = top;
  r.right = right;
  r.bottom = bottom;
  return r;
}

TEST(SelectInRect, SelectsChildrenInsideWithEdgesIncludedWhateverTheCornerOrder) {
  // s2 spans 1800..2200 x 900..1100, s3 2800..3200: both touch the rectangle's edges.
  const CDRect corners[] = {Edges(1800, 1100, 3200, 900), Edges(3200, 900, 1800, 1100), Edges(1800, 900, 3200, 1100),
                            Edges(3200, 1100, 1800, 900)};
  for (const CDRect& r : corners) {
    Design d(4);
    EXPECT_EQ(d.root.SelectInRect(r), 2);
    EXPECT_EQ(Marks(d.root), "-PS-");
  }
}

TEST(SelectInRect, LeavesPartlyCoveredAndSelectedOutsideChildrenAlone) {
  Design d(4);
  d.Select({4});
  // Cuts through s2 and holds s3 whole.
  EXPECT_EQ(d.root.SelectInRect(Edges(1900, 1100, 3200, 900)), 1);
  EXPECT_EQ(Marks(d.root), "--SP");
}

// ---- Rotated copies ------------------------------------------------------------------------

struct RotCase {
  const char* label;
  int count;
  double step;
  double total;
  double sourceAngle;
  int result;
  std::vector<double> copyAngles;
};

class RotatedCopies : public ::testing::TestWithParam<RotCase> {};

TEST_P(RotatedCopies, MakesCopiesAtTheAnglesOrRefuses) {
  const RotCase& c = GetParam();
  Design d(2);
  d[2]->SetAngle(c.sourceAngle);
  d.Select({2});
  EXPECT_EQ(d.root.RotatedCopies(c.count, c.step, c.total), c.result);
  ASSERT_EQ(d.root.GetChildCount(), 2 + static_cast<int>(c.copyAngles.size()));
  CShape* copy = d[2]->NextSibling();
  for (double expected : c.copyAngles) {
    ASSERT_NE(copy, nullptr);
    EXPECT_NEAR(copy->GetAngle(), expected, 1e-9);
    // The copy turns about its own pin: it stays where the source is.
    EXPECT_EQ(copy->GetPinX(), d[2]->GetPinX());
    EXPECT_EQ(copy->GetPinY(), d[2]->GetPinY());
    EXPECT_EQ(copy->GetSelectionState(), 2);
    copy = copy->NextSibling();
  }
  // The source stays primary, the unselected shape unselected.
  EXPECT_EQ(d[2]->GetSelectionState(), 1);
  EXPECT_EQ(d[1]->GetSelectionState(), 0);
}

INSTANTIATE_TEST_SUITE_P(Angles, RotatedCopies,
                         ::testing::Values(
                             // Spread over a full turn: the last copy lies on the source.
                             RotCase{"total_360", 4, 0, 360, 0, 0, {120, -120, 0}},
                             RotCase{"step_90", 4, 90, 0, 0, 0, {90, 180, -90}},
                             // The step wins over the total.
                             RotCase{"step_beats_total", 3, 30, 360, 0, 0, {30, 60}},
                             RotCase{"from_a_turned_source", 3, 0, 90, 150, 0, {-165, -120}},
                             RotCase{"negative_step", 3, -45, 0, 10, 0, {-35, -80}},
                             // Refusals change nothing.
                             RotCase{"one_copy_asked", 1, 90, 0, 0, 1, {}}, RotCase{"zero_count", 0, 90, 0, 0, 1, {}},
                             RotCase{"no_angle", 4, 0, 0, 0, 2, {}}),
                         [](const ::testing::TestParamInfo<RotCase>& info) { return std::string(info.param.label); });

TEST(RotatedCopiesTest, CopiesEverySelectedSourceOnlyOnce) {
  Design d(3);
  d.Select({1, 3});
  EXPECT_EQ(d.root.RotatedCopies(3, 90, 0), 0);
  // Two copies per source, appended in source order; copies are not copied again.
  EXPECT_EQ(Order(d.root), "s1 s2 s3 s1 s1 s3 s3");
  EXPECT_EQ(Marks(d.root), "P-SSSSS");
}

// ---- Flip ------------------------------------------------------------------------------------

TEST(FlipSelected, InPlaceFlipsEachSelectedShapeAboutItsPin) {
  Design d(3);
  d[1]->SetAngle(30);
  d.Select({1, 3});
  d.root.FlipSelected(1, FALSE);
  EXPECT_EQ(d[1]->m_mirror, MIRROR_X);
  EXPECT_EQ(d[1]->GetAngle(), -30);
  EXPECT_EQ(d[2]->m_mirror, 0);
  EXPECT_EQ(d[3]->m_mirror, MIRROR_X);
  d.root.FlipSelected(3, FALSE);
  EXPECT_EQ(d[1]->m_mirror, MIRROR_Y);
  EXPECT_EQ(d[1]->GetAngle(), -30);
  EXPECT_EQ(d.root.GetChildCount(), 3);
}

TEST(FlipSelected, WithCopiesTheFlippedCopiesReplaceTheSourcesWithOnePrimary) {
  Design d(4);
  d.Select({1, 2, 4});
  d.root.FlipSelected(2, TRUE);
  EXPECT_EQ(Order(d.root), "s1 s2 s3 s4 s1 s2 s4");
  EXPECT_EQ(Marks(d.root), "----PSS");
  EXPECT_EQ(CountPrimaries(d.root), 1);
  for (CShape* c = d[4]->NextSibling(); c != nullptr; c = c->NextSibling()) EXPECT_EQ(c->m_mirror, MIRROR_Y);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(d[i]->m_mirror, 0);
}

TEST(FlipSelected, WithCopiesAndNoAxisDoesNothing) {
  Design d(2);
  d.Select({1});
  d.root.FlipSelected(0, TRUE);
  EXPECT_EQ(Order(d.root), "s1 s2");
  EXPECT_EQ(Marks(d.root), "P-");
}

// ---- Grouping ------------------------------------------------------------------------------

// World box of a shape: left, bottom, right, top.
std::vector<double> WorldBox(const CShape& s) { return {s.GetLeft(), s.GetBottom(), s.GetRight(), s.GetTop()}; }

void ExpectSameBox(const std::vector<double>& a, const std::vector<double>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 1e-6) << "edge " << i;
}

TEST(GroupSelected, MovesTheSelectionIntoASelectedGroupInFrontKeepingWorldBoxes) {
  Design d(4);
  d.Select({1, 3});
  const auto box1 = WorldBox(*d[1]);
  const auto box3 = WorldBox(*d[3]);
  d.root.GroupSelected();
  EXPECT_EQ(Order(d.root), "s2 s4 List");
  auto* group = static_cast<CShapeList*>(d.root.GetTail());
  ASSERT_TRUE(group->IsGroup());
  ExpectChain(*group, {d[1], d[3]});
  // The group's box is the selection's: s1 800..1200, s3 2800..3200.
  EXPECT_EQ(group->GetRect(), CDRect(800, 1100, 3200, 900));
  EXPECT_EQ(group->GetSelectionState(), 1);
  EXPECT_EQ(d.root.CountSelected(), 1);
  EXPECT_FALSE(d[1]->IsUnselected());
  EXPECT_FALSE(d[3]->IsUnselected());
  // The primary mark stays with the group alone.
  EXPECT_EQ(Marks(*group), "SS");
  // Members now hold fractions of the group's box and read back their world boxes.
  EXPECT_NEAR(d[1]->m_pinX, 200.0 / 2400.0, 1e-12);
  ExpectSameBox(WorldBox(*d[1]), box1);
  ExpectSameBox(WorldBox(*d[3]), box3);
  EXPECT_EQ(d[1]->m_pickName, -1);
}

TEST(GroupSelected, OneSelectedShapeMakesAGroupOfOne) {
  Design d(2);
  d.Select({2});
  d.root.GroupSelected();
  EXPECT_EQ(Order(d.root), "s1 List");
  EXPECT_EQ(static_cast<CShapeList*>(d.root.GetTail())->GetChildCount(), 1);
  EXPECT_EQ(Marks(*static_cast<CShapeList*>(d.root.GetTail())), "P");
}

TEST(GroupSelected, RefusedCasesLeaveTheChainUnchanged) {
  {
    // Nothing selected: no empty group of zero size is made.
    Design d(3);
    d.root.GroupSelected();
    EXPECT_EQ(Order(d.root), "s1 s2 s3");
  }
  {
    CShapeList empty;
    empty.GroupSelected();
    EXPECT_EQ(empty.GetChildCount(), 0);
  }
  {
    // One selected group.
    Design d(3);
    d.Select({1, 2});
    d.root.GroupSelected();
    d.root.GroupSelected();
    EXPECT_EQ(Order(d.root), "s3 List");
    EXPECT_EQ(static_cast<CShapeList*>(d.root.GetTail())->GetChildCount(), 2);
  }
}

TEST(GroupSelected, AGroupClosingAnOutlineTakesItsFirstMembersMachiningButNotItsFeed) {
  CShapeList root;
  root.SetRectXYXY(0, 0, 10000, 10000);
  auto* a = new fixtures::FakeOpenPath(1000, 1000, 2000, 1000);
  auto* b = new fixtures::FakeOpenPath(2000, 1000, 1000, 1000);
  a->SetRectXYXY(1000, 1000, 2000, 1000);
  b->SetRectXYXY(1000, 1000, 2000, 1000);
  a->m_toolIndex = 7;
  a->m_mode = MT_THRU_HOLE;
  a->m_depth = 2.5;
  a->m_feedXY = 999;
  a->m_fillColor = 0x123456;
  root.AddTail(a, 0);
  root.AddTail(b, 0);
  a->Select(TRUE);
  b->Select(TRUE);
  root.GroupSelected();
  auto* group = static_cast<CShapeList*>(root.GetTail());
  ASSERT_TRUE(group->IsClosedChain());
  EXPECT_EQ(group->m_toolIndex, 7);
  EXPECT_EQ(group->m_mode, MT_THRU_HOLE);
  EXPECT_EQ(group->m_depth, 2.5);
  EXPECT_EQ(group->m_fillColor, 0x123456u);
  EXPECT_EQ(group->m_feedXY, CShapeList().m_feedXY);
  EXPECT_EQ(group->m_state, a->m_state);
}

TEST(UngroupSelected, PutsTheMembersBackInFrontWithTheirWorldBoxesAndOnePrimary) {
  Design d(4);
  d.Select({1, 3});
  const auto box1 = WorldBox(*d[1]);
  const auto box3 = WorldBox(*d[3]);
  d.root.GroupSelected();
  d.root.UngroupSelected();
  EXPECT_EQ(Order(d.root), "s2 s4 s1 s3");
  EXPECT_EQ(Marks(d.root), "--PS");
  ExpectSameBox(WorldBox(*d[1]), box1);
  ExpectSameBox(WorldBox(*d[3]), box3);
  EXPECT_NEAR(d[1]->m_pinX, 1000, 1e-9);
  EXPECT_EQ(d[1]->GetParent(), &d.root);
}

TEST(UngroupSelected, AProtectedGroupStaysWhileItsUnprotectedNeighbourDissolves) {
  Design d(4);
  d.Select({1, 2});
  d.root.GroupSelected();
  CShape* locked = d.root.GetTail();
  locked->m_protection |= PROTECT_UNGROUP;
  locked->Deselect();
  d.Select({3, 4});
  d.root.GroupSelected();
  CShape* open = d.root.GetTail();
  open->Deselect();
  // The protected group is primary, so no member of the other one takes the mark.
  locked->Select(TRUE);
  open->Select(TRUE);
  d.root.UngroupSelected();
  EXPECT_EQ(Order(d.root), "List s3 s4");
  EXPECT_EQ(static_cast<CShapeList*>(d.root.GetHead())->GetChildCount(), 2);
  EXPECT_EQ(Marks(d.root), "PSS");
}

// A list that is no group, as the hole macro is: its rings are never dissolved.
class RingStack : public CShapeList {
 public:
  BOOL IsGroup() const override { return FALSE; }
};

TEST(UngroupSelected, LeavesSelectedPlainShapesAndNonGroupListsAlone) {
  Design d(2);
  auto* rings = new RingStack;
  rings->m_name = "rings";
  rings->SetRectXYXY(0, 0, 100, 100);
  rings->AddTail(Box(50, 50, 20, 20, "ring"), 0);
  d.root.AddTail(rings, 0);
  d.Select({1, 2});
  rings->Select(TRUE);
  EXPECT_EQ(d.root.CountSelectedGroups(), 0);
  d.root.UngroupSelected();
  EXPECT_EQ(Order(d.root), "s1 s2 rings");
  EXPECT_EQ(Marks(d.root), "PSS");
  EXPECT_EQ(rings->GetChildCount(), 1);
}

TEST(UngroupSelected, AnEmptyGroupAtTheEndGoesAndTheChainStaysWhole) {
  CShapeList root;
  root.SetRectXYXY(0, 0, 10000, 10000);
  auto* g1 = new CShapeList;
  g1->m_name = "g1";
  g1->SetRectXYXY(0, 0, 1000, 1000);
  root.AddTail(g1, 0);
  g1->AddTail(Box(200, 200, 100, 100, "a"), 0);
  g1->AddTail(Box(700, 700, 100, 100, "b"), 0);
  auto* empty = new CShapeList;
  empty->m_name = "empty";
  root.AddTail(empty, 0);
  g1->Select(TRUE);
  empty->Select(TRUE);
  root.UngroupSelected();
  EXPECT_EQ(Order(root), "a b");
  EXPECT_EQ(root.GetTail()->m_name, "b");
  // Appending after the ungroup finds the true end.
  root.AddTail(Box(1, 1, 1, 1, "c"), 0);
  EXPECT_EQ(Order(root), "a b c");
}

// ---- Deleting ------------------------------------------------------------------------------

TEST(DeleteSelected, RemovesEverySelectedChildWithItsMembers) {
  Design d(5);
  d.Select({1, 2});
  d.root.GroupSelected();
  d.root.GetTail()->Deselect();
  d.Select({3, 5});
  // s3 is the first child now: the head moves on when it goes.
  ASSERT_EQ(d.root.GetHead(), d[3]);
  d.root.DeleteSelected();
  EXPECT_EQ(Order(d.root), "s4 List");
  EXPECT_EQ(d.root.CountSelected(), 0);
  EXPECT_EQ(d.root.GetPrimarySelected(), nullptr);
}

}  // namespace
