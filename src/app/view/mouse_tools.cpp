// The mouse side of the view: button presses, moves, releases and double clicks, each acting
// by the effective tool on the two drag trackers and on what the hover found.
#include <memory>
#include <utility>

#include "app/view/velnor_view.h"
#include "core/shape.h"
#include "core/shape_list.h"
#include "shapes/my_ellipse.h"

namespace {

// The band in panel units as a normalised rectangle, whichever way it was dragged.
CDRect ToDRect(const CRect& r) {
  return CDRect(double{1.0} * r.left, double{1.0} * r.top, double{1.0} * r.right, double{1.0} * r.bottom);
}

}  // namespace

// Of the mouse handlers here, the two button-down ones call this. Moves and releases do not read
// Ctrl or Shift from their own flags but from these members, so the branches that duplicate,
// rotate a copy or add to the selection go by the stored state.
void CVelnorView::SetKeyStates(UINT flags) {
  m_ctrlDown = (flags & MK_CONTROL) != 0 ? TRUE : FALSE;
  m_shiftDown = (flags & MK_SHIFT) != 0 ? TRUE : FALSE;
}

// Both trackers take the press before the switch, because the zoom cases already read the new
// position from the panel tracker. That tracker works in panel units for geometry, the screen
// tracker in raw window points for telling a click from a drag. EndOnMessage comes last, so the
// whole switch still sees the tool that was effective at the press.
void CVelnorView::OnLButtonDown(UINT flags, CPoint point) {
  SetKeyStates(flags);
  m_panelTracker.OnLButtonDown(flags, ScreenToPanel(point));
  m_screenTracker.OnLButtonDown(flags, point);
  // Kept for the rotate tool: the release hands this point and m_upPoint to RotateByDrag.
  m_downPoint = ScreenToPanelD(point);
  switch (m_toolState.GetTool()) {
    case TOOL_ZOOM_IN:
      ZoomAtPoint(m_panelTracker.GetCurrent(CDragTracker::CONSTRAIN_NONE, TRUE), m_zoom * kZoomStep);
      break;
    case TOOL_ZOOM_OUT:
      ZoomAtPoint(m_panelTracker.GetCurrent(CDragTracker::CONSTRAIN_NONE, TRUE), m_zoom / kZoomStep);
      break;
    case TOOL_HAND:
      OnSetCursor(HTCLIENT);
      break;
    case TOOL_GRIP_DRAG:
      BeginGripDrag();
      break;
    case TOOL_MOVE:
      // ResolveHitShape also drops a hover result whose shape is no longer live, so a stale hit
      // starts no feedback.
      if (m_hitId != 0 && ResolveHitShape() != nullptr) m_feedbackShown = TRUE;
      break;
    case TOOL_POLYLINE:
      RememberPreviousVertex();
      break;
    case TOOL_ARC:
      // The arc takes two gestures. The release of the first drag sets step 1, moves then turn the
      // arc's end with no button held, this second press sets step 2, and its release returns to
      // 0. Step 2 keeps that release from placing another arc.
      if (m_arcStep == 1) {
        m_arcStep = 2;
        m_arcShape = nullptr;  // the arc is fixed
      } else {
        m_arcStep = 0;
      }
      break;
    default:
      break;
  }
  m_toolState.EndOnMessage(WM_LBUTTONDOWN);
}

