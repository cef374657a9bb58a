// Drag scripts of the polyline tool against a real design: a new polyline from a drag, extended
// from either end or with a vertex inserted before a middle one, the feedback of each, the
// right-press vertex delete with its undo step and the context menu it suppresses, and a line
// started at a vertex.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/type_registry.h"
#include "shapes/my_polyline.h"
#include "view/mouse_fixture.h"

namespace {

using Points = std::vector<std::pair<double, double>>;

// The world vertices of a polyline in mm.
Points VerticesMm(const CShape* s) {
  const auto* p = dynamic_cast<const CmyPolyline*>(s);
  EXPECT_NE(p, nullptr);
  Points out;
  if (p == nullptr) return out;
  for (int i = 0; i < p->GetPointCount(); ++i) {
    CDPoint q;
    p->GetWorldPoint(i, q, 1);
    out.emplace_back(q.x / 100, q.y / 100);
  }
  return out;
}

struct PolylineTool : MouseView {
  // A polyline from (20, 20) through (60, 20) to (60, 50) mm, made by the tool and extended from
  // its end, left selected with the tool on.
  CShape* MakeThreeVertexPolyline() {
    SetTool(TOOL_POLYLINE);
    Drag(20, 20, 60, 20);
    Drag(60, 20, 60, 50);
    EXPECT_EQ(Count(), 1);
    adapter.snapshots = 0;
    return At(0);
  }
  void RightPress(double x, double y) {
    Hover(x, y);
    view.OnRButtonDown(MK_RBUTTON, Px(x, y));
    Paint();
    view.OnRButtonUp(0, Px(x, y));
    Paint();
  }
};

TEST_F(PolylineTool, ADragMakesASelectedSegmentAndAClickMakesNone) {
  SetTool(TOOL_POLYLINE);
  Drag(20.2, 20.4, 59.8, 20.1);
  ASSERT_EQ(Count(), 1);
  EXPECT_EQ(VerticesMm(At(0)), (Points{{20, 20}, {60, 20}}));
  EXPECT_EQ(At(0)->GetSelectionState(), 1);
  EXPECT_EQ(adapter.snapshots, 1);
  EXPECT_EQ(view.m_toolState.GetSubState(), EDIT_DRAW);

  // Press and release a few pixels apart at one snapped point: nothing is placed.
  Down(30.1, 30.1);
  Move(30.2, 30.3);
  Up(30.3, 30.3);
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(adapter.snapshots, 1);
}

TEST_F(PolylineTool, DragsFromAVertexExtendOrInsertInsteadOfMakingAShape) {
  struct Case {
    const char* what;
    double fromX, fromY;  // the vertex grip dragged from
    double toX, toY;
    Points vertices;
  } cases[] = {
      {"from the last vertex: appended", 60, 50, 80, 50, {{20, 20}, {60, 20}, {60, 50}, {80, 50}}},
      {"from the first vertex: prepended", 20, 20, 10, 40, {{10, 40}, {20, 20}, {60, 20}, {60, 50}}},
      {"from a middle vertex: inserted before it", 60, 20, 40, 5, {{20, 20}, {40, 5}, {60, 20}, {60, 50}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Root().DeleteChildren();
    CShape* p = MakeThreeVertexPolyline();
    Drag(c.fromX, c.fromY, c.toX, c.toY);
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(At(0), p);
    EXPECT_EQ(VerticesMm(p), c.vertices);
    EXPECT_EQ(p->GetSelectionState(), 1);
    EXPECT_EQ(adapter.snapshots, 1);
    doc.UndoStep();
    EXPECT_EQ(VerticesMm(At(0)), (Points{{20, 20}, {60, 20}, {60, 50}}));
  }
}

// A drag off a vertex that snaps back onto it would add a segment of no length.
TEST_F(PolylineTool, AnExtensionBackOntoItsVertexAddsNothing) {
  CShape* p = MakeThreeVertexPolyline();
  Down(60, 50);
  Move(60.2, 50.3);
  Up(60.3, 50.2);
  ASSERT_EQ(Count(), 1);
  EXPECT_EQ(VerticesMm(p), (Points{{20, 20}, {60, 20}, {60, 50}}));
  EXPECT_EQ(adapter.snapshots, 0);
}

TEST_F(PolylineTool, FeedbackShowsTheNewSegmentOrTheTwoAroundAnInsertion) {
  MakeThreeVertexPolyline();
  // From the last vertex: one line from the vertex itself.
  Down(60, 50);
  Move(70, 55);
  view.OnMouseMove(MK_LBUTTON, Px(75.2, 55));  // checked before the scene draws it once
  EXPECT_EQ(view.m_feedbackKind, FEEDBACK_LINE);
  EXPECT_EQ(view.m_feedbackRect, CRect(6000, 5000, 7500, 5500));
  Up(75.2, 55);

  // From the middle vertex: two segments, from the vertex before it through the mouse.
  Down(60, 20);
  Move(50, 10);
  view.OnMouseMove(MK_LBUTTON, Px(45, 8));
  EXPECT_EQ(view.m_feedbackKind, FEEDBACK_SEGMENTS);
  EXPECT_EQ(view.m_prevVertex, CPoint(2000, 2000));
  EXPECT_EQ(view.m_feedbackRect.BottomRight(), CPoint(4500, 800));
  Up(45, 8);
}

TEST_F(PolylineTool, RightPressDeletesAVertexAsOneUndoStepWithoutAMenu) {
  CShape* p = MakeThreeVertexPolyline();
  RightPress(60, 20);
  ASSERT_EQ(Count(), 1);
  EXPECT_EQ(VerticesMm(p), (Points{{20, 20}, {60, 50}}));
  EXPECT_EQ(adapter.snapshots, 1);
  EXPECT_FALSE(view.m_contextMenuAllowed);
  view.OnContextMenu(CPoint(-1, -1));
  EXPECT_TRUE(host.popups.empty());
  view.OnContextMenu(CPoint(-1, -1));  // the next request shows the menu again
  EXPECT_EQ(host.popups.size(), 1u);

  doc.UndoStep();
  ASSERT_EQ(Count(), 1);
  EXPECT_EQ(VerticesMm(At(0)), (Points{{20, 20}, {60, 20}, {60, 50}}));
}

TEST_F(PolylineTool, RightPressOnTheLastSegmentRemovesThePolylineAndForgetsIt) {
  SetTool(TOOL_POLYLINE);
  Drag(20, 20, 60, 20);
  ASSERT_EQ(Count(), 1);
  RightPress(60, 20);
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(view.m_hitShape, nullptr);
  EXPECT_EQ(view.m_hitId, 0);
  // The mouse goes on over the place where it was; a press and release there start afresh.
  Drag(60, 20, 70, 30);
  ASSERT_EQ(Count(), 1);
  EXPECT_EQ(VerticesMm(At(0)), (Points{{60, 20}, {70, 30}}));
  doc.UndoStep();
  doc.UndoStep();
  ASSERT_EQ(Count(), 1);
  EXPECT_EQ(VerticesMm(At(0)), (Points{{20, 20}, {60, 20}}));
}

TEST_F(PolylineTool, ALineDraggedFromAVertexStartsThereWithThePolylinesAttributes) {
  // Live once the line kind is registered.
  if (TypeRegistry<CShape>::Instance().Create(SHAPE_LINE) == nullptr) GTEST_SKIP() << "no line kind yet";
  CShape* p = MakeThreeVertexPolyline();
  p->m_toolIndex = 3;
  p->SetLineColor(RGB(10, 20, 30));
  SetTool(TOOL_LINE);
  // The line tool hovers vertex grips of a selected polyline in the drawing sub-state too.
  p->Select(TRUE);
  Drag(60.1, 50.1, 80, 70);
  ASSERT_EQ(Count(), 2);
  CShape* line = At(1);
  EXPECT_EQ(line->GetStartPoint(), CDPoint(6000.0, 5000.0));
  EXPECT_EQ(line->m_toolIndex, 3);
  EXPECT_EQ(line->GetLineColorRef(), RGB(10, 20, 30));
  EXPECT_EQ(line->GetSelectionState() != 0, true);
  EXPECT_NE(p->GetSelectionState(), 0);
}

}  // namespace
