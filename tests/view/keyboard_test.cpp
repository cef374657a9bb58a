// The view's keys: Esc walks, the quick zoom, Shift and Ctrl during drags with the posted moves,
// repeats, Del and the function keys on the real document.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "resources/command_ids.h"
#include "view/view_fixtures.h"

namespace {

// A key pressed and released; the posted moves are delivered after each handler.
void Tap(CVelnorView& v, RecordingViewHost& host, UINT vk) {
  // The handlers run straight from the test, so moves they post wait in the host until
  // DrainPostedMoves hands them to the view. Draining before the key goes up lets the view handle
  // the press's move while the key still counts as down.
  v.OnKeyDown(vk);
  DrainPostedMoves(v, host);
  v.OnKeyUp(vk);
  DrainPostedMoves(v, host);
}

// Table-driven: a row runs its commands on a fresh view, presses Esc and compares the tool, the
// cursor and whether a redraw was asked for. Esc in a zoom tool goes back to the tool in use
// before it, while Esc in an ordinary tool goes to the selection tool.
TEST(ViewEscape, WalksBackFromTheZoomToolsOrToTheSelectionTool) {
  struct Case {
    const char* what;
    std::vector<int> commands;  // run in order before Esc
    int tool;                   // GetTool after Esc
    int shownCursor;            // last cursor the window shows
    // True when Esc must raise the host's invalidation count, false when the count must not grow.
    bool redraw;
  };
  // Returning from a zoom tool shows the remembered tool's own cursor without a redraw; falling
  // back to the selection tool shows the plain arrow and redraws. The second row is the exception
  // among the zoom rows: the zoom window is not remembered as a previous tool, so zooming in from
  // it leaves nothing but the selection tool to go back to.
  const Case cases[] = {
      {"zoom window from the rectangle tool: the rectangle tool and its cursor",
       {ID_INSERT_RECTANGLE, ID_VIEW_ZOOM_WINDOW},
       TOOL_RECTANGLE,
       IDC_CURSOR_RECTANGLE,
       false},
      {"zoom in from the zoom window: the selection tool",
       {ID_VIEW_ZOOM_WINDOW, ID_VIEW_ZOOM_IN},
       TOOL_SELECT,
       CURSOR_ARROW,
       true},
      {"zoom out from the selection tool: back to it, with its cursor",
       {ID_VIEW_ZOOM_OUT},
       TOOL_SELECT,
       IDC_CURSOR_SELECT,
       false},
      {"rectangle tool: the selection tool", {ID_INSERT_RECTANGLE}, TOOL_SELECT, CURSOR_ARROW, true},
      {"hand tool: the selection tool", {ID_VIEW_HAND}, TOOL_SELECT, CURSOR_ARROW, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SpyView f;
    CVelnorView& v = f.view;
    for (int id : c.commands) ASSERT_TRUE(v.OnCommand(id));
    // Counted after the commands, so that a redraw they cause is not credited to Esc.
    const int redrawsBefore = f.host.invalidations;
    v.OnKeyDown(VK_ESCAPE);
    v.OnKeyUp(VK_ESCAPE);
    EXPECT_EQ(v.m_toolState.GetTool(), c.tool);
    EXPECT_FALSE(v.m_toolState.HasTemporary());
    // back() on an empty vector is undefined, so the test stops here if no cursor was ever shown.
    ASSERT_FALSE(f.host.cursors.empty());
    EXPECT_EQ(f.host.cursors.back(), c.shownCursor);
    EXPECT_EQ(f.host.invalidations > redrawsBefore, c.redraw);
  }
}

// The view's state is set by hand instead of through mouse input, so one Esc meets a permanent
// tool, a temporary tool, an arc in progress and a hovered shape together and has to reset them
// all.
TEST(ViewEscape, EndsTheArcUnderConstructionAndClearsTheHoverAndTemporaryTool) {
  SpyView f;
  CVelnorView& v = f.view;
  CmyRect* shape = AddRect(f.doc.root, 0, 0, 1000, 1000, false);
  ASSERT_TRUE(v.OnCommand(ID_INSERT_RECTANGLE));
  v.m_toolState.SetTemporary(TOOL_MOVE);
  v.m_arcStep = 1;
  // A plain rectangle serves as the arc's shape, since the checks concern the pointer being
  // dropped and the shape surviving in the document.
  v.m_arcShape = shape;
  v.m_hitShape = shape;
  v.OnKeyDown(VK_ESCAPE);
  EXPECT_EQ(v.m_arcStep, 0);
  EXPECT_EQ(v.m_arcShape, nullptr);
  EXPECT_EQ(v.m_hitShape, nullptr);
  EXPECT_EQ(v.m_toolState.GetTool(), TOOL_SELECT);
  EXPECT_FALSE(v.m_toolState.HasTemporary());
  // The shape itself stays in the design as it is.
  EXPECT_EQ(f.doc.root.GetChildCount(), 1);
  // Giving up a construction is not an edit, so no undo snapshot may be taken.
  EXPECT_EQ(f.doc.snapshots, 0);
}

// Esc arrives while the button is still held. The test then plays the rest of the gesture, a move
// and the button release, to show that the cancelled drag does not come back to life.
TEST(ViewEscape, EndsARunningGripDragWithoutLeavingTheEditingMark) {
  SpyView f;
  CVelnorView& v = f.view;
  CmyRect* shape = AddRect(f.doc.root, 0, 0, 4000, 2000, true);
  shape->m_pickName = 7;
  // The same number as the shape's m_pickName, which ties the hit to this rectangle. The hit and
  // the temporary tool must be in place before the button goes down, because the press starts the
  // drag from them.
  v.m_hitId = 7;
  v.m_hitPart = 5;  // a corner grip
  v.m_toolState.SetTemporary(TOOL_GRIP_DRAG);
  v.OnLButtonDown(MK_LBUTTON, CPoint(200, 400));
  v.OnMouseMove(MK_LBUTTON, CPoint(260, 380));
  shape->SetEditing(TRUE);  // as the drag's first move does

  v.OnKeyDown(VK_ESCAPE);
  EXPECT_FALSE(shape->IsEditing());
  EXPECT_FALSE(v.m_screenTracker.IsLeftDragging());
  EXPECT_FALSE(v.m_panelTracker.IsLeftDragging());
  EXPECT_EQ(v.m_toolState.GetTool(), TOOL_SELECT);
  // The button is released later: the trackers report no drag, so no tool acts on it.
  v.OnMouseMove(MK_LBUTTON, CPoint(300, 300));
  EXPECT_FALSE(v.m_screenTracker.IsLeftDragging());
  // Taken after Esc but before the release, so the comparison below shows that the late button-up
  // neither selects nor deselects the shape.
  const int selection = shape->GetSelectionState();
  v.OnLButtonUp(0, CPoint(300, 300));
  EXPECT_EQ(shape->GetSelectionState(), selection);
  EXPECT_EQ(f.doc.root.GetChildCount(), 1);
  EXPECT_EQ(f.doc.snapshots, 0);
}

TEST(ViewEscape, EndsAZoomWindowRubberBandAndKeepsThePreviousTool) {
  SpyView f;
  CVelnorView& v = f.view;
  ASSERT_TRUE(v.OnCommand(ID_INSERT_RECTANGLE));
  ASSERT_TRUE(v.OnCommand(ID_VIEW_ZOOM_WINDOW));
  v.OnLButtonDown(MK_LBUTTON, CPoint(100, 100));
  v.OnMouseMove(MK_LBUTTON, CPoint(400, 300));
  // Set by hand to a rectangle that is not null, so the IsRectNull check after Esc proves that the
  // band was cleared and not merely never set.
  v.m_feedbackRect = CRect(100, 900, 400, 600);
  const int redraws = f.host.invalidations;
  v.OnKeyDown(VK_ESCAPE);
  EXPECT_EQ(v.m_toolState.GetTool(), TOOL_RECTANGLE);
  EXPECT_TRUE(v.m_feedbackRect.IsRectNull());
  EXPECT_FALSE(v.m_screenTracker.IsLeftDragging());
  // The band on the screen goes away.
  EXPECT_GT(f.host.invalidations, redraws);
}

// The four rows cover both press orders combined with both releases. The first modifier alone must
// not start the quick zoom, the second starts it, and letting go of either one ends it.
TEST(ViewQuickZoom, ShiftAndCtrlInEitherOrderAndReleasingEitherKey) {
  struct Case {
    UINT first, second, released;
  };
  const Case cases[] = {{VK_SHIFT, VK_CONTROL, VK_SHIFT},
                        {VK_SHIFT, VK_CONTROL, VK_CONTROL},
                        {VK_CONTROL, VK_SHIFT, VK_SHIFT},
                        {VK_CONTROL, VK_SHIFT, VK_CONTROL}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " then " << c.second << ", up " << c.released);
    SpyView f;
    CVelnorView& v = f.view;
    ASSERT_TRUE(v.OnCommand(ID_INSERT_RECTANGLE));
    v.OnKeyDown(c.first);
    DrainPostedMoves(v, f.host);
    EXPECT_FALSE(v.m_toolState.HasTemporary());
    v.OnKeyDown(c.second);
    DrainPostedMoves(v, f.host);
    // The quick zoom lies over the chosen tool as a temporary one: GetTool reports the temporary
    // tool while GetCurrentTool still names the rectangle tool, which is how the release can bring
    // it back.
    EXPECT_EQ(v.m_toolState.GetTool(), TOOL_QUICK_ZOOM);
    EXPECT_EQ(v.m_toolState.GetCurrentTool(), TOOL_RECTANGLE);
    EXPECT_EQ(v.m_hCursor, IDC_CURSOR_QUICK_ZOOM);
    EXPECT_EQ(f.host.cursors.back(), IDC_CURSOR_QUICK_ZOOM);
    // The cursor request of the next move keeps it.
    v.OnSetCursor(HTCLIENT);
    EXPECT_EQ(f.host.cursors.back(), IDC_CURSOR_QUICK_ZOOM);

    v.OnKeyUp(c.released);
    DrainPostedMoves(v, f.host);
    EXPECT_FALSE(v.m_toolState.HasTemporary());
    EXPECT_EQ(v.m_toolState.GetTool(), TOOL_RECTANGLE);
    EXPECT_EQ(f.host.cursors.back(), CURSOR_ARROW);
    // Until the next move asks for the tool's own cursor.
    v.OnSetCursor(HTCLIENT);
    EXPECT_EQ(f.host.cursors.back(), IDC_CURSOR_RECTANGLE);
  }
}

TEST(ViewQuickZoom, NotDuringALeftDragAndItsCursorOnlyOverTheClientArea) {
  {
    SpyView f;
    CVelnorView& v = f.view;
    v.OnLButtonDown(MK_LBUTTON, CPoint(100, 100));
    v.OnKeyDown(VK_SHIFT);
    v.OnKeyDown(VK_CONTROL);
    EXPECT_FALSE(v.m_toolState.HasTemporary());
  }
  {
    SpyView f;
    CVelnorView& v = f.view;
    f.host.cursorPos = CPoint(1008, 100);  // on the vertical scroll bar
    v.OnKeyDown(VK_CONTROL);
    // Counted once Ctrl is down, so the last check isolates what Shift does: the quick zoom starts
    // and m_hCursor is stored, but no cursor is sent to the window because the pointer is outside
    // the client area.
    const size_t shown = f.host.cursors.size();
    v.OnKeyDown(VK_SHIFT);
    EXPECT_EQ(v.m_toolState.GetTool(), TOOL_QUICK_ZOOM);
    EXPECT_EQ(v.m_hCursor, IDC_CURSOR_QUICK_ZOOM);
    EXPECT_EQ(f.host.cursors.size(), shown);
  }
}

TEST(ViewModifierKeys, ShiftDuringARectangleDragMakesTheFeedbackSquareWithoutAMove) {
  SpyView f;
  CVelnorView& v = f.view;
  ASSERT_TRUE(v.OnCommand(ID_INSERT_RECTANGLE));
  v.OnLButtonDown(MK_LBUTTON, CPoint(100, 100));
  v.OnMouseMove(MK_LBUTTON, CPoint(300, 200));
  CRect r;
  v.m_panelTracker.GetDragRect(&r, CDragTracker::CONSTRAIN_SQUARE_LONGER);
  // The square constraint is passed in here as well, yet the sides differ: without Shift the
  // tracker does not apply it. This makes the equality after the key press meaningful.
  ASSERT_NE(std::abs(r.Width()), std::abs(r.Height()));

  v.OnKeyDown(VK_SHIFT);
  // The key handler does not touch the rectangle itself. It posts a move at the last mouse
  // position with the new modifier flags, and the tracker learns of Shift when that move is
  // delivered.
  ASSERT_EQ(f.host.posted.size(), 1u);
  EXPECT_EQ(f.host.posted[0].flags, MK_LBUTTON | MK_SHIFT);
  EXPECT_EQ(f.host.posted[0].point, CPoint(300, 200));
  DrainPostedMoves(v, f.host);
  v.m_panelTracker.GetDragRect(&r, CDragTracker::CONSTRAIN_SQUARE_LONGER);
  EXPECT_EQ(std::abs(r.Width()), std::abs(r.Height()));
  // The longer side: 200 pixels at 0.05 pixels per unit, to the design's snap of 1.27 mm.
  EXPECT_EQ(std::abs(r.Width()), 3937);

  v.OnKeyUp(VK_SHIFT);
  ASSERT_EQ(f.host.posted.size(), 1u);
  EXPECT_EQ(f.host.posted[0].flags, MK_LBUTTON);
  DrainPostedMoves(v, f.host);
  v.m_panelTracker.GetDragRect(&r, CDragTracker::CONSTRAIN_SQUARE_LONGER);
  EXPECT_NE(std::abs(r.Width()), std::abs(r.Height()));
}

TEST(ViewModifierKeys, CtrlPostsItsFlagDuringALeftDragOnly) {
  SpyView f;
  CVelnorView& v = f.view;
  v.OnMouseMove(0, CPoint(50, 60));
  Tap(v, f.host, VK_CONTROL);
  Tap(v, f.host, VK_SHIFT);
  EXPECT_TRUE(f.host.posted.empty());

  v.OnLButtonDown(MK_LBUTTON, CPoint(50, 60));
  v.OnMouseMove(MK_LBUTTON, CPoint(70, 80));
  v.OnKeyDown(VK_CONTROL);
  ASSERT_EQ(f.host.posted.size(), 1u);
  EXPECT_EQ(f.host.posted[0].flags, MK_LBUTTON | MK_CONTROL);
  DrainPostedMoves(v, f.host);
  // The tracker takes its Ctrl state from the flags of the delivered move, whereas m_ctrlDown is
  // the view's own record of the key. Both have to be clear once the key is up.
  EXPECT_TRUE(v.m_panelTracker.IsCtrlDown());
  v.OnKeyUp(VK_CONTROL);
  ASSERT_EQ(f.host.posted.size(), 1u);
  EXPECT_EQ(f.host.posted[0].flags, MK_LBUTTON);
  DrainPostedMoves(v, f.host);
  EXPECT_FALSE(v.m_panelTracker.IsCtrlDown());
  EXPECT_FALSE(v.m_ctrlDown);
}

// DrainPostedMoves returns how many moves it delivered, so 1 marks a key event the view took as a
// change and 0 marks repeats it ignored.
TEST(ViewModifierKeys, RepeatsOfAHeldKeyAreToldApartByTheView) {
  SpyView f;
  CVelnorView& v = f.view;
  v.OnLButtonDown(MK_LBUTTON, CPoint(50, 60));
  v.OnMouseMove(MK_LBUTTON, CPoint(70, 80));
  v.OnKeyDown(VK_SHIFT);
  EXPECT_EQ(DrainPostedMoves(v, f.host), 1);
  // The key stays down: the toolkit sends more downs, which are repeats.
  v.OnKeyDown(VK_SHIFT);
  v.OnKeyDown(VK_SHIFT);
  EXPECT_EQ(DrainPostedMoves(v, f.host), 0);
  EXPECT_TRUE(v.m_shiftDown);
  v.OnKeyUp(VK_SHIFT);
  EXPECT_EQ(DrainPostedMoves(v, f.host), 1);
  v.OnKeyDown(VK_SHIFT);
  EXPECT_EQ(DrainPostedMoves(v, f.host), 1);
  // Its up went to a dialog: after the focus loss the next down is a new press.
  v.OnKillFocus();
  // Without the focus loss this down would count as a repeat, since the view saw no up after the
  // previous press, and no move would be posted.
  v.OnKeyDown(VK_SHIFT);
  EXPECT_EQ(DrainPostedMoves(v, f.host), 1);
}

TEST(ViewModifierKeys, CtrlChangesTheCursorOfMoveAndRotateDrags) {
  struct Case {
    int tool;
    int withCtrl, afterCtrl;
  };
  const Case cases[] = {{TOOL_MOVE, IDC_CURSOR_COPY, CURSOR_ARROW},
                        {TOOL_ROTATE, IDC_CURSOR_ROTATE_COPY, IDC_CURSOR_ROTATE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    SpyView f;
    CVelnorView& v = f.view;
    v.m_toolState.SetTemporary(c.tool);
    v.m_hitId = 3;
    v.OnLButtonDown(MK_LBUTTON, CPoint(50, 60));
    v.OnKeyDown(VK_CONTROL);
    // No posted move is delivered in this test, so the cursor change has to come from the key
    // handler itself.
    EXPECT_EQ(f.host.cursors.back(), c.withCtrl);
    v.OnKeyUp(VK_CONTROL);
    EXPECT_EQ(f.host.cursors.back(), c.afterCtrl);
  }
}

TEST(ViewDeleteKey, DeletesTheSelectionAsOneUndoStepAndNothingWithoutOne) {
  for (bool selected : {true, false}) {
    SCOPED_TRACE(selected ? "with a selection" : "without a selection");
    DesignView f;
    CVelnorView& v = f.view;
    CmyRect* a = AddRect(f.Root(), 0, 0, 1000, 1000, selected);
    AddRect(f.Root(), 2000, 0, 3000, 1000, false);
    // The hover points at the rectangle that may be deleted. It must be cleared when the shape
    // goes, or it would dangle, and must stay when nothing is deleted.
    v.m_hitShape = a;
    v.m_hitId = 5;
    const int redraws = f.host.invalidations;
    Tap(v, f.host, VK_DELETE);
    if (selected) {
      EXPECT_EQ(f.Root().GetChildCount(), 1);
      EXPECT_EQ(f.doc.m_undo.GetSize(), 1);
      EXPECT_TRUE(f.doc.IsModified());
      EXPECT_EQ(v.m_hitShape, nullptr);
      EXPECT_GT(f.host.invalidations, redraws);
      // Undo brings it back.
      ASSERT_TRUE(v.OnCommand(ID_EDIT_UNDO));
      EXPECT_EQ(f.Root().GetChildCount(), 2);
    } else {
      EXPECT_EQ(f.Root().GetChildCount(), 2);
      EXPECT_EQ(f.doc.m_undo.GetSize(), 0);
      EXPECT_FALSE(f.doc.IsModified());
      EXPECT_EQ(v.m_hitShape, a);
      EXPECT_EQ(f.host.invalidations, redraws);
    }
  }
}

TEST(ViewFlipKeys, F2AndF3FlipAndWithCtrlAddSelectedMirroredCopies) {
  struct Case {
    UINT key;
    bool ctrl;
    int children;
  };
  const Case cases[] = {{VK_F2, false, 1}, {VK_F2, true, 2}, {VK_F3, false, 1}, {VK_F3, true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key << (c.ctrl ? " with Ctrl" : ""));
    DesignView f;
    CVelnorView& v = f.view;
    CmyRect* a = AddRect(f.Root(), 0, 0, 1000, 500, true);
    const int mirrorBefore = a->m_mirror;
    // Ctrl is held around the whole tap, so the function key's handler finds it down and flips a
    // copy instead of the shape itself.
    if (c.ctrl) v.OnKeyDown(VK_CONTROL);
    Tap(v, f.host, c.key);
    if (c.ctrl) v.OnKeyUp(VK_CONTROL);
    EXPECT_EQ(f.Root().GetChildCount(), c.children);
    EXPECT_EQ(f.doc.m_undo.GetSize(), 1);
    if (c.ctrl) {
      // The copy replaces its source as the selection; the source is left as it was.
      CShape* copy = a->NextSibling();
      ASSERT_NE(copy, nullptr);
      EXPECT_NE(copy->GetSelectionState(), 0);
      EXPECT_EQ(a->GetSelectionState(), 0);
      EXPECT_EQ(a->m_mirror, mirrorBefore);
      EXPECT_NE(copy->m_mirror, mirrorBefore);
      // One undo step removes the copies.
      ASSERT_TRUE(v.OnCommand(ID_EDIT_UNDO));
      EXPECT_EQ(f.Root().GetChildCount(), 1);
    } else {
      EXPECT_NE(a->m_mirror, mirrorBefore);
    }
  }
}

TEST(ViewFunctionKeys, F4ExitsAndF5AndF9GroupOrUngroupOnlyWhatTheyCan) {
  {
    DesignView f;
    Tap(f.view, f.host, VK_F4);
    // F4 posts the exit command to the host instead of running it inside the key handler.
    EXPECT_EQ(f.host.postedCommands, (std::vector<int>{ID_APP_EXIT}));
  }
  {
    DesignView f;
    AddRect(f.Root(), 0, 0, 1000, 500, true);
    Tap(f.view, f.host, VK_F5);
    // The selected rectangle is not a group, so F5 has nothing to dissolve and must not leave an
    // undo step behind.
    EXPECT_EQ(f.doc.m_undo.GetSize(), 0);
    // Grouping with nothing selected is no edit: no empty group and no undo step.
    f.Root().Deselect();
    Tap(f.view, f.host, VK_F9);
    EXPECT_EQ(f.doc.m_undo.GetSize(), 0);
    EXPECT_FALSE(f.doc.IsModified());
    EXPECT_EQ(f.Root().GetChildCount(), 1);
  }
  {
    DesignView f;
    AddRect(f.Root(), 0, 0, 1000, 500, true);
    AddRect(f.Root(), 2000, 0, 3000, 500, true);
    Tap(f.view, f.host, VK_F9);
    ASSERT_EQ(f.Root().GetChildCount(), 1);
    EXPECT_EQ(f.Root().CountSelectedGroups(), 1);
    CShape* group = f.Root().GetHead();
    // Points the hover at the group that F5 is about to dissolve, to set up the check for a stale
    // pointer at the end.
    f.view.m_hitShape = group;
    Tap(f.view, f.host, VK_F5);
    EXPECT_EQ(f.Root().GetChildCount(), 2);
    // One step for the grouping and one for the ungrouping.
    EXPECT_EQ(f.doc.m_undo.GetSize(), 2);
    // The dissolved group is gone; the view no longer points at it.
    EXPECT_EQ(f.view.m_hitShape, nullptr);
  }
}

}  // namespace