void CVelnorView::OnMouseMove(UINT flags, CPoint point) {
  // Positions are recorded before the return for a pending redraw, so a move that is skipped there
  // still counts: the next handled move or the release starts from the latest point.
  m_lastMouse = point;
  m_panelTracker.OnMouseMove(flags, ScreenToPanel(point));
  m_screenTracker.OnMouseMove(flags, point);
  m_movePoint = ScreenToPanelD(point);
  // A move without the button has ended the left drag.
  if (IsGripDragRunning() && !m_screenTracker.IsLeftDragging()) EndGripDrag();
  // Hover, feedback and status wait for the scene, so neither runs more often than it is drawn.
  if (m_redrawPending) return;

  // The hover result from before the press has to last for the whole drag, since the move, rotate
  // and grip branches and the release act on m_hitId. Picking also rests while Shift and Ctrl are
  // held together and while an arc is being finished.
  if (!m_panelTracker.IsLeftDragging() && !m_panelTracker.IsRightDragging() && !(m_shiftDown && m_ctrlDown) &&
      m_arcStep == 0)
    PickAt(point, 2);

  CShapeList* root = GetRootList();
  const auto anySelected = [root] { return root != nullptr && root->CountSelected() != 0; };
  // Zero means that the status bar keeps its present text; any other value goes to
  // UpdateStatusText at the end.
  int status = STATUS_SHAPE;
  const int tool = m_toolState.GetTool();
  switch (tool) {
    case TOOL_TEXT:
      if (m_panelTracker.IsLeftDragging()) status = STATUS_RECT;
      [[fallthrough]];
    case TOOL_SELECT:
    case TOOL_ZOOM_WINDOW:
      // A feedback flag left set uses up this move: it is cleared and a redraw requested, and
      // FeedbackRubberBand is first called on a later move.
      if (m_feedbackShown) {
        m_feedbackShown = FALSE;
        InvalidateView();
      } else if (FeedbackRubberBand()) {
        // The band's size stays in the status bar.
        status = tool == TOOL_TEXT ? STATUS_RECT : 0;
      }
      break;
    case TOOL_QUICK_ZOOM:
    case TOOL_HAND:
      if (m_panelTracker.IsLeftDragging()) {
        // The centre moves against the mouse, so the drawing goes along with it: a start at x 100
        // and a current x of 150 lower m_center.x by 50.
        m_center -= m_panelTracker.GetCurrent(CDragTracker::CONSTRAIN_NONE, FALSE) - m_panelTracker.GetStart(FALSE);
        ClampAndScroll();
      } else if (m_panelTracker.IsRightDragging()) {
        // The hand moves the view in whole snap steps with the right button.
        const BOOL snap = tool == TOOL_HAND ? TRUE : FALSE;
        m_center -= m_panelTracker.GetCurrent(CDragTracker::CONSTRAIN_NONE, snap) - m_panelTracker.GetRightStart(snap);
        ClampAndScroll();
      }
      break;
    case TOOL_GRIP_DRAG:
      if (m_panelTracker.IsLeftDragging()) {
        if (m_hitId != 0)
          GripDragMove();
        else if (anySelected())
          InvalidateView();
      }
      break;
    case TOOL_MOVE:
      if (m_panelTracker.IsLeftDragging()) {
        // The first move of a drag selects the hovered shape if needed, dropping the other
        // selection unless Shift is down. The release depends on this, because MoveSelected and
        // DuplicateSelected work on the selection and not on m_hitId. The drag status appears from
        // the following move on, when the shape is already selected.
        CShape* s = m_hitId != 0 ? ResolveHitShape() : nullptr;
        if (s != nullptr) {
          if (s->GetSelectionState() != 0) {
            status = STATUS_SHAPE_DRAG;
          } else {
            if (!m_shiftDown && root != nullptr) root->Select(FALSE);
            s->Select(TRUE);
          }
          InvalidateView();
        } else if (anySelected()) {
          InvalidateView();
        }
      } else if (m_hitId != 0) {
        InvalidateView();
      }
      break;
    case TOOL_ROTATE:
      if (m_hitId != 0 && m_hitPart != 0) {
        InvalidateView();  // the scene turns the preview and writes the angle
        status = 0;
      } else if (m_feedbackShown) {
        m_feedbackShown = FALSE;
        InvalidateView();
      } else if (FeedbackRubberBand()) {
        status = 0;
      }
      break;
    case TOOL_LINE:
    case TOOL_SPLINE:
      if (FeedbackLine())
        status = 0;
      else
        ClearStaleFeedback();
      break;
    case TOOL_POLYLINE:
      if (FeedbackPolyline())
        status = 0;
      else
        ClearStaleFeedback();
      break;
    case TOOL_RECTANGLE:
      // The size that FeedbackRect wrote stays in the status bar while the drag runs.
      if (FeedbackRect(FEEDBACK_RECT))
        status = 0;
      else
        ClearStaleFeedback();
      break;
    case TOOL_ELLIPSE:
      if (FeedbackEllipse(FALSE))
        status = 0;
      else
        ClearStaleFeedback();
      break;
    case TOOL_ARC:
      // In step 0 the circle is still being dragged out; in step 1 it is placed and its end
      // follows the mouse without a button.
      if (m_arcStep == 0) {
        if (FeedbackEllipse(TRUE))
          status = STATUS_CIRCLE;
        else
          ClearStaleFeedback();
      } else if (m_arcStep == 1) {
        FollowArcEnd(point);
      }
      break;
    default:
      break;
  }
  if (status != 0) UpdateStatusText(status);
}

