// Drag scripts of the ellipse and arc tools against a real design: snapped boxes by Shift and
// Ctrl, the arc's circle from the drag, its sweep that follows the mouse until the fixing click,
// arcs started on the end grips of another arc, and arcs of no radius that are never placed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "shapes/my_arc.h"
#include "shapes/my_ellipse.h"
#include "view/mouse_fixture.h"

namespace {

using Box = std::vector<double>;

CmyArc* AsArc(CShape* s) { return dynamic_cast<CmyArc*>(s); }

// Panel points in mm, compared to 0.01 mm.
void ExpectAt(const CDPoint& p, double xmm, double ymm, const char* what) {
  EXPECT_NEAR(p.x, xmm * 100, 1) << what;
  EXPECT_NEAR(p.y, ymm * 100, 1) << what;
}

TEST_F(MouseView, EllipseToolPlacesSnappedBoxesByShiftAndCtrl) {
  struct Case {
    const char* what;
    UINT keys;
    Box box;
    Box feedback;               // the feedback box as the drag left it: left, top, right, bottom
    std::string width, height;  // the status text's values after the last move
  } cases[] = {
      {"plain drag, snapped to 1 mm", 0, {10, 10, 21, 15}, {10, 10, 21, 15}, "11.00mm", "5.00mm"},
      {"Ctrl: centred on the press point", MK_CONTROL, {-1, 5, 21, 15}, {-1, 5, 21, 15}, "22.00mm", "10.00mm"},
      {"Shift: a circle of the longer side", MK_SHIFT, {10, 10, 21, 21}, {10, 10, 21, 21}, "11.00mm", "11.00mm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Root().DeleteChildren();
    adapter.snapshots = 0;
    SetTool(TOOL_ELLIPSE);
    Down(10.4, 10.4, c.keys);
    Move(15, 12, c.keys);
    Move(20.6, 15.2, c.keys);
    EXPECT_EQ(view.m_feedbackRect, CRect(RoundToInt(c.feedback[0] * 100), RoundToInt(c.feedback[1] * 100),
                                         RoundToInt(c.feedback[2] * 100), RoundToInt(c.feedback[3] * 100)));
    EXPECT_EQ(host.panes[0], "Width= " + c.width + "   ,   Height= " + c.height);
    Up(20.6, 15.2, c.keys);

    ASSERT_EQ(Count(), 1);
    auto* e = dynamic_cast<CmyEllipse*>(At(0));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetType(), SHAPE_ELLIPSE);
    EXPECT_EQ(BoxMm(e), c.box);
    EXPECT_DOUBLE_EQ(e->m_paramA, e->GetWidth() / 2);
    EXPECT_DOUBLE_EQ(e->m_paramB, e->GetHeight() / 2);
    EXPECT_EQ(e->GetSelectionState(), 1);
    EXPECT_EQ(adapter.snapshots, 1);
  }
}

TEST_F(MouseView, ArcToolDrawsTheCircleThenSweepsUntilTheFixingClick) {
  struct Case {
    const char* what;
    UINT keys;
    double cx, cy;      // centre, mm
    double startAngle;  // degrees
  } cases[] = {
      // Centred on the release point, starting at the press point.
      {"plain", 0, 40, 40, 180},
      // Ctrl: centred on the press point, starting towards the release point.
      {"Ctrl", MK_CONTROL, 10, 40, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Root().DeleteChildren();
    adapter.snapshots = 0;
    SetTool(TOOL_ARC);
    Down(10, 40, c.keys);
    Move(25, 40, c.keys);
    Move(40, 40, c.keys);
    // The feedback circle is about the press point, whichever way the arc is then placed.
    EXPECT_EQ(view.m_feedbackRect, CRect(-2000, 1000, 4000, 7000));
    EXPECT_EQ(host.panes[0], "Diameter= 60.00mm");
    Up(40, 40, c.keys);

    ASSERT_EQ(Count(), 1);
    CmyArc* arc = AsArc(At(0));
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(view.m_arcStep, 1);
    EXPECT_EQ(view.m_arcShape, arc);
    EXPECT_EQ(arc->GetSelectionState(), 1);
    ExpectAt(arc->GetCenter(TRUE), c.cx, c.cy, "centre");
    EXPECT_NEAR(arc->GetWidth(), 6000, 1e-6);
    EXPECT_NEAR(arc->GetStartAngle(), c.startAngle, 1e-9);
    EXPECT_EQ(arc->GetSweep(), 0);
    EXPECT_EQ(host.panes[0], "Radius= 30.00mm    Arc angle: 0.00 \xB0");

    // The first small move decides the direction: 4 degrees (1-degree steps this far from the
    // centre) downwards from the start, then on to the bottom of the circle.
    const bool left = c.startAngle == 180;  // the start lies left of the centre
    Hover(c.cx + (left ? -30 : 30), c.cy - 2);
    EXPECT_NEAR(arc->GetSweep(), left ? 4 : -4, 1e-9);
    Hover(c.cx, c.cy - 30);
    const double swept = left ? 90 : -90;  // the first move's direction kept, not the shorter way
    EXPECT_NEAR(arc->GetSweep(), swept, 1e-9);
    EXPECT_EQ(host.panes[0], std::string("Radius= 30.00mm    Arc angle: ") + (left ? "90.00" : "-90.00") + " \xB0");
    ExpectAt(arc->GetArcEndPoint(TRUE), c.cx, c.cy - 30, "end follows the mouse");

    // The fixing click where the mouse is; later moves leave the arc as swept.
    Click(c.cx, c.cy - 30);
    EXPECT_EQ(view.m_arcStep, 0);
    EXPECT_EQ(view.m_arcShape, nullptr);
    ASSERT_EQ(Count(), 1);
    Hover(c.cx + 30, c.cy);
    EXPECT_NEAR(arc->GetSweep(), swept, 1e-9);
    EXPECT_EQ(adapter.snapshots, 1);

    // One undo step removes the arc; redo brings it back with its sweep.
    doc.UndoStep();
    EXPECT_EQ(Count(), 0);
    doc.RedoStep();
    ASSERT_EQ(Count(), 1);
    ASSERT_NE(AsArc(At(0)), nullptr);
    EXPECT_NEAR(AsArc(At(0))->GetSweep(), swept, 1e-9);
  }
}

TEST_F(MouseView, ArcWhoseSnappedEndsCoincideIsNotPlaced) {
  AddRect(60, 60, 70, 70)->Select(TRUE);
  SetTool(TOOL_ARC);
  // One pixel apart on the screen, one snapped point on the panel.
  Down(10.1, 10.1);
  Move(10.3, 10.3);
  Up(10.3, 10.3);
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(adapter.snapshots, 0);
  EXPECT_EQ(view.m_arcStep, 0);
  EXPECT_EQ(view.m_arcShape, nullptr);
  EXPECT_EQ(At(0)->GetSelectionState(), 0);  // the selection was cleared all the same
}

// An arc about (50, 40) mm of radius 20 mm over the first quarter: from (70, 40) to (50, 60).
struct ArcGripView : MouseView {
  ArcGripView() {
    base = new CmyArc;
    base->SetCircle(CDPoint(5000.0, 4000.0), 2000);
    base->SetSweep(90);
    base->SetLineWidth(1.5);
    base->SetTool(8);
    Root().AddTail(base, 0);
    base->Select(TRUE);
    SetTool(TOOL_ARC);
    view.m_toolState.SetSubState(EDIT_DRAW);
  }
  CmyArc* base;
};

TEST_F(ArcGripView, ArcStartedOnAnEndGripContinuesTheArc) {
  struct Case {
    const char* what;
    double gx, gy;  // the grip, mm
    int part;
    int newIndex;  // where the new arc is linked: before (0) or after (1) the hovered one
  } cases[] = {
      {"end grip", 50, 60, PICK_ARC_END, 1},
      {"start grip", 70, 40, PICK_ARC_START, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    while (Count() > 1) Root().RemoveChild(Root().GetAt(Root().GetAt(0) == base ? 1 : 0));
    base->Select(TRUE);
    adapter.snapshots = 0;
    Hover(c.gx, c.gy);
    EXPECT_EQ(view.m_hitPart, c.part);
    Down(c.gx, c.gy);
    Move(c.gx + 10, c.gy);
    // The feedback circle is about the grip itself.
    EXPECT_EQ(view.m_feedbackRect.CenterPoint(), CPoint(RoundToInt(c.gx * 100), RoundToInt(c.gy * 100)));
    Move(c.gx + 30, c.gy);
    Up(c.gx + 30, c.gy);

    ASSERT_EQ(Count(), 2);
    CmyArc* added = AsArc(At(c.newIndex));
    ASSERT_NE(added, nullptr);
    ASSERT_NE(added, base);
    EXPECT_EQ(adapter.snapshots, 1);
    EXPECT_EQ(view.m_arcShape, added);
    EXPECT_EQ(view.m_arcStep, 1);
    // It starts exactly on the grip, centred on the release point, with the hovered arc's
    // attributes; both are selected.
    ExpectAt(added->GetArcStartPoint(TRUE), c.gx, c.gy, "start on the grip");
    ExpectAt(added->GetCenter(TRUE), c.gx + 30, c.gy, "centre");
    EXPECT_EQ(added->GetLineWidth(), 1.5);
    EXPECT_EQ(added->m_toolIndex, 8);
    EXPECT_EQ(added->GetSelectionState(), 1);
    EXPECT_NE(base->GetSelectionState(), 0);
    Click(90, 10);  // fixes the arc
  }
}

TEST_F(ArcGripView, ArcOfNoRadiusOnAGripIsNotPlacedAndTheGripsArcStaysSelected) {
  Hover(50, 60);
  ASSERT_EQ(view.m_hitPart, PICK_ARC_END);
  Down(50, 60);
  Move(50.2, 60);
  Up(50.2, 60);
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(adapter.snapshots, 0);
  EXPECT_EQ(view.m_arcStep, 0);
  EXPECT_NE(base->GetSelectionState(), 0);
}

}  // namespace
