// Turns the raw button and move messages into drags: press and release points, the running
// drag, grid snapping and the Shift constraints. A plain value; the view keeps one in panel units
// (snapped) and one in client pixels (never snapped).
#pragma once

#include "app/view/view_types.h"

class CDragTracker {
 public:
  // Constraint modes of GetCurrent, GetConstrainedDelta, GetEnd and GetDragRect.
  enum : int {
    CONSTRAIN_NONE = 0,
    CONSTRAIN_SQUARE_OR_AXIS = 1,  // 45 degrees with the shorter side, or an axis lock
    CONSTRAIN_SQUARE_LONGER = 2,   // a square with the longer side
  };

  // Left press at p; returns flags & MK_SHIFT.
  UINT OnLButtonDown(UINT flags, CPoint p);
  // Left release at p; returns TRUE when a left drag was running.
  BOOL OnLButtonUp(UINT flags, CPoint p);
  void OnRButtonDown(UINT flags, CPoint p);
  void OnRButtonUp(UINT flags, CPoint p);
  // Move to p; returns 1 for the first move after a left press, else 0. A running drag ends at a
  // move whose flags lack its button.
  int OnMouseMove(UINT flags, CPoint p);
  // Takes Shift and Ctrl from the flags; returns flags & MK_SHIFT.
  UINT UpdateKeyFlags(UINT flags);

  // p moved to the nearest snap point (origin + k * step per axis, ties away from the origin);
  // unchanged while snapping is off, and per axis while that axis's step is 0.
  CPoint Snap(CPoint p) const;
  // The last left press point, snapped on request.
  CPoint GetStart(BOOL snap) const;
  // The last right press point, snapped on request.
  CPoint GetRightStart(BOOL snap) const;
  // The last move point, or with Shift held and mode != 0 the press point plus the constrained
  // delta; snapped on request.
  CPoint GetCurrent(int mode, BOOL snap) const;
  // Snapped move point minus snapped press point under the Shift rules of the mode; (0, 0) when
  // no left drag runs.
  CPoint GetConstrainedDelta(int mode) const;
  // The release point under the Shift rules of the mode (Shift as it was at the last move);
  // snapped on request.
  CPoint GetEnd(int mode, BOOL snap) const;
  // The drag's rectangle (snapped press point, current or release point) into out when out is
  // not null, not normalised; returns 0 for no drag, 1 for a drag along an axis, 2 otherwise.
  int GetDragRect(CRect* out, int mode) const;
  // The same for the right button, never snapped.
  int GetRightDragRect(CRect* out) const;

  // Ends a running left or right drag without a release: the next release reports no drag.
  // The points and flags stay.
  void CancelDrags();

  // Switches snapping; returns the previous value.
  BOOL SetSnap(BOOL on);
  // Snap step per axis in the tracker's unit; a negative step counts by its magnitude.
  void SetSnapStep(int x, int y);
  // Snap origin in the tracker's unit.
  void SetOrigin(int x, int y);
  BOOL IsLeftDragging() const { return m_leftDragging; }
  BOOL IsRightDragging() const { return m_rightDragging; }
  BOOL IsCtrlDown() const { return m_ctrlDown; }
  // Flags of the last message of any kind.
  UINT GetLastFlags() const { return m_lastFlags; }

  // Read access for the view and tests.
  BOOL IsSnapOn() const { return m_snap; }
  CSize GetSnapStep() const { return m_step; }
  CPoint GetOrigin() const { return m_origin; }
  BOOL IsShiftDown() const { return m_shiftDown; }
  UINT GetMoveFlags() const { return m_moveFlags; }
  CPoint GetPrevPoint() const { return m_prevPt; }

 private:
  CPoint m_downPt;
  CPoint m_upPt;
  CPoint m_rDownPt;
  CPoint m_rUpPt;
  CPoint m_origin;
  CPoint m_prevPt;
  CPoint m_curPt;
  UINT m_downFlags = 0;
  UINT m_rDownFlags = 0;
  UINT m_upFlags = 0;
  UINT m_rUpFlags = 0;
  UINT m_moveFlags = 0;
  UINT m_lastFlags = 0;
  BOOL m_snap = FALSE;
  BOOL m_leftDragging = FALSE;
  BOOL m_rightDragging = FALSE;
  BOOL m_firstMove = FALSE;
  CSize m_step{100, 100};  // 1 mm in panel units
  BOOL m_shiftDown = FALSE;
  BOOL m_ctrlDown = FALSE;
};