// The tool acts only when the screen tracker had a left drag running, so a release without its
// press changes no shape. The status text, the feedback rectangle and the end of a temporary tool
// are handled in either case.
void CVelnorView::OnLButtonUp(UINT flags, CPoint point) {
  m_panelTracker.OnLButtonUp(flags, ScreenToPanel(point));
  const BOOL wasDragging = m_screenTracker.OnLButtonUp(flags, point);
  m_upPoint = ScreenToPanelD(point);
  if (wasDragging) {
    // An answer of 0 from GetDragRect counts as a click. The tracker is fed with window points, so
    // the zoom factor does not enter into it.
    const bool click = m_screenTracker.GetDragRect(nullptr, CDragTracker::CONSTRAIN_NONE) == 0;
    const int tool = m_toolState.GetTool();
    switch (tool) {
      case TOOL_SELECT:
      case TOOL_ZOOM_WINDOW:
        if (click) {
          // Mode 1 changes the selection and mode 2 renews the hover. As separate calls they make
          // two pick passes, so the hover's hit records come from a scene drawn with the new
          // selection; mode 3 would use one set of records for both.
          PickAt(point, 1);
          PickAt(point, 2);
          OnSetCursor(HTCLIENT);
        } else if (tool == TOOL_ZOOM_WINDOW) {
          ZoomToRect(PanelRectToScreen(m_feedbackRect));
          InvalidateView();
        } else if (CShapeList* root = GetRootList()) {
          // With the right button still held, the band adds to the selection just as it does with
          // Shift.
          const bool rightDrag = m_screenTracker.IsRightDragging() != FALSE;
          if (!m_shiftDown && !rightDrag) root->Select(FALSE);
          // The context menu that follows the right button's release is not for this band.
          if (rightDrag) m_contextMenuAllowed = FALSE;
          root->SelectInRect(ToDRect(m_feedbackRect));
          InvalidateView();
        }
        break;
      case TOOL_GRIP_DRAG:
        GripDragRelease(point);
        break;
      case TOOL_QUICK_ZOOM:
        if (click) ZoomAtPoint(m_panelTracker.GetCurrent(CDragTracker::CONSTRAIN_NONE, FALSE), m_zoom * kZoomStep);
        break;
      case TOOL_HAND:
        if (click) {
          PickAt(point, 1);
          PickAt(point, 2);
        }
        OnSetCursor(HTCLIENT);
        break;
      case TOOL_MOVE:
        if (click) {
          PickAt(point, 3);
        } else if (m_hitId != 0 && ResolveHitShape() != nullptr) {
          CRect r;
          // The rectangle's extent serves as the offset and has to keep its sign: Width is right
          // minus left, so a drag from x 500 to x 300 must give -200. Normalising r would turn it
          // into a move to the right.
          m_panelTracker.GetDragRect(&r, CDragTracker::CONSTRAIN_SQUARE_OR_AXIS);
          const int dx = r.Width(), dy = r.Height();
          // The document needs no test of its own, because ResolveHitShape returns a shape only
          // when there is one. The snapshot must come before the change, and the root is fetched
          // after it because the snapshot may replace the list.
          m_pDocument->SaveUndoSnapshot();
          if (CShapeList* root = GetRootList()) {
            if (m_ctrlDown)
              root->DuplicateSelected(dx, dy);
            else
              root->MoveSelected(dx, dy);
          }
          // The shapes have moved and the snapshot may have replaced them, so the hover's id,
          // pointer and generation are taken anew.
          PickAt(point, 2);
          OnSetCursor(HTCLIENT);
          UpdateStatusText(STATUS_SHAPE);
          InvalidateView();
        }
        break;
      case TOOL_ROTATE:
        if (click) {
          // A click while something is hovered leaves the selection as it is.
          if (m_hitId == 0) PickAt(point, 1);
          OnSetCursor(HTCLIENT);
        } else if (m_hitId != 0 && m_hitPart != 0 && ResolveHitShape() != nullptr) {
          m_pDocument->SaveUndoSnapshot();
          CShapeList* root = GetRootList();
          // The shape is looked up again by id, since the pointer that ResolveHitShape checked may
          // not outlive the snapshot. FindById can answer with the root itself, which must not be
          // rotated.
          CShape* s = root != nullptr ? root->FindById(m_hitId) : nullptr;
          if (s != nullptr && s != root) {
            // The farther from the pin the release, the finer the angle step.
            const CPoint pin = PanelToScreenD(s->GetPinPoint());
            const double step = AngleStepForDistance(pin.x, pin.y, point.x, point.y);
            if (m_ctrlDown) {
              // With Ctrl the original stays in place unselected, and only the copy is turned.
              s->Select(FALSE);
              std::unique_ptr<CShape> copy(s->Clone());
              copy->RotateByDrag(m_downPoint, m_upPoint, step);
              // Taken before the move, which leaves copy empty; it is used only if AddTail reports
              // success with 0.
              CShape* added = copy.get();
              if (root->AddTail(std::move(copy), 0) == 0) added->Select(TRUE);
            } else {
              s->RotateByDrag(m_downPoint, m_upPoint, step);
            }
          }
          InvalidateView();
          PickAt(point, 2);
          OnSetCursor(HTCLIENT);
        } else if (CShapeList* root = GetRootList()) {
          if (!m_shiftDown) root->Select(FALSE);
          root->SelectInRect(ToDRect(m_feedbackRect));
          InvalidateView();
        }
        break;
      case TOOL_LINE:
      case TOOL_SPLINE:
      case TOOL_RECTANGLE:
      case TOOL_ELLIPSE:
        if (click) {
          ToggleSubState(0);
          InvalidateView();
          PickAt(point, 3);
        } else {
          // The new shape is placed before the pick, so that its own grips can already be hovered.
          PlaceNewShape(CreateShapeForTool(tool));
          PickAt(point, 2);
        }
        break;
      case TOOL_POLYLINE:
        if (click) {
          if (m_hitVertex >= 0) {
            ToggleSubState(0);
            PickAt(point, 2);
            OnSetCursor(HTCLIENT);
          } else {
            PickAt(point, 1);
          }
        } else {
          PlaceNewShape(CreateShapeForTool(tool));
          // This has to precede the pick, whose rule for vertices depends on the edit state: while
          // grips are edited a vertex offers a grip drag, otherwise it becomes the point a new
          // path can start from.
          m_toolState.SetSubState(EDIT_DRAW);
          PickAt(point, 2);
        }
        break;
      case TOOL_ARC:
        if (m_arcStep == 0) {
          if (click) {
            ToggleSubState(0);
            InvalidateView();
            PickAt(point, 3);
          } else {
            PlaceNewShape(CreateShapeForTool(tool));
            // Only a placed arc has a sweep to follow the mouse.
            if (m_arcShape != nullptr) m_arcStep = 1;
          }
        } else if (m_arcStep == 2) {
          m_arcStep = 0;
        }
        break;
      case TOOL_TEXT:
        PlaceNewShape(CreateShapeForTool(tool));
        PickAt(point, 2);
        break;
      case TOOL_LIBRARY:
        // A click chooses a member to place at the pressed point.
        if (click) {
          // The snapped press position is passed on divided by 100, the factor the hole tools use
          // for millimetres: 2550 becomes 25.5. PlaceNewShape receives null when there is no
          // document, so it has to accept that.
          const CPoint pin = m_panelTracker.GetStart(TRUE);
          PlaceNewShape(m_pDocument ? m_pDocument->ChooseLibraryObject(pin.x / 100.0, pin.y / 100.0).release()
                                    : nullptr);
        } else {
          PickAt(point, 3);
        }
        break;
      case TOOL_DIN_HOLE:
        if (click)
          PlaceNewHole(point);
        else
          PickAt(point, 3);
        break;
      case TOOL_DHOLE:
        // Unlike the DIN hole, a D-hole is placed only where nothing is hovered; over a shape the
        // click selects.
        if (click && m_hitId == 0)
          PlaceNewDHole(point);
        else
          PickAt(point, 3);
        break;
      default:
        break;
    }
  }
  UpdateStatusText(STATUS_SHAPE);
  // Emptied only after the switch, because the zoom window and the selection bands read it there.
  m_feedbackRect.SetRectEmpty();
  m_toolState.EndOnMessage(WM_LBUTTONUP);
}

