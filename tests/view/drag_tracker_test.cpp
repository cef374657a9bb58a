// Snapping, the Shift constraints during and at the end of a drag, and click versus drag.
#include "app/view/drag_tracker.h"

#include <gtest/gtest.h>

#include "view/view_fixtures.h"

namespace {

CDragTracker Snapping(int step, int origin) {
  CDragTracker t;
  t.SetSnap(TRUE);
  t.SetSnapStep(step, step);
  t.SetOrigin(origin, origin);
  return t;
}

TEST(DragTrackerSnap, RoundsToTheNearestStepWithTiesAwayFromTheOrigin) {
  struct Case {
    int step, origin, v, snapped;
  } cases[] = {
      {100, 0, 49, 0},
      {100, 0, 50, 100},
      {100, 0, -49, 0},
      {100, 0, -50, -100},
      {100, 0, 150, 200},
      {100, 0, -150, -200},
      {100, 0, 0, 0},
      {100, 30, 80, 130},
      {100, 30, 79, 30},
      {100, 30, 30, 30},
      {100, 30, -20, -70},
      {127, 0, 63, 0},
      {127, 0, 64, 127},
      {127, 0, -64, -127},
      {1, 0, 12345, 12345},
      // A negative step (a negative pitch in a file) snaps like its magnitude.
      {-100, 0, 150, 200},
      {-100, 0, -49, 0},
  };
  for (const Case& c : cases) {
    const CDragTracker t = Snapping(c.step, c.origin);
    EXPECT_EQ(t.Snap(CPoint(c.v, c.v)), CPoint(c.snapped, c.snapped))
        << "step " << c.step << " origin " << c.origin << " v " << c.v;
  }
}

TEST(DragTrackerSnap, SnapOffReturnsThePointAndStartIsTheSameEitherWay) {
  CDragTracker t;
  EXPECT_EQ(t.Snap(CPoint(49, -151)), CPoint(49, -151));
  t.OnLButtonDown(MK_LBUTTON, CPoint(49, -151));
  EXPECT_EQ(t.GetStart(TRUE), t.GetStart(FALSE));
  EXPECT_EQ(t.SetSnap(TRUE), FALSE);
  EXPECT_EQ(t.GetStart(TRUE), CPoint(0, -200));
  EXPECT_EQ(t.GetStart(FALSE), CPoint(49, -151));
}

TEST(DragTrackerSnap, AZeroStepLeavesItsAxisUnsnapped) {
  CDragTracker t;
  t.SetSnap(TRUE);
  t.SetSnapStep(0, 100);
  EXPECT_EQ(t.Snap(CPoint(149, 149)), CPoint(149, 100));
  t.SetSnapStep(0, 0);
  EXPECT_EQ(t.Snap(CPoint(149, -7)), CPoint(149, -7));
  // A whole drag with such a step: no division anywhere.
  t.OnLButtonDown(MK_LBUTTON, CPoint(3, 4));
  t.OnMouseMove(MK_LBUTTON | MK_SHIFT, CPoint(103, 114));
  EXPECT_EQ(t.GetConstrainedDelta(1), CPoint(100, 100));
  t.OnLButtonUp(0, CPoint(103, 114));
  CRect r;
  EXPECT_EQ(t.GetDragRect(&r, 1), 2);
}

TEST(DragTrackerSnap, ExtremeOriginsAndPointsSaturateInsteadOfOverflowing) {
  CDragTracker t = Snapping(100, INT32_MAX);
  EXPECT_EQ(t.Snap(CPoint(INT32_MIN, 0)).x, INT32_MIN);
  t.SetOrigin(INT32_MIN, INT32_MIN);
  t.SetSnapStep(INT32_MIN, 3);
  EXPECT_EQ(t.Snap(CPoint(INT32_MAX, INT32_MAX)), CPoint(INT32_MAX, INT32_MAX));
  t.OnLButtonDown(MK_LBUTTON, CPoint(INT32_MIN, INT32_MIN));
  t.OnMouseMove(MK_LBUTTON | MK_SHIFT, CPoint(INT32_MAX, INT32_MAX));
  const CPoint d = t.GetConstrainedDelta(2);
  EXPECT_EQ(d, CPoint(INT32_MAX, INT32_MAX));
}

// A drag from down to cur (not yet released), with or without Shift on the moves.
CDragTracker Dragging(CPoint down, CPoint cur, bool shift) {
  CDragTracker t;
  t.OnLButtonDown(MK_LBUTTON, down);
  t.OnMouseMove(MK_LBUTTON | (shift ? UINT{MK_SHIFT} : UINT{0}), cur);
  return t;
}

// The same drag released at up.
CDragTracker Released(CPoint down, CPoint up, bool shift) {
  CDragTracker t = Dragging(down, up, shift);
  t.OnLButtonUp(shift ? UINT{MK_SHIFT} : UINT{0}, up);
  return t;
}

struct ConstraintCase {
  int mode;
  CPoint delta;
  CPoint during;  // GetConstrainedDelta while dragging
  CPoint atEnd;   // GetEnd - start after the release
};

const ConstraintCase kShiftCases[] = {
    // Square or axis: 45 degrees inside 0.8..1.2 while dragging, 0.71..1.4 at the release.
    {1, {100, 110}, {100, 100}, {100, 100}},
    {1, {100, -110}, {100, -100}, {100, -100}},
    {1, {-110, 100}, {-100, 100}, {-100, 100}},
    {1, {100, 300}, {0, 300}, {0, 300}},
    {1, {300, -100}, {300, 0}, {300, 0}},
    {1, {0, 0}, {0, 0}, {0, 0}},
    {1, {250, 0}, {250, 0}, {250, 0}},
    {1, {0, -250}, {0, -250}, {0, -250}},
    // Ratio 0.77: an axis lock while dragging, but 45 degrees for the created shape.
    {1, {100, 130}, {0, 130}, {100, 100}},
    {1, {130, 100}, {130, 0}, {100, 100}},
    // The band edges are outside both bands.
    {1, {80, 100}, {0, 100}, {80, 80}},
    {1, {120, 100}, {120, 0}, {100, 100}},
    {1, {71, 100}, {0, 100}, {0, 100}},
    {1, {140, 100}, {140, 0}, {140, 0}},
    // Square with the longer side; the sign of 0 counts as +1.
    {2, {100, 300}, {300, 300}, {300, 300}},
    {2, {-300, 100}, {-300, 300}, {-300, 300}},
    {2, {300, 0}, {300, 300}, {300, 300}},
    {2, {0, -300}, {300, -300}, {300, -300}},
    {2, {-200, -200}, {-200, -200}, {-200, -200}},
};

TEST(DragTrackerConstraints, ShiftHeldDuringTheDragAndAtTheRelease) {
  const CPoint start(1000, 2000);
  for (const ConstraintCase& c : kShiftCases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " delta " << c.delta.x << "," << c.delta.y);
    const CDragTracker d = Dragging(start, start + c.delta, true);
    EXPECT_EQ(d.GetConstrainedDelta(c.mode), c.during);
    EXPECT_EQ(d.GetCurrent(c.mode, FALSE), start + c.during);
    const CDragTracker r = Released(start, start + c.delta, true);
    EXPECT_EQ(r.GetEnd(c.mode, FALSE) - start, c.atEnd);
  }
}

