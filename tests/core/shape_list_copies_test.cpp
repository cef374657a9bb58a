// Commands on the selection that move shapes: moves with locks, duplicates, paste, array
// placement, alignment, ungrouping a turned and mirrored group, and the drag preview drawn
// into an off-screen GL context.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/shape.h"
#include "core/shape_list.h"
#include "fixtures.h"
#include "platform/offscreen_gl.h"

namespace {

using fixtures::Box;

using Design = fixtures::BoxRow;

// A snapshot by value, so it stays comparable after the list changes. State is 0 for unselected, 1
// for the primary selection and 2 for the other selected shapes.
struct Seen {
  std::string name;
  double x, y;
  int state;
};

// Name, pin and selection state of every child in chain order.
std::vector<Seen> Look(const CShapeList& list) {
  std::vector<Seen> out;
  for (const CShape* c = list.GetHead(); c != nullptr; c = c->NextSibling())
    out.push_back({c->m_name, c->GetPinX(), c->GetPinY(), c->GetSelectionState()});
  return out;
}

// Position in the chain counts as much as the values, so a copy put in the wrong place fails. The
// ASSERT on the size keeps the index loop in range, but it only leaves this helper; the calling
// test goes on.
void ExpectLook(const CShapeList& list, const std::vector<Seen>& expected) {
  const std::vector<Seen> got = Look(list);
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE("child " + std::to_string(i));
    EXPECT_EQ(got[i].name, expected[i].name);
    EXPECT_NEAR(got[i].x, expected[i].x, 1e-9);
    EXPECT_NEAR(got[i].y, expected[i].y, 1e-9);
    EXPECT_EQ(got[i].state, expected[i].state);
  }
}

// ---- Moves ----------------------------------------------------------------------------------

TEST(MoveSelected, MovesSelectedShapesHonouringTheirPositionLocks) {
  // The row holds boxes s1, s2 and s3 with pins at x = 1000, 2000 and 3000, all at y = 1000. The
  // index is one-based and matches the name.
  Design d(3);
  d[3]->ProtectX(TRUE);
  // With nothing selected the move reports FALSE and leaves the shapes where they are, as the list
  // compared below still starts from 1000.
  EXPECT_FALSE(d.root.MoveSelected(100, 50));
  d.Select({1, 3});
  EXPECT_TRUE(d.root.MoveSelected(100, 50));
  // s3 keeps x = 3000 because of its lock but still takes the y step, 1000 + 50 = 1050. A lock on
  // one axis neither stops the other axis nor makes the call fail.
  ExpectLook(d.root, {{"s1", 1100, 1050, 1}, {"s2", 2000, 1000, 0}, {"s3", 3000, 1050, 2}});
}

// ---- Copies ---------------------------------------------------------------------------------

TEST(DuplicateOffset, TwiceLeavesEachGenerationSelectedInPlaceOfTheOneBefore) {
  Design d(3);
  d.Select({1, 3});
  // The built-in step is (500, -500): s1 goes from (1000, 1000) to (1500, 500). Copies are
  // appended after the originals and take over the selection.
  EXPECT_EQ(d.root.DuplicateOffset(), 2);
  ExpectLook(d.root, {{"s1", 1000, 1000, 0},
                      {"s2", 2000, 1000, 0},
                      {"s3", 3000, 1000, 0},
                      {"s1", 1500, 500, 1},
                      {"s3", 3500, 500, 2}});
  // Only the first copies are selected now, so they are the sources: (1500, 500) becomes (2000,
  // 0). If the originals had stayed selected, this call would make four copies instead of two.
  EXPECT_EQ(d.root.DuplicateOffset(), 2);
  ASSERT_EQ(d.root.GetChildCount(), 7);
  ExpectLook(d.root, {{"s1", 1000, 1000, 0},
                      {"s2", 2000, 1000, 0},
                      {"s3", 3000, 1000, 0},
                      {"s1", 1500, 500, 0},
                      {"s3", 3500, 500, 0},
                      {"s1", 2000, 0, 1},
                      {"s3", 4000, 0, 2}});
}