// The zoom tools work in reverse with this button: zoom in divides by kZoomStep and zoom out
// multiplies.
void CVelnorView::OnRButtonDown(UINT flags, CPoint point) {
  SetKeyStates(flags);
  m_panelTracker.OnRButtonDown(flags, ScreenToPanel(point));
  m_screenTracker.OnRButtonDown(flags, point);
  switch (m_toolState.GetTool()) {
    case TOOL_ZOOM_IN:
      ZoomAtPoint(m_panelTracker.GetCurrent(CDragTracker::CONSTRAIN_NONE, TRUE), m_zoom / kZoomStep);
      break;
    case TOOL_ZOOM_OUT:
      ZoomAtPoint(m_panelTracker.GetCurrent(CDragTracker::CONSTRAIN_NONE, TRUE), m_zoom * kZoomStep);
      break;
    case TOOL_HAND:
      OnSetCursor(HTCLIENT);
      break;
    case TOOL_POLYLINE:
      DeleteHoveredVertex();
      break;
    default:
      break;
  }
  m_toolState.EndOnMessage(WM_RBUTTONDOWN);
}

void CVelnorView::OnRButtonUp(UINT flags, CPoint point) {
  m_panelTracker.OnRButtonUp(flags, ScreenToPanel(point));
  m_screenTracker.OnRButtonUp(flags, point);
  switch (m_toolState.GetTool()) {
    case TOOL_SELECT:
      // The context menu then acts on the clicked shape.
      if (m_contextMenuAllowed) PickAt(point, 1);
      break;
    case TOOL_MOVE:
      // The hover gives the move tool over any shape, also one that is not selected; the menu
      // is to act on the clicked shape all the same, so that one is selected first, as the
      // selection tool's click selects it. A selected shape keeps the whole selection.
      if (m_contextMenuAllowed && m_hitId != 0) {
        CShapeList* root = GetRootList();
        const CShape* hovered = root != nullptr ? root->FindById(m_hitId) : nullptr;
        if (hovered != nullptr && hovered != root && hovered->GetSelectionState() == 0) PickAt(point, 1);
      }
      break;
    case TOOL_QUICK_ZOOM:
      // Only a right click zooms out; a right drag has already moved the view in OnMouseMove.
      if (m_screenTracker.GetRightDragRect(nullptr) == 0)
        ZoomAtPoint(m_panelTracker.GetCurrent(CDragTracker::CONSTRAIN_NONE, FALSE), m_zoom / kZoomStep);
      break;
    case TOOL_HAND:
      OnSetCursor(HTCLIENT);
      break;
    default:
      break;
  }
  m_toolState.EndOnMessage(WM_RBUTTONUP);
}