TEST(DragTrackerConstraints, WithoutShiftOrWithoutModeNothingIsConstrained) {
  const CPoint start(10, 20), end(110, 130);
  for (int mode : {0, 1, 2}) {
    const CDragTracker d = Dragging(start, end, false);
    EXPECT_EQ(d.GetConstrainedDelta(mode), CPoint(100, 110));
    EXPECT_EQ(d.GetCurrent(mode, FALSE), end);
    EXPECT_EQ(Released(start, end, false).GetEnd(mode, FALSE), end);
  }
  const CDragTracker shifted = Released(start, end, true);
  EXPECT_EQ(shifted.GetEnd(0, FALSE), end);
  // After the release no drag runs, so there is no delta.
  EXPECT_EQ(shifted.GetConstrainedDelta(1), CPoint(0, 0));
}

TEST(DragTrackerConstraints, ShiftIsTakenFromTheLastMoveNotFromTheRelease) {
  CDragTracker t;
  t.OnLButtonDown(MK_LBUTTON, CPoint(0, 0));
  t.OnMouseMove(MK_LBUTTON, CPoint(100, 300));
  t.OnLButtonUp(MK_SHIFT, CPoint(100, 300));
  EXPECT_EQ(t.GetEnd(1, FALSE), CPoint(100, 300));

  t.OnLButtonDown(MK_LBUTTON, CPoint(0, 0));
  t.OnMouseMove(MK_LBUTTON | MK_SHIFT, CPoint(100, 300));
  t.OnLButtonUp(0, CPoint(100, 300));
  EXPECT_EQ(t.GetEnd(1, FALSE), CPoint(0, 300));
}

