// Drag scripts against a real design: the rectangle tool with snap, Shift and Ctrl, the status
// texts of the drag, the selection tool's clicks and rubber band, moving, copying and rotating,
// the zoom and hand tools, and hovered shapes that the design has freed meanwhile.
#include <gtest/gtest.h>

#include <cmath>

#include "document/edit_commands.h"
#include "view/mouse_fixture.h"

namespace {

using Box = std::vector<double>;

TEST_F(MouseView, RectangleToolPlacesSnappedBoxesByShiftAndCtrl) {
  struct Case {
    const char* what;
    UINT keys;
    double x1, y1;
    Box box;
    std::string width, height;  // the status text's values after the last move
  } cases[] = {
      {"plain drag, snapped to 1 mm", 0, 20.6, 15.2, {10, 10, 21, 15}, "11.00mm", "5.00mm"},
      {"Ctrl: centred on the press point", MK_CONTROL, 20.6, 15.2, {-1, 5, 21, 15}, "22.00mm", "10.00mm"},
      {"Shift: a square of the longer side", MK_SHIFT, 20.6, 15.2, {10, 10, 21, 21}, "11.00mm", "11.00mm"},
      // Inside the 45-degree band the text shows the square that is drawn and placed, not the
      // shorter side.
      {"Shift near the diagonal", MK_SHIFT, 20.0, 21.0, {10, 10, 21, 21}, "11.00mm", "11.00mm"},
      {"drag to the lower left", 0, 4.4, 3.6, {4, 4, 10, 10}, "6.00mm", "6.00mm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Root().DeleteChildren();
    adapter.snapshots = 0;
    SetTool(TOOL_RECTANGLE);
    Down(10.4, 10.4, c.keys);
    Move(15, 12, c.keys);
    Move(c.x1, c.y1, c.keys);
    EXPECT_EQ(host.panes[0], "Width= " + c.width + "   ,   Height= " + c.height);
    Up(c.x1, c.y1, c.keys);

    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(BoxMm(At(0)), c.box);
    EXPECT_EQ(At(0)->GetSelectionState(), 1);
    EXPECT_EQ(adapter.snapshots, 1);
    EXPECT_TRUE(view.m_feedbackRect.IsRectNull());
    // The released status shows the new box itself.
    EXPECT_EQ(host.panes[0].rfind("Width: ", 0), 0u) << host.panes[0];
  }
}

TEST_F(MouseView, RectangleDragShowsSnappedPositionAndFeedbackBox) {
  SetTool(TOOL_RECTANGLE);
  Down(10.4, 10.4);
  Move(20.6, 15.2);
  EXPECT_EQ(view.m_feedbackRect, CRect(1000, 1000, 2100, 1500));
  EXPECT_EQ(host.panes[1], "X = 21.00mm      Y = 15.00mm");
  Up(20.6, 15.2);
}

// Under Shift the texts give the delta the feedback draws and the release makes, signs kept.
TEST_F(MouseView, DragStatusTextsShowTheConstrainedDelta) {
  struct Case {
    const char* what;
    int tool;
    UINT keys;
    double x1, y1;
    std::string text;
  } cases[] = {
      {"line, no Shift", TOOL_LINE, 0, 13, 14, "Dx= 3.00mm   ,   Dy= 4.00mm   ,   Length= 5.00mm"},
      {"line, Shift locks the axis", TOOL_LINE, MK_SHIFT, 13, 14, "Dx= 0.00mm   ,   Dy= 4.00mm   ,   Length= 4.00mm"},
      {"line, Shift along x", TOOL_LINE, MK_SHIFT, 13, 10.2, "Dx= 3.00mm   ,   Dy= 0.00mm   ,   Length= 3.00mm"},
      {"line, Shift at 45 degrees down", TOOL_LINE, MK_SHIFT, 13, 6.9,
       "Dx= 3.00mm   ,   Dy= -3.00mm   ,   Length= 4.24mm"},
      {"rubber band ignores Shift", TOOL_SELECT, MK_SHIFT, 13, 14, "Width= 3.00mm   ,   Height= 4.00mm"},
      {"rectangle, Shift squares the longer side", TOOL_RECTANGLE, MK_SHIFT, 13, 14,
       "Width= 4.00mm   ,   Height= 4.00mm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Root().DeleteChildren();
    SetTool(c.tool);
    Down(10, 10, c.keys);
    Move(c.x1, c.y1, c.keys);
    EXPECT_EQ(host.panes[0], c.text);
    Up(c.x1, c.y1, c.keys);
  }
}

TEST_F(MouseView, FeedbackShapeIsDrawnByTheNextSceneOnly) {
  struct Case {
    int tool;
    int kind;
  } cases[] = {{TOOL_RECTANGLE, FEEDBACK_RECT}, {TOOL_SELECT, FEEDBACK_RUBBER_BAND}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    Root().DeleteChildren();
    SetTool(c.tool);
    Down(10, 10);
    view.OnMouseMove(MK_LBUTTON, Px(20, 20));
    EXPECT_EQ(view.m_feedbackKind, c.kind);
    EXPECT_TRUE(view.m_redrawPending);
    // The pick pass leaves it for the screen.
    view.PickAt(Px(20, 20), 0);
    EXPECT_EQ(view.m_feedbackKind, c.kind);
    Paint();
    EXPECT_EQ(view.m_feedbackKind, FEEDBACK_NONE);
    Up(20, 20);
    EXPECT_TRUE(view.m_feedbackRect.IsRectNull());
  }
}

TEST_F(MouseView, ShiftKeepsTheSelectionAndAddsTheNewBox) {
  CShape* old = AddRect(50, 50, 60, 60);
  old->Select(TRUE);
  SetTool(TOOL_RECTANGLE);
  Drag(10, 10, 20, 20, MK_SHIFT);
  ASSERT_EQ(Count(), 2);
  EXPECT_EQ(old->GetSelectionState(), 1);
  EXPECT_EQ(At(1)->GetSelectionState(), 2);

  Drag(30, 10, 40, 20);
  ASSERT_EQ(Count(), 3);
  EXPECT_EQ(old->GetSelectionState(), 0);
  EXPECT_EQ(At(1)->GetSelectionState(), 0);
  EXPECT_EQ(At(2)->GetSelectionState(), 1);
}

TEST_F(MouseView, ClickWithTheRectangleToolPlacesNothingAndTogglesTheSubState) {
  SetTool(TOOL_RECTANGLE);
  ASSERT_EQ(view.m_toolState.GetSubState(), EDIT_DRAW);
  Click(10, 10);
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(adapter.snapshots, 0);
  EXPECT_EQ(view.m_toolState.GetSubState(), EDIT_GRIPS);
}

TEST_F(MouseView, PlacedBoxIsOneUndoStep) {
  SetTool(TOOL_RECTANGLE);
  Drag(10, 10, 30, 20);
  ASSERT_EQ(Count(), 1);
  EXPECT_TRUE(doc.IsModified());
  doc.UndoStep();
  EXPECT_EQ(Count(), 0);
  doc.RedoStep();
  ASSERT_EQ(Count(), 1);
  EXPECT_EQ(BoxMm(At(0)), (Box{10, 10, 30, 20}));
}

TEST_F(MouseView, MovesWhileARedrawIsPendingOnlyFeedTheTrackers) {
  SetTool(TOOL_RECTANGLE);
  Down(10, 10);
  Move(20, 20);
  const std::string pane = host.panes[0];
  const CRect feedback = view.m_feedbackRect;
  view.InvalidateView();
  view.OnMouseMove(MK_LBUTTON, Px(30, 25));  // no paint in between
  EXPECT_EQ(host.panes[0], pane);
  EXPECT_EQ(view.m_feedbackRect, feedback);
  Paint();
  // The release still takes the last point the tracker saw.
  Up(30, 25);
  ASSERT_EQ(Count(), 1);
  EXPECT_EQ(BoxMm(At(0)), (Box{10, 10, 30, 25}));
}

TEST_F(MouseView, ClicksCycleTheSelectionDownThroughStackedShapes) {
  CShape* lower = AddRect(10, 10, 40, 40);
  CShape* middle = AddRect(15, 15, 45, 45);
  CShape* upper = AddRect(20, 20, 50, 50);
  SetTool(TOOL_SELECT);
  const CShape* expected[] = {upper, middle, lower, upper};
  for (const CShape* e : expected) {
    Click(30, 30);
    EXPECT_EQ(e->GetSelectionState(), 1);
    EXPECT_EQ(Root().CountSelected(), 1);
  }
}

TEST_F(MouseView, ClickSelectsTheTopmostUnselectedWhenTheLowerAreSelected) {
  CShape* lower = AddRect(10, 10, 40, 40);
  CShape* middle = AddRect(15, 15, 45, 45);
  CShape* upper = AddRect(20, 20, 50, 50);
  lower->Select(TRUE);
  middle->Select(TRUE);
  SetTool(TOOL_SELECT);
  Click(30, 30);
  EXPECT_EQ(upper->GetSelectionState(), 1);
  EXPECT_EQ(Root().CountSelected(), 1);
}

TEST_F(MouseView, ClickBesideEveryShapeDeselectsUnlessShiftIsHeld) {
  CShape* a = AddRect(10, 10, 20, 20);
  CShape* b = AddRect(30, 10, 40, 20);
  a->Select(TRUE);
  b->Select(TRUE);
  SetTool(TOOL_SELECT);
  Click(80, 70, MK_SHIFT);
  EXPECT_EQ(Root().CountSelected(), 2);
  Click(80, 70);
  EXPECT_EQ(Root().CountSelected(), 0);
}

TEST_F(MouseView, ShiftClickTogglesTheShapeUnderTheMouse) {
  CShape* a = AddRect(10, 10, 20, 20);
  CShape* b = AddRect(30, 10, 40, 20);
  SetTool(TOOL_SELECT);
  Click(15, 15);
  Click(35, 15, MK_SHIFT);
  EXPECT_EQ(a->GetSelectionState(), 1);
  EXPECT_EQ(b->GetSelectionState(), 2);
  Click(35, 15, MK_SHIFT);
  EXPECT_EQ(b->GetSelectionState(), 0);
  EXPECT_EQ(a->GetSelectionState(), 1);
}

TEST_F(MouseView, RubberBandReplacesOrAddsToTheSelection) {
  CShape* inside = AddRect(10, 10, 20, 20);
  CShape* outside = AddRect(60, 60, 70, 70);
  CShape* partly = AddRect(25, 25, 55, 55);
  SetTool(TOOL_SELECT);

  outside->Select(TRUE);
  Drag(5, 5, 30, 30);
  EXPECT_NE(inside->GetSelectionState(), 0);
  EXPECT_EQ(outside->GetSelectionState(), 0);
  EXPECT_EQ(partly->GetSelectionState(), 0);

  outside->Select(TRUE);
  Drag(5, 5, 30, 30, MK_SHIFT);
  EXPECT_NE(inside->GetSelectionState(), 0);
  EXPECT_NE(outside->GetSelectionState(), 0);

  // With the right button held as well: added, and the context menu after it is not shown.
  Root().Select(FALSE);
  outside->Select(TRUE);
  view.OnRButtonDown(MK_RBUTTON, Px(5, 5));
  Down(5, 5, MK_RBUTTON);
  Move(30, 30, MK_RBUTTON);
  Up(30, 30, MK_RBUTTON);
  EXPECT_NE(inside->GetSelectionState(), 0);
  EXPECT_NE(outside->GetSelectionState(), 0);
  EXPECT_FALSE(view.m_contextMenuAllowed);
  EXPECT_EQ(adapter.snapshots, 0);
}

TEST_F(MouseView, DraggingASelectedShapeMovesTheSelectionAndCtrlCopiesIt) {
  struct Case {
    const char* what;
    UINT keys;
    int count;
    Box moved;  // the box of the shape that ends selected
  } cases[] = {
      {"move", 0, 1, {20, 15, 30, 25}},
      {"Ctrl: a moved copy", MK_CONTROL, 2, {20, 15, 30, 25}},
      {"Shift: locked to the longer axis", MK_SHIFT, 1, {20, 10, 30, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Root().DeleteChildren();
    adapter.snapshots = 0;
    CShape* s = AddRect(10, 10, 20, 20);
    s->Select(TRUE);
    SetTool(TOOL_SELECT);
    Hover(15, 15);
    ASSERT_EQ(view.m_toolState.GetTool(), TOOL_MOVE);
    Down(15, 15, c.keys);
    Move(20, 17, c.keys);
    Move(25.2, 20.1, c.keys);
    EXPECT_EQ(host.panes[0].rfind("Left: ", 0), 0u) << host.panes[0];
    Up(25.2, 20.1, c.keys);
    ASSERT_EQ(Count(), c.count);
    CShape* selected = Root().GetPrimarySelected();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(BoxMm(selected), c.moved);
    if (c.count == 2) {
      EXPECT_EQ(BoxMm(At(0)), (Box{10, 10, 20, 20}));
    }
    EXPECT_EQ(adapter.snapshots, 1);
    doc.UndoStep();
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(BoxMm(At(0)), (Box{10, 10, 20, 20}));
  }
}

TEST_F(MouseView, DraggingAnUnselectedShapeSelectsAndMovesIt) {
  CShape* a = AddRect(10, 10, 20, 20);
  CShape* b = AddRect(40, 40, 50, 50);
  a->Select(TRUE);
  SetTool(TOOL_SELECT);
  Hover(45, 45);
  ASSERT_EQ(view.m_toolState.GetTool(), TOOL_MOVE);
  Drag(45, 45, 50, 45);
  EXPECT_EQ(a->GetSelectionState(), 0);
  EXPECT_EQ(BoxMm(a), (Box{10, 10, 20, 20}));
  EXPECT_EQ(BoxMm(b), (Box{45, 40, 55, 50}));
}

TEST_F(MouseView, RotateToolTurnsTheShapeByItsCornerAndCtrlTurnsACopy) {
  for (UINT keys : {0u, static_cast<UINT>(MK_CONTROL)}) {
    SCOPED_TRACE(keys);
    Root().DeleteChildren();
    adapter.snapshots = 0;
    CShape* s = AddRect(20, 20, 40, 40);
    s->Select(TRUE);
    SetTool(TOOL_ROTATE);
    const CDPoint pin = s->GetPinPoint();
    // The top-right corner turned a quarter about the pin.
    const double cx = 40 - pin.x / 100, cy = 40 - pin.y / 100;
    Hover(40, 40);
    ASSERT_EQ(view.m_toolState.GetTool(), TOOL_ROTATE);
    EXPECT_EQ(view.m_hitPart, PICK_CORNER_TR);
    EXPECT_EQ(host.cursors.back(), IDC_CURSOR_ROTATE);
    Down(40, 40, keys);
    Move(pin.x / 100 - cy, pin.y / 100 + cx, keys);
    // The scene turns the preview and writes the snapped angle.
    EXPECT_EQ(host.panes[0].rfind("Angle: 90.00 \xB0    Step: ", 0), 0u) << host.panes[0];
    Up(pin.x / 100 - cy, pin.y / 100 + cx, keys);
    EXPECT_EQ(adapter.snapshots, 1);
    CShape* turned = Root().GetPrimarySelected();
    ASSERT_NE(turned, nullptr);
    EXPECT_NEAR(turned->GetAngle(), 90, 1e-9);
    if (keys == MK_CONTROL) {
      ASSERT_EQ(Count(), 2);
      EXPECT_NE(turned, s);
      EXPECT_EQ(s->GetAngle(), 0);
      EXPECT_EQ(s->GetSelectionState(), 0);
    } else {
      EXPECT_EQ(turned, s);
    }
  }
}

TEST_F(MouseView, ZoomAndHandTools) {
  const double z0 = view.m_zoom;
  SetTool(TOOL_ZOOM_IN);
  Click(50, 40);
  EXPECT_NEAR(view.m_zoom, z0 * 3.3, 1e-12);
  view.OnRButtonDown(MK_RBUTTON, Px(50, 40));
  view.OnRButtonUp(0, Px(50, 40));
  EXPECT_NEAR(view.m_zoom, z0, 1e-12);

  SetTool(TOOL_ZOOM_OUT);
  Click(50, 40);
  EXPECT_NEAR(view.m_zoom, z0 / 3.3, 1e-12);
  view.ZoomAll();
  Paint();

  // The hand drags the panel with the mouse: the centre moves against the drag.
  // The pixels are fixed before the drag: the view moves under the mouse while it runs.
  SetTool(TOOL_HAND);
  const CPoint c0 = view.m_center;
  const CPoint from = Px(50, 40), to = Px(40, 40);
  view.OnMouseMove(0, from);
  Paint();
  view.OnLButtonDown(MK_LBUTTON, from);
  view.OnMouseMove(MK_LBUTTON, CPoint((from.x + to.x) / 2, from.y));
  Paint();
  view.OnMouseMove(MK_LBUTTON, to);
  Paint();
  view.OnLButtonUp(0, to);
  EXPECT_NEAR(view.m_center.x - c0.x, 1000, 40);
  EXPECT_EQ(view.m_center.y, c0.y);
  EXPECT_EQ(adapter.snapshots, 0);
}

TEST_F(MouseView, QuickZoomClicksZoomInAndRightClicksOut) {
  // The keys set the temporary tool and hold Ctrl and Shift, which keeps the hover from
  // replacing it.
  const double z0 = view.m_zoom;
  view.m_toolState.SetTemporary(TOOL_QUICK_ZOOM);
  view.m_shiftDown = view.m_ctrlDown = TRUE;
  Click(50, 40, MK_SHIFT | MK_CONTROL);
  EXPECT_NEAR(view.m_zoom, z0 * 3.3, 1e-12);
  view.OnRButtonDown(MK_RBUTTON | MK_SHIFT | MK_CONTROL, Px(50, 40));
  view.OnRButtonUp(MK_SHIFT | MK_CONTROL, Px(50, 40));
  EXPECT_NEAR(view.m_zoom, z0, 1e-12);
}

TEST_F(MouseView, DoubleClickOpensThePropertiesOfTheShapeClicked) {
  CShape* a = AddRect(10, 10, 20, 20);
  SetTool(TOOL_SELECT);
  Click(15, 15);
  ASSERT_EQ(a->GetSelectionState(), 1);
  view.OnLButtonDblClk(MK_LBUTTON, Px(15, 15));
  ASSERT_EQ(adapter.properties.size(), 1u);
  EXPECT_FALSE(adapter.properties[0]);
}

// A shape the hover found is freed by the design; the next drag must neither touch it nor take
// a snapshot.
TEST_F(MouseView, HoveredShapeFreedByTheDesignIsNeverUsed) {
  struct Case {
    const char* what;
    void (*free)(CVelnorDoc&);
  } cases[] = {
      {"undo", [](CVelnorDoc& d) { d.UndoStep(); }},
      {"delete", [](CVelnorDoc& d) { EditDelete(d); }},
      {"new design", [](CVelnorDoc& d) { d.OnNewDocument(); }},
      {"reopened design", [](CVelnorDoc& d) { d.OpenFromBytes(d.SaveToBytes(), "again.vnx"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    doc.OnNewDocument();
    doc.m_panelSize = CSize{10000, 8000};
    SetTool(TOOL_RECTANGLE);
    Drag(10, 10, 20, 20);
    ASSERT_EQ(Count(), 1);
    SetTool(TOOL_SELECT);
    Hover(15, 15);
    ASSERT_EQ(view.m_toolState.GetTool(), TOOL_MOVE);
    ASSERT_NE(view.ResolveHitShape(), nullptr);

    c.free(doc);
    adapter.snapshots = 0;
    EXPECT_EQ(view.ResolveHitShape(), nullptr);
    // The drag starts without a hover in between, as a press right after the change does.
    view.OnLButtonDown(MK_LBUTTON, Px(15, 15));
    view.OnMouseMove(MK_LBUTTON, Px(25, 15));
    Paint();
    view.OnMouseMove(MK_LBUTTON, Px(30, 15));
    view.OnLButtonUp(0, Px(30, 15));
    Paint();
    EXPECT_EQ(adapter.snapshots, 0);
    EXPECT_EQ(view.m_hitId, 0);
  }
}

// The context menu acts on the shape that was right-clicked: an unselected shape is selected
// before the menu opens; a right click on a selected shape keeps the whole selection.
TEST_F(MouseView, RightClickSelectsTheShapeTheContextMenuActsOn) {
  struct Case {
    const char* what;
    double x, y;
    int aState, bState, cState;
  };
  const Case cases[] = {
      {"an unselected shape", 65, 45, 0, 1, 0},
      {"a selected shape", 15, 15, 1, 0, 1},
  };
  CShape* a = AddRect(10, 10, 20, 20);
  CShape* b = AddRect(60, 40, 70, 50);
  CShape* cc = AddRect(30, 10, 40, 20);
  Paint();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetTool(TOOL_SELECT);
    Hover(90, 70);
    Click(90, 70);
    Click(15, 15);
    Click(35, 15, MK_SHIFT);
    ASSERT_NE(a->GetSelectionState(), 0);
    ASSERT_NE(cc->GetSelectionState(), 0);
    host.popups.clear();
    // As the toolkit sends it: the hover, the press, the menu asked for at the press, the release.
    Hover(c.x, c.y);
    view.OnRButtonDown(MK_RBUTTON, Px(c.x, c.y));
    view.OnContextMenu(host.ClientToScreen(Px(c.x, c.y)));
    Paint();
    view.OnRButtonUp(0, Px(c.x, c.y));
    Paint();
    view.ShowDeferredContextMenu(Px(c.x, c.y));
    ASSERT_EQ(host.popups.size(), 1u);
    EXPECT_EQ(a->GetSelectionState() != 0, c.aState != 0);
    EXPECT_EQ(b->GetSelectionState() != 0, c.bState != 0);
    EXPECT_EQ(cc->GetSelectionState() != 0, c.cState != 0);
  }
}

}  // namespace