TEST(DuplicateSelected, MovesTheCopiesByTheGivenOffset) {
  Design d(2);
  // s2 is picked first and is therefore primary. The copies don't inherit that: the copy of s1
  // gets state 1 below because it comes first in the chain.
  d.Select({2, 1});
  // The result is 1 although two shapes are copied, so it must not be read as a count of copies,
  // unlike the 2 from DuplicateOffset.
  EXPECT_EQ(d.root.DuplicateSelected(-300, 700), 1);
  ExpectLook(d.root, {{"s1", 1000, 1000, 0}, {"s2", 2000, 1000, 0}, {"s1", 700, 1700, 1}, {"s2", 1700, 1700, 2}});
  // A zero offset still copies. The list grows from 4 to 6, and only the newest pair stays
  // selected.
  EXPECT_EQ(d.root.DuplicateSelected(0, 0), 1);
  EXPECT_EQ(d.root.GetChildCount(), 6);
  EXPECT_EQ(d.root.CountSelected(), 2);
}

TEST(PasteChain, AppendsSelectedCopiesOfTheWholeChainAndLeavesItAlone) {
  Design d(1);
  CShapeList clip;
  clip.AddTail(Box(100, 100, 10, 10, "a"), 0);
  clip.AddTail(Box(200, 300, 10, 10, "b"), 0);
  EXPECT_FALSE(d.root.PasteChain(nullptr));
  // Passing the head pastes that shape and all its following siblings. Each copy is shifted by
  // (500, -500), so (100, 100) lands on (600, -400) and (200, 300) on (700, -200).
  EXPECT_TRUE(d.root.PasteChain(clip.GetHead()));
  ExpectLook(d.root, {{"s1", 1000, 1000, 0}, {"a", 600, -400, 1}, {"b", 700, -200, 2}});
  // The source chain keeps its shapes, positions and unselected state, so the same clip can be
  // pasted again.
  ExpectLook(clip, {{"a", 100, 100, 0}, {"b", 200, 300, 0}});
}

// Where the placement is accepted and both counts are positive, made is columns * rows - 1, since
// the source itself fills the first cell.
struct ArrayCase {
  const char* label;
  int columns;
  double stepX;
  int rows;
  double stepY;
  int made;
};

class ArrayPlacement : public ::testing::TestWithParam<ArrayCase> {};

TEST_P(ArrayPlacement, PlacesCopiesOnTheGridFromTheSourcePin) {
  const ArrayCase& c = GetParam();
  Design d(2);
  d.Select({2});
  EXPECT_EQ(d.root.ArrayPlacement(c.columns, c.stepX, c.rows, c.stepY), c.made);
  // The source stays primary, and the copies join it as secondary selections rather than replacing
  // it as duplicates do.
  std::vector<Seen> expected = {{"s1", 1000, 1000, 0}, {"s2", 2000, 1000, 1}};
  // Without this check the no_steps case would expect five copies from its 3 by 2 counts, though
  // the call refuses and makes none.
  if (c.made > 0) {
    // Rows are the outer loop, which fixes the chain order. For three_by_two the copies come at
    // (4000, 1000), (6000, 1000), (2000, 2000), (4000, 2000), (6000, 2000); cell (0, 0) is the
    // source and is skipped.
    for (int i = 0; i < c.rows; ++i)
      for (int j = 0; j < c.columns; ++j)
        if (i != 0 || j != 0) expected.push_back({"s2", 2000 + j * c.stepX, 1000 + i * c.stepY, 2});
  }
  ExpectLook(d.root, expected);
}

// The labels become part of the test names, so each must be unique and made of letters, digits and
// underscores. Steps may be negative: row_only places its copies at x = 1500, 1000 and 500.
INSTANTIATE_TEST_SUITE_P(Grids, ArrayPlacement,
                         ::testing::Values(ArrayCase{"three_by_two", 3, 2000, 2, 1000, 5},
                                           ArrayCase{"row_only", 4, -500, 1, 0, 3},
                                           ArrayCase{"column_only", 1, 0, 3, -250, 2},
                                           // The guard passes but a zero count makes nothing.
                                           ArrayCase{"no_rows", 3, 2000, 0, 0, 0},
                                           // Refused: no direction has both a count and a step.
                                           ArrayCase{"no_steps", 3, 0, 2, 0, 0},
                                           ArrayCase{"no_counts", 0, 100, 0, 100, 0}),
                         [](const ::testing::TestParamInfo<ArrayCase>& info) { return std::string(info.param.label); });