void CVelnorView::OnLButtonDblClk(UINT flags, CPoint point) {
  // Windows sends the double click in place of the second button-down message, so the trackers
  // must be told of the press here, or the release that follows would not count as the end of a
  // drag.
  m_panelTracker.OnLButtonDown(flags, ScreenToPanel(point));
  m_screenTracker.OnLButtonDown(flags, point);
  CShapeList* root = GetRootList();
  // Gives null for id 0, for an unknown id and for the root, so the whole design is never selected
  // as if it were one shape.
  const auto find = [root](int id) -> CShape* {
    CShape* s = (root != nullptr && id != 0) ? root->FindById(id) : nullptr;
    return s == root ? nullptr : s;
  };
  const CPoint at = m_panelTracker.GetCurrent(CDragTracker::CONSTRAIN_NONE, TRUE);
  switch (m_toolState.GetTool()) {
    case TOOL_ZOOM_IN:
      // The first press has already zoomed one step, so a double click changes the zoom by
      // kZoomStep twice.
      ZoomAtPoint(at, m_zoom * kZoomStep);
      return;
    case TOOL_ZOOM_OUT:
      ZoomAtPoint(at, m_zoom / kZoomStep);
      return;
    case TOOL_MOVE:
      if (m_hitId != 0) {
        if (CShape* s = find(m_hitId)) s->Select(TRUE);
        InvalidateView();
      }
      if (m_pDocument != nullptr) m_pDocument->EditObjectProperties(FALSE);
      return;
    default:
      break;
  }
  if (m_shiftDown && m_ctrlDown) return;
  // This asks for the chosen tool, not a temporary one from the hover. SelectFromHits stores the
  // earlier hit in m_prevHitId before a click can shift the selection to another shape at the same
  // place, so the double click opens the shape that was hovered before the click. Without such a
  // shape no dialog opens.
  if (m_toolState.GetCurrentTool() == TOOL_SELECT) {
    if (CShape* s = find(m_prevHitId)) s->Select(TRUE);
    if (m_prevHitId == 0) return;
  } else if (CShape* s = find(m_hitId != 0 ? m_hitId : m_prevHitId)) {
    s->Select(TRUE);
  }
  InvalidateView();
  if (m_pDocument != nullptr) m_pDocument->EditObjectProperties(FALSE);
}