TEST(DragTrackerConstraints, SnappedPointsFeedTheConstraints) {
  // Step 100: the press at (40, 40) snaps to (0, 0), the move at (160, 240) to (200, 200).
  CDragTracker t = Snapping(100, 0);
  t.OnLButtonDown(MK_LBUTTON, CPoint(40, 40));
  t.OnMouseMove(MK_LBUTTON | MK_SHIFT, CPoint(160, 240));
  EXPECT_EQ(t.GetConstrainedDelta(1), CPoint(200, 200));
  EXPECT_EQ(t.GetCurrent(1, TRUE), CPoint(200, 200));
  CRect r;
  EXPECT_EQ(t.GetDragRect(&r, 1), 2);
  EXPECT_EQ(r, CRect(0, 0, 200, 200));
  // Released there: an axis lock keeps the unsnapped coordinates, then snaps them.
  t.OnMouseMove(MK_LBUTTON | MK_SHIFT, CPoint(160, 460));
  t.OnLButtonUp(0, CPoint(160, 460));
  EXPECT_EQ(t.GetEnd(1, FALSE), CPoint(40, 460));
  EXPECT_EQ(t.GetEnd(1, TRUE), CPoint(0, 500));
}

TEST(DragTrackerDrag, ClickVersusDrag) {
  struct Case {
    const char* what;
    CPoint down, up;
    int result;
    CRect rect;
  } cases[] = {
      {"press and release in place", {500, 500}, {500, 500}, 0, {500, 500, 500, 500}},
      {"at the origin", {0, 0}, {0, 0}, 0, {0, 0, 0, 0}},
      {"horizontal", {500, 500}, {700, 500}, 1, {500, 500, 700, 500}},
      {"vertical", {500, 500}, {500, 300}, 1, {500, 500, 500, 300}},
      {"diagonal up right", {500, 500}, {700, 800}, 2, {500, 500, 700, 800}},
      {"diagonal down left", {500, 500}, {200, 100}, 2, {500, 500, 200, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CDragTracker t = Released(c.down, c.up, false);
    CRect r(9, 9, 9, 9);
    EXPECT_EQ(t.GetDragRect(&r, 0), c.result);
    EXPECT_EQ(r, c.rect);
    EXPECT_EQ(t.GetDragRect(nullptr, 0), c.result);
    // While the drag still runs the rectangle ends at the mouse.
    const CDragTracker running = Dragging(c.down, c.up, false);
    EXPECT_EQ(running.GetDragRect(&r, 0), c.result);
    EXPECT_EQ(r, c.rect);
  }
  // Negative width and height when the drag went left and down.
  const CDragTracker left = Released(CPoint(500, 500), CPoint(200, 100), false);
  CRect r;
  left.GetDragRect(&r, 0);
  EXPECT_LT(r.Width(), 0);
  EXPECT_LT(r.Height(), 0);
}

TEST(DragTrackerDrag, ShiftShapesTheDragRectangle) {
  CDragTracker t;
  t.OnLButtonDown(MK_LBUTTON, CPoint(0, 0));
  t.OnMouseMove(MK_LBUTTON | MK_SHIFT, CPoint(100, 300));
  CRect r;
  EXPECT_EQ(t.GetDragRect(&r, 2), 2);
  EXPECT_EQ(r, CRect(0, 0, 300, 300));
  EXPECT_EQ(t.GetDragRect(&r, 1), 1);
  EXPECT_EQ(r, CRect(0, 0, 0, 300));
  t.OnLButtonUp(MK_SHIFT, CPoint(100, 300));
  EXPECT_EQ(t.GetDragRect(&r, 2), 2);
  EXPECT_EQ(r, CRect(0, 0, 300, 300));
}

TEST(DragTrackerDrag, RightDragIsNeverSnapped) {
  CDragTracker t = Snapping(100, 0);
  t.OnRButtonDown(MK_RBUTTON, CPoint(10, 10));
  EXPECT_TRUE(t.IsRightDragging());
  t.OnMouseMove(MK_RBUTTON, CPoint(70, 10));
  CRect r;
  EXPECT_EQ(t.GetRightDragRect(&r), 1);
  EXPECT_EQ(r, CRect(10, 10, 70, 10));
  t.OnRButtonUp(0, CPoint(80, 95));
  EXPECT_FALSE(t.IsRightDragging());
  EXPECT_EQ(t.GetRightDragRect(&r), 2);
  EXPECT_EQ(r, CRect(10, 10, 80, 95));
  EXPECT_EQ(t.GetRightStart(TRUE), CPoint(0, 0));
  EXPECT_EQ(t.GetRightStart(FALSE), CPoint(10, 10));
  t.OnRButtonDown(MK_RBUTTON, CPoint(5, 5));
  t.OnRButtonUp(0, CPoint(5, 5));
  EXPECT_EQ(t.GetRightDragRect(nullptr), 0);
}

TEST(DragTrackerMessages, FirstMoveAfterAPressAndDragEnds) {
  CDragTracker t;
  EXPECT_EQ(t.OnMouseMove(0, CPoint(1, 1)), 0);
  EXPECT_EQ(t.OnLButtonDown(MK_LBUTTON | MK_SHIFT, CPoint(2, 2)), static_cast<UINT>(MK_SHIFT));
  EXPECT_TRUE(t.IsLeftDragging());
  // The first move counts also when it carries no button flags; it then ends the drag, as a
  // release outside the window does.
  EXPECT_EQ(t.OnMouseMove(0, CPoint(3, 3)), 1);
  EXPECT_FALSE(t.IsLeftDragging());
  EXPECT_EQ(t.OnMouseMove(MK_LBUTTON, CPoint(4, 4)), 0);
  EXPECT_EQ(t.GetPrevPoint(), CPoint(3, 3));

  EXPECT_EQ(t.OnLButtonDown(MK_LBUTTON, CPoint(5, 5)), 0u);
  EXPECT_EQ(t.OnMouseMove(MK_LBUTTON, CPoint(6, 6)), 1);
  EXPECT_EQ(t.OnMouseMove(MK_LBUTTON, CPoint(7, 7)), 0);
  EXPECT_TRUE(t.IsLeftDragging());
  EXPECT_TRUE(t.OnLButtonUp(0, CPoint(7, 7)));
  EXPECT_FALSE(t.OnLButtonUp(0, CPoint(7, 7)));
  // A release straight after the press clears the first-move mark too.
  t.OnLButtonDown(MK_LBUTTON, CPoint(8, 8));
  t.OnLButtonUp(0, CPoint(8, 8));
  EXPECT_EQ(t.OnMouseMove(0, CPoint(9, 9)), 0);

  // A move without the right button ends a right drag.
  t.OnRButtonDown(MK_RBUTTON, CPoint(1, 1));
  t.OnMouseMove(MK_RBUTTON, CPoint(2, 2));
  EXPECT_TRUE(t.IsRightDragging());
  t.OnMouseMove(MK_LBUTTON, CPoint(3, 3));
  EXPECT_FALSE(t.IsRightDragging());
}

TEST(DragTrackerMessages, KeysAndLastFlagsFollowEveryMessage) {
  CDragTracker t;
  t.OnLButtonDown(MK_LBUTTON | MK_CONTROL, CPoint(0, 0));
  EXPECT_TRUE(t.IsCtrlDown());
  EXPECT_FALSE(t.IsShiftDown());
  t.OnMouseMove(MK_LBUTTON | MK_SHIFT, CPoint(1, 0));
  EXPECT_FALSE(t.IsCtrlDown());
  EXPECT_TRUE(t.IsShiftDown());
  EXPECT_EQ(t.GetLastFlags(), static_cast<UINT>(MK_LBUTTON | MK_SHIFT));
  t.OnRButtonUp(MK_CONTROL | MK_SHIFT, CPoint(1, 0));
  EXPECT_EQ(t.GetLastFlags(), static_cast<UINT>(MK_CONTROL | MK_SHIFT));
  EXPECT_TRUE(t.IsCtrlDown());
  // The move flags are the last move's, whatever came after.
  EXPECT_EQ(t.GetMoveFlags(), static_cast<UINT>(MK_LBUTTON | MK_SHIFT));
}

TEST(DragTrackerDrag, ACancelledDragReportsNoDragAtTheRelease) {
  CDragTracker t;
  t.OnLButtonDown(MK_LBUTTON, CPoint(10, 10));
  EXPECT_EQ(t.OnMouseMove(MK_LBUTTON, CPoint(50, 40)), 1);
  t.OnRButtonDown(MK_LBUTTON | MK_RBUTTON, CPoint(50, 40));
  t.CancelDrags();
  EXPECT_FALSE(t.IsLeftDragging());
  EXPECT_FALSE(t.IsRightDragging());
  // Moves with the button still held do not start it again, and the release is no drag's end.
  EXPECT_EQ(t.OnMouseMove(MK_LBUTTON, CPoint(60, 40)), 0);
  EXPECT_FALSE(t.IsLeftDragging());
  EXPECT_FALSE(t.OnLButtonUp(0, CPoint(60, 40)));
  // The points stay for whoever asks after the drag.
  EXPECT_EQ(t.GetStart(FALSE), CPoint(10, 10));
}

}  // namespace