TEST(ArrayPlacementTest, CopiesOfAnXLockedSourceKeepItsX) {
  Design d(1);
  d[1]->ProtectX(TRUE);
  d.Select({1});
  // The 2 by 2 grid still makes three copies. With x held at 1000 the column step has no effect,
  // so two pairs of shapes end up on the same pin.
  EXPECT_EQ(d.root.ArrayPlacement(2, 500, 2, 300), 3);
  ExpectLook(d.root, {{"s1", 1000, 1000, 1}, {"s1", 1000, 1000, 2}, {"s1", 1000, 1300, 2}, {"s1", 1000, 1300, 2}});
}

TEST(ArrayPlacementTest, CopiesEverySelectedSourceButNoCopy) {
  Design d(2);
  d.Select({1, 2});
  // Each of the two sources gets two copies, 2 * (3 - 1) = 4. The copies are selected too, so the
  // call must fix its set of sources beforehand; taking copies as sources would make the list keep
  // growing.
  EXPECT_EQ(d.root.ArrayPlacement(3, 100, 1, 0), 4);
  EXPECT_EQ(d.root.GetChildCount(), 6);
  ExpectLook(d.root, {{"s1", 1000, 1000, 1},
                      {"s2", 2000, 1000, 2},
                      {"s1", 1100, 1000, 2},
                      {"s1", 1200, 1000, 2},
                      {"s2", 2100, 1000, 2},
                      {"s2", 2200, 1000, 2}});
}

// ---- Align ----------------------------------------------------------------------------------