void CVelnorView::OnRButtonDblClk(UINT /*flags*/, CPoint /*point*/) {
  // The trackers are not fed here, so the zoom uses the last position they hold and no right drag
  // begins.
  const CPoint at = m_panelTracker.GetCurrent(CDragTracker::CONSTRAIN_NONE, TRUE);
  if (m_toolState.GetTool() == TOOL_ZOOM_IN) ZoomAtPoint(at, m_zoom / kZoomStep);
  if (m_toolState.GetTool() == TOOL_ZOOM_OUT) ZoomAtPoint(at, m_zoom * kZoomStep);
}

void CVelnorView::OnMButtonDown(UINT /*flags*/, CPoint /*point*/) {}

void CVelnorView::FollowArcEnd(CPoint point) {
  // A null m_arcShape or one of another class gives null here and leads to a mere redraw. The cast
  // reads the object, so the pointer must be null or refer to a live shape.
  auto* arc = dynamic_cast<CmyEllipse*>(m_arcShape);
  if (arc == nullptr) {
    CShapeList* root = GetRootList();
    if (root != nullptr && root->CountSelected() != 0) InvalidateView();
    return;
  }
  // The farther the mouse from the arc's centre, the finer the angle step; Shift: none.
  double step = 0;
  // A step of 0 stands for a free angle. Otherwise the distance is measured in window points,
  // while the end itself is dragged to an unsnapped panel position, so the angle step alone does
  // the rounding.
  if (!m_shiftDown) {
    const CPoint centre = PanelToScreenD(arc->GetCenter(TRUE));
    step = AngleStepForDistance(centre.x, centre.y, point.x, point.y);
  }
  const CPoint at = m_panelTracker.GetCurrent(CDragTracker::CONSTRAIN_NONE, FALSE);
  arc->DragEndPoint(CDPoint(at.x, at.y), step);
  InvalidateView();
}
