// The line and spline tools driven by mouse scripts over a real design: the placed path where it
// was drawn, Shift's angle bands, no path of no length, the feedback and its status text, and
// a new path started on a hovered end grip attached to that shape.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "shapes/my_line.h"
#include "shapes/my_spline.h"
#include "view/mouse_fixture.h"

namespace {

struct LineTools : MouseView {
  // A selected top-level path from (x1, y1) to (x2, y2) mm of the tool's kind, with attributes
  // that differ from a new one's.
  CmyLine* AddPath(int tool, double x1, double y1, double x2, double y2) {
    CmyLine* s = tool == TOOL_SPLINE ? new CmySpline : new CmyLine;
    s->SetRectPts(CDPoint(x1 * 100, y1 * 100), CDPoint(x2 * 100, y2 * 100));
    s->m_lineColor = RGB(1, 2, 3);
    s->m_toolIndex = 2;
    s->m_mode = WithMachiningType(s->m_mode, MT_CENTER);
    s->SetLineWidth(1.5);
    Root().AddTail(s, 0);
    s->Select(TRUE);
    return s;
  }
  static bool IsKind(const CShape* s, int tool) {
    return tool == TOOL_SPLINE ? typeid(*s) == typeid(CmySpline) : typeid(*s) == typeid(CmyLine);
  }
};

TEST_F(LineTools, EachToolPlacesItsPathWhereItWasDrawn) {
  struct Case {
    const char* what;
    int tool;
    UINT keys;
    double x1, y1;
    CDPoint end;  // internal units
  };
  const Case cases[] = {
      {"line", TOOL_LINE, 0, 30.4, 20.2, CDPoint(3000.0, 2000.0)},
      {"spline", TOOL_SPLINE, 0, 30.4, 20.2, CDPoint(3000.0, 2000.0)},
      {"line, Shift at 45 degrees", TOOL_LINE, MK_SHIFT, 13, 6.9, CDPoint(1300.0, 700.0)},
      {"spline, Shift at 45 degrees up", TOOL_SPLINE, MK_SHIFT, 13, 14, CDPoint(1300.0, 1300.0)},
      {"spline, Shift along the axis", TOOL_SPLINE, MK_SHIFT, 10.5, 14, CDPoint(1000.0, 1400.0)},
      {"line, Ctrl does not centre it", TOOL_LINE, MK_CONTROL, 20, 15, CDPoint(2000.0, 1500.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Root().DeleteChildren();
    const int snapshots = adapter.snapshots;
    SetTool(c.tool);
    Drag(10.2, 9.8, c.x1, c.y1, c.keys);
    ASSERT_EQ(Count(), 1);
    CShape* s = At(0);
    EXPECT_TRUE(IsKind(s, c.tool));
    EXPECT_TRUE(s->GetStartPoint() == CDPoint(1000.0, 1000.0));
    EXPECT_TRUE(s->GetEndPoint() == c.end);
    EXPECT_EQ(s->GetSelectionState(), 1);
    EXPECT_EQ(adapter.snapshots, snapshots + 1);
    if (c.tool == TOOL_SPLINE) {
      // A new spline starts as its straight chord.
      auto* sp = static_cast<CmySpline*>(s);
      EXPECT_NEAR(sp->GetControlPoint1().x, 1000 + (c.end.x - 1000) / 3, 1e-9);
      EXPECT_NEAR(sp->GetControlPoint2().y, c.end.y - (c.end.y - 1000) / 3, 1e-9);
    }
  }
  // One undo step takes the last one away again.
  doc.UndoStep();
  EXPECT_EQ(Count(), 0);
}

TEST_F(LineTools, DragShowsTheLineFeedbackAndItsStatusText) {
  for (int tool : {TOOL_LINE, TOOL_SPLINE}) {
    SCOPED_TRACE(tool);
    SetTool(tool);
    Down(10, 10);
    view.OnMouseMove(MK_LBUTTON, Px(13, 14));
    EXPECT_EQ(view.m_feedbackKind, FEEDBACK_LINE);  // for the next scene
    Paint();
    EXPECT_EQ(view.m_feedbackRect, CRect(1000, 1000, 1300, 1400));
    EXPECT_EQ(host.panes[0], "Dx= 3.00mm   ,   Dy= 4.00mm   ,   Length= 5.00mm");
    Up(13, 14);
    EXPECT_TRUE(view.m_feedbackRect.IsRectNull());
  }
}

TEST_F(LineTools, PathsWhoseSnappedEndsCoincideAreNotPlaced) {
  for (int tool : {TOOL_LINE, TOOL_SPLINE}) {
    SCOPED_TRACE(tool);
    Root().DeleteChildren();
    CShape* old = AddRect(50, 50, 60, 60);
    old->Select(TRUE);
    SetTool(tool);
    const int snapshots = adapter.snapshots;
    Drag(10.1, 10.1, 10.45, 10.3);  // a few pixels apart, one snapped point
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(adapter.snapshots, snapshots);
    EXPECT_EQ(old->GetSelectionState(), 0);  // the selection was cleared all the same
  }
}

TEST_F(LineTools, ANewPathStartedOnAHoveredEndGripAttachesToIt) {
  struct Case {
    const char* what;
    int tool;
    bool fromEnd;
  };
  const Case cases[] = {
      {"line after a line's end", TOOL_LINE, true},
      {"line before a line's start", TOOL_LINE, false},
      {"spline after a spline's end", TOOL_SPLINE, true},
      {"spline before a spline's start", TOOL_SPLINE, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Root().DeleteChildren();
    CShape* below = AddRect(70, 60, 80, 70);
    below->Select(FALSE);
    CmyLine* hit = AddPath(c.tool, 10.05, 10, 30.05, 10);  // its ends off the snap grid
    CShape* above = AddRect(70, 10, 80, 20);
    above->Select(FALSE);
    SetTool(c.tool);
    ASSERT_EQ(view.m_toolState.GetSubState(), EDIT_DRAW);
    const double gx = c.fromEnd ? 30 : 10;
    Hover(gx, 10);
    ASSERT_EQ(view.m_hitPart, c.fromEnd ? (c.tool == TOOL_SPLINE ? PICK_SPLINE_END : PICK_LINE_END)
                                        : (c.tool == TOOL_SPLINE ? PICK_SPLINE_START : PICK_LINE_START));
    const int snapshots = adapter.snapshots;
    Down(gx, 10);
    Move(gx + 5, 15);
    // The feedback starts at the grip itself.
    EXPECT_EQ(view.m_feedbackRect.left, c.fromEnd ? 3005 : 1005);
    Move(40, 25);
    Up(40, 25);

    ASSERT_EQ(Count(), 4);
    CShape* added = c.fromEnd ? hit->NextSibling() : hit->PrevSibling();
    ASSERT_NE(added, nullptr);
    ASSERT_NE(added, below);
    ASSERT_NE(added, above);
    EXPECT_TRUE(IsKind(added, c.tool));
    EXPECT_TRUE(added->GetStartPoint() == (c.fromEnd ? hit->GetEndPoint() : hit->GetStartPoint()));
    EXPECT_TRUE(added->GetEndPoint() == CDPoint(4000.0, 2500.0));
    EXPECT_EQ(added->GetParent(), &Root());
    // The hit shape's colours, line width, tool and machining.
    EXPECT_EQ(added->m_lineColor, RGB(1, 2, 3));
    EXPECT_EQ(added->m_toolIndex, 2);
    EXPECT_EQ(added->m_mode, hit->m_mode);
    EXPECT_EQ(added->GetLineWidth(), 1.5);
    EXPECT_EQ(added->GetSelectionState(), 1);
    EXPECT_EQ(hit->GetSelectionState(), 2);
    EXPECT_EQ(adapter.snapshots, snapshots + 1);
    doc.UndoStep();
    EXPECT_EQ(Count(), 3);
  }
}

TEST_F(LineTools, ReleasedOnItsOwnGripAnAttachedPathIsNotPlaced) {
  CmyLine* hit = AddPath(TOOL_LINE, 10, 10, 30, 10);
  SetTool(TOOL_LINE);
  Hover(30, 10);
  ASSERT_EQ(view.m_hitPart, PICK_LINE_END);
  Drag(30, 10, 30.4, 10.3);  // snaps back onto the grip's point
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(adapter.snapshots, 0);
  EXPECT_EQ(hit->GetSelectionState(), 1);  // the hit shape stays selected
}

TEST_F(LineTools, AGripWhoseShapeIsGoneStartsNoAttachment) {
  CmyLine* hit = AddPath(TOOL_LINE, 10, 10, 30.05, 10);
  SetTool(TOOL_LINE);
  Hover(30, 10);
  ASSERT_EQ(view.m_hitPart, PICK_LINE_END);
  view.OnLButtonDown(MK_LBUTTON, Px(30, 10));
  Root().RemoveChild(hit);
  Move(40, 25);
  Up(40, 25);
  ASSERT_EQ(Count(), 1);
  EXPECT_TRUE(At(0)->GetStartPoint() == CDPoint(3000.0, 1000.0));  // the snapped press point
  EXPECT_TRUE(At(0)->GetEndPoint() == CDPoint(4000.0, 2500.0));
}

TEST_F(LineTools, InTheGripSubStateAnEndGripIsDraggedInstead) {
  AddPath(TOOL_LINE, 10, 10, 30, 10);
  SetTool(TOOL_LINE);
  view.m_toolState.SetSubState(EDIT_GRIPS);
  Hover(30, 10);
  EXPECT_EQ(view.m_toolState.GetTool(), TOOL_GRIP_DRAG);
  EXPECT_EQ(view.m_hitPart, PICK_LINE_END);
}

}  // namespace