TEST(AlignSelected, MovesTheOthersOntoThePrimarysPinByMode) {
  struct Case {
    // Mode 1 takes over the primary's x, 2 its y, 3 both, and 0 changes nothing.
    int mode;
    std::vector<Seen> expected;
  };
  const Case cases[] = {
      {1, {{"s1", 1000, 1000, 0}, {"s2", 3000, 1200, 2}, {"s3", 3000, 1000, 1}, {"s4", 3000, 500, 2}}},
      {2, {{"s1", 1000, 1000, 0}, {"s2", 2000, 1000, 2}, {"s3", 3000, 1000, 1}, {"s4", 4000, 1000, 2}}},
      {3, {{"s1", 1000, 1000, 0}, {"s2", 3000, 1000, 2}, {"s3", 3000, 1000, 1}, {"s4", 3000, 1000, 2}}},
      {0, {{"s1", 1000, 1000, 0}, {"s2", 2000, 1200, 2}, {"s3", 3000, 1000, 1}, {"s4", 4000, 500, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // A fresh row for every mode, because aligning moves the shapes and would spoil the start of
    // the next case.
    Design d(4);
    d[2]->MoveTo(2000, 1200, 1);
    d[4]->MoveTo(4000, 500, 1);
    // s3 is picked first and becomes the primary, though s2 precedes it in the chain. The target
    // is therefore the pin (3000, 1000), and s1 stays out of it.
    d.Select({3, 2, 4});
    d.root.AlignSelected(c.mode);
    ExpectLook(d.root, c.expected);
  }
}

TEST(AlignSelected, NeedsTwoSelectedAndHonoursLocks) {
  Design d(3);
  d.Select({2});
  // One selected shape has nothing to align with, so it stays at x = 2000.
  d.root.AlignSelected(3);
  EXPECT_EQ(d[2]->GetPinX(), 2000);
  d[1]->ProtectY(TRUE);
  d[1]->MoveTo(1000, 700, 1);  // refused in y: still 1000
  d[3]->MoveTo(3000, 400, 1);
  // This adds to the selection made above: s2 is still the primary, as the expected states show,
  // and s1 and s3 move onto its pin at (2000, 1000).
  d.Select({1, 3});
  d.root.AlignSelected(3);
  ExpectLook(d.root, {{"s1", 2000, 1000, 2}, {"s2", 2000, 1000, 1}, {"s3", 2000, 1000, 2}});
}

// ---- Rotate and pin ------------------------------------------------------------------------

TEST(RotateSelected, TurnsSelectedShapesAboutTheirPinsWithinHalfATurn) {
  Design d(2);
  d[1]->SetAngle(120);
  d.Select({1});
  d.root.RotateSelected(90);
  // 120 + 90 = 210 is brought back into range as 210 - 360 = -150. The two turns back then give
  // -240, which becomes 120, and finally 30.
  EXPECT_EQ(d[1]->GetAngle(), -150);
  d.root.RotateSelected(-90);
  d.root.RotateSelected(-90);
  EXPECT_EQ(d[1]->GetAngle(), 30);
  EXPECT_EQ(d[1]->GetPinX(), 1000);
  EXPECT_EQ(d[2]->GetAngle(), 0);
}

TEST(PinToCenterSelected, MovesThePinAndKeepsTheBox) {
  Design d(2);
  d[1]->SetRectXYXY(0, 0, 400, 200);
  // The pin is put on the lower left corner by writing the fields directly. Fraction and position
  // must change together: a zero fraction with the pin at (0, 0) describes the same 400 by 200
  // box.
  d[1]->m_pinFracX = 0;
  d[1]->m_pinFracY = 0;
  d[1]->m_pinX = 0;
  d[1]->m_pinY = 0;
  d.Select({1});
  d.root.PinToCenterSelected();
  EXPECT_NEAR(d[1]->GetPinX(), 200, 1e-9);
  EXPECT_NEAR(d[1]->GetPinY(), 100, 1e-9);
  // The box has not moved: left is still 0 and top 200, with y growing upwards. Only the pin went
  // to the middle.
  EXPECT_NEAR(d[1]->GetLeft(), 0, 1e-9);
  EXPECT_NEAR(d[1]->GetTop(), 200, 1e-9);
}

// ---- Ungroup keeps the world geometry -------------------------------------------------------

std::vector<CDPoint> WorldOutline(const CShape& s) {
  CArray<CDPoint> pts;
  s.GetOutline(pts, TRUE, 0);
  return pts;
}

// Points are compared by index, so an outline that covers the same shape but starts elsewhere or
// runs the other way fails. The tolerance absorbs rounding from the chained turns and mirrorings.
void ExpectSameOutline(const std::vector<CDPoint>& a, const std::vector<CDPoint>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_NEAR(a[i].x, b[i].x, 1e-6) << "point " << i;
    EXPECT_NEAR(a[i].y, b[i].y, 1e-6) << "point " << i;
  }
}

TEST(UngroupSelected, MembersOfATurnedAndMirroredGroupKeepTheirWorldOutlines) {
  struct Case {
    const char* label;
    double groupAngle;
    bool flipH, flipV;
  };
  for (const Case& c : {Case{"turned", 35, false, false}, Case{"mirrored_x", 0, true, false},
                        Case{"turned_mirrored_y", -60, false, true}, Case{"turned_mirrored_both", 100, true, true}}) {
    SCOPED_TRACE(c.label);
    Design d(3);
    // The members get a turn and a mirroring of their own, so ungrouping has to combine the
    // group's transform with theirs instead of just copying it over.
    d[1]->SetAngle(20);
    d[2]->FlipH(0);
    d.Select({1, 2});
    d.root.GroupSelected();
    // Grouping appends the new group at the end of the chain, which is why the tail can be cast to
    // a list.
    auto* group = static_cast<CShapeList*>(d.root.GetTail());
    group->RotateBy(c.groupAngle);
    if (c.flipH) group->FlipH(0);
    if (c.flipV) group->FlipV(0);
    // The outlines must be taken after the group is transformed and before it is dissolved; they
    // are what the freed members have to reproduce.
    const auto o1 = WorldOutline(*d[1]);
    const auto o2 = WorldOutline(*d[2]);
    d.root.UngroupSelected();
    ASSERT_EQ(d.root.GetChildCount(), 3);
    EXPECT_EQ(d[1]->GetParent(), &d.root);
    ExpectSameOutline(WorldOutline(*d[1]), o1);
    ExpectSameOutline(WorldOutline(*d[2]), o2);
  }
}

TEST(UngroupSelected, AGroupInsideATurnedGroupKeepsItsMembersWorldOutlines) {
  Design d(3);
  d[2]->SetAngle(-15);
  d.Select({2, 3});
  d.root.GroupSelected();
  CShape* inner = d.root.GetTail();
  // The selection is rebuilt so that the outer group takes in both s1 and the inner group.
  inner->Deselect();
  d.Select({1});
  inner->Select(TRUE);
  d.root.GroupSelected();
  auto* outer = static_cast<CShapeList*>(d.root.GetTail());
  outer->RotateBy(50);
  outer->FlipV(0);
  const auto o2 = WorldOutline(*d[2]);
  const auto o3 = WorldOutline(*d[3]);
  d.root.UngroupSelected();
  // Only one level is dissolved: the root now holds s1 and the inner group, and s2 still has the
  // inner group as its parent.
  ASSERT_EQ(d.root.GetChildCount(), 2);
  EXPECT_EQ(inner->GetParent(), &d.root);
  EXPECT_EQ(d[2]->GetParent(), inner);
  ExpectSameOutline(WorldOutline(*d[2]), o2);
  ExpectSameOutline(WorldOutline(*d[3]), o3);
}

// ---- Taking over an edit ----------------------------------------------------------------------

TEST(ApplyChangesToSelected, EverySelectedShapeTakesOnlyWhatTheEditChanged) {
  Design d(3);
  d[1]->m_fillColor = 0x0000FF;
  d[2]->m_fillColor = 0x00FF00;
  d[3]->m_fillColor = 0xFF0000;
  d.Select({2, 3});
  CShape* primary = d.root.GetPrimarySelected();
  ASSERT_EQ(primary, d[2]);
  // The clone is in no list, so the test owns it. It differs from the primary in the line colour
  // alone, and that difference is what gets applied.
  std::unique_ptr<CShape> edited(primary->Clone());
  edited->m_lineColor = 0x123456;
  d.root.ApplyChangesToSelected(primary, *edited);
  // The line colour reaches both selected shapes; each keeps its own fill.
  EXPECT_EQ(d[2]->m_lineColor, 0x123456u);
  EXPECT_EQ(d[3]->m_lineColor, 0x123456u);
  EXPECT_EQ(d[1]->m_lineColor, 0u);
  EXPECT_EQ(d[2]->m_fillColor, 0x00FF00u);
  EXPECT_EQ(d[3]->m_fillColor, 0xFF0000u);
}

// ---- Drag preview -----------------------------------------------------------------------------

// Records how the preview draws it: the modelview matrix and the flags of each call.
class RecordingShape : public CShape {
 public:
  int Draw(CDC*, double, int flags, CArray<CTool>*) override {
    // Reads back the matrix in force at the moment of drawing, so a GL context must be current.
    glGetDoublev(GL_MODELVIEW_MATRIX, drawMatrix);
    drawFlags = flags;
    ++draws;
    return 1;
  }
  int DrawSelection(CDC*, double, int flags) override {
    selectionFlags = flags;
    return 1;
  }
  double drawMatrix[16] = {};
  // -1 marks flags that were never recorded, as no call has come in yet.
  int drawFlags = -1;
  int selectionFlags = -1;
  int draws = 0;
};

class DrawDragPreview : public ::testing::Test {
 protected:
  void SetUp() override {
    m_ctx = std::make_unique<OffscreenGLContext>(16, 16);
    // The scope refers to the context, so it is made after it and released before it in TearDown.
    m_scope = std::make_unique<OffscreenGLScope>(*m_ctx);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    root.SetRectXYXY(0, 0, 10000, 10000);
  }
  void TearDown() override {
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    // Elements 0, 5, 10 and 15 are the diagonal, so this expects the identity loaded in SetUp. A
    // preview that pushes a matrix without popping it fails here, in every test of the fixture.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], i % 5 == 0 ? 1.0 : 0.0) << "matrix restored";
    m_scope.reset();
    m_ctx.reset();
  }
  // The list owns the shape; the returned pointer is only for looking at it.
  RecordingShape* Add(double x, double y, double angle) {
    auto* s = new RecordingShape;
    s->SetRectXYXY(x - 100, y - 100, x + 100, y + 100);
    s->SetAngle(angle);
    root.AddTail(s, 0);
    return s;
  }
  // Where the recorded matrix takes a point.
  static CDPoint Map(const double* m, double x, double y) {
    // GL stores matrices by column, so the translation is in elements 12 and 13. The point is
    // taken at z = 0.
    return CDPoint(m[0] * x + m[4] * y + m[12], m[1] * x + m[5] * y + m[13]);
  }

  CShapeList root;
  std::unique_ptr<OffscreenGLContext> m_ctx;
  std::unique_ptr<OffscreenGLScope> m_scope;
};

TEST_F(DrawDragPreview, DrawsSelectedShapesMovedAndLockedAxesStay) {
  RecordingShape* a = Add(1000, 1000, 0);
  RecordingShape* b = Add(2000, 1000, 0);
  RecordingShape* locked = Add(3000, 1000, 0);
  locked->ProtectY(TRUE);
  a->Select(TRUE);
  locked->Select(TRUE);
  // The offset is (50, -20). Shape a is drawn at (1050, 980), while the locked one takes only the
  // x part and is drawn at (3050, 1000).
  EXPECT_EQ(root.DrawDragPreview(nullptr, 1.0, 0x8, 50, -20, 0, 0, nullptr), 0);
  EXPECT_EQ(b->draws, 0);
  ASSERT_EQ(a->draws, 1);
  const CDPoint pa = Map(a->drawMatrix, 1000, 1000);
  EXPECT_NEAR(pa.x, 1050, 1e-3);
  EXPECT_NEAR(pa.y, 980, 1e-3);
  const CDPoint pl = Map(locked->drawMatrix, 3000, 1000);
  EXPECT_NEAR(pl.x, 3050, 1e-3);
  EXPECT_NEAR(pl.y, 1000, 1e-3);
  // The caller's flags are passed through, with 0x2 added for the shape and 0x20 for its selection
  // marks.
  EXPECT_EQ(a->drawFlags, 0x8 | 0x2);
  EXPECT_EQ(a->selectionFlags, 0x8 | 0x20);
}

TEST_F(DrawDragPreview, TurnsTheMarkedShapeToTheSnappedAngle) {
  RecordingShape* other = Add(500, 500, 0);
  RecordingShape* s = Add(1000, 1000, 10);
  other->Select(TRUE);
  s->Select(TRUE);
  s->SetDragMark(TRUE);
  // 10 + 12 = 22 degrees snaps to one step of 15.
  EXPECT_EQ(root.DrawDragPreview(nullptr, 1.0, 0x18, 0, 0, 12, 15, nullptr), 15);
  // Being selected is not enough in this mode: without the drag mark the shape is not drawn.
  EXPECT_EQ(other->draws, 0);
  ASSERT_EQ(s->draws, 1);
  // Turned by 15 - 10 = 5 degrees about its own pin (GL keeps its matrices in single
  // precision, hence the tolerance).
  const CDPoint pin = Map(s->drawMatrix, 1000, 1000);
  EXPECT_NEAR(pin.x, 1000, 1e-3);
  EXPECT_NEAR(pin.y, 1000, 1e-3);
  // A point 100 units right of the pin shows the turn, which the pin itself cannot: it goes to
  // about (1099.62, 1008.72).
  const CDPoint p = Map(s->drawMatrix, 1100, 1000);
  EXPECT_NEAR(p.x, 1000 + 100 * std::cos(5 * M_PI / 180), 1e-3);
  EXPECT_NEAR(p.y, 1000 + 100 * std::sin(5 * M_PI / 180), 1e-3);
  // Past half a turn the answer comes back into [-180, 180]; a rotation lock leaves it out.
  s->SetAngle(170);
  // 170 + 25 = 195 is exactly 13 steps of 15, and 195 - 360 = -165.
  EXPECT_EQ(root.DrawDragPreview(nullptr, 1.0, 0x18, 0, 0, 25, 15, nullptr), -165);
  s->ProtectRotation(TRUE);
  EXPECT_EQ(root.DrawDragPreview(nullptr, 1.0, 0x18, 0, 0, 25, 15, nullptr), 0);
}

}  // namespace
