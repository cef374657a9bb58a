// The view's keys: Shift and Ctrl during drags and the quick zoom, Esc, Del and the function
// keys; and the cursor of the current tool.
#include "app/view/velnor_view.h"
#include "core/shape_list.h"
#include "resources/command_ids.h"

namespace {

// Pick names of the grips the key rules single out.
constexpr int kPartPin = 20;
// The vertex grip, like the pin, is never re-applied by Shift or Ctrl; for the polyline tool it
// also selects the vertex cursor.
constexpr int kPartVertex = 29;
constexpr int kPartArcStart = 31;
constexpr int kPartArcEnd = 32;

// A range test: every tool numbered between these two counts as a zoom tool, so a new tool given a
// number in that range would change what Esc does.
bool IsZoomTool(int tool) { return tool >= TOOL_ZOOM_WINDOW && tool <= TOOL_ZOOM_OUT; }

}  // namespace

// Runs again for each auto-repeat of a held key. Shift and Ctrl act on the first press only, apart
// from setting their flags; the other keys act on every repeat.
void CVelnorView::OnKeyDown(UINT vk) {
  // insert tells whether the key was new to the set. A key stays in it until OnKeyUp erases it or
  // OnKillFocus clears the set.
  const bool repeat = !m_keysHeld.insert(vk).second;
  const CPoint point = m_lastMouse;
  const UINT lastFlags = m_screenTracker.GetLastFlags();
  const bool leftDrag = m_screenTracker.IsLeftDragging() != FALSE;
  CShapeList* root = m_pDocument ? m_pDocument->GetRootList() : nullptr;
  int status = STATUS_SHAPE;

  switch (vk) {
    case VK_SHIFT:
      m_shiftDown = TRUE;
      if (repeat) break;
      if (IsGripDragOfPart(false)) ReapplyGrip();
      // The quick zoom needs both modifiers in either order: whichever is pressed second starts
      // it, unless a left drag is running.
      if (m_ctrlDown && !leftDrag) StartQuickZoom();
      if (lastFlags & MK_LBUTTON) {
        // Repeats the last mouse position with Shift added, so a drag takes up the key while the
        // mouse rests: flags 0x1 become 0x5.
        m_host.PostMouseMove(lastFlags | MK_SHIFT, point);
        // Zero skips the status text at the end of this handler; the posted move is still to be
        // handled.
        status = 0;
      }
      break;

    case VK_CONTROL:
      m_ctrlDown = TRUE;
      if (repeat) break;
      switch (m_toolState.GetTool()) {
        case TOOL_GRIP_DRAG:
          // Passing true takes in the two arc ends, which the Shift case above leaves out.
          if (IsGripDragOfPart(true) && ReapplyGrip() != 0) InvalidateView();
          break;
        case TOOL_MOVE:
          if (leftDrag) {
            m_hCursor = IDC_CURSOR_COPY;
            m_host.SetCursor(m_hCursor);
          }
          break;
        case TOOL_ROTATE:
          if (leftDrag) {
            m_hCursor = IDC_CURSOR_ROTATE_COPY;
            m_host.SetCursor(m_hCursor);
          }
          break;
        default:
          break;
      }
      if (m_shiftDown && !leftDrag) StartQuickZoom();
      if (lastFlags & MK_LBUTTON) m_host.PostMouseMove(lastFlags | MK_CONTROL, point);
      break;

    case VK_ESCAPE: {
      EndRunningDrag();
      m_arcStep = 0;
      m_arcShape = nullptr;
      m_hitShape = nullptr;
      const int tool = m_toolState.GetTool();
      if (IsZoomTool(tool)) {
        // Esc in a zoom tool goes back to the tool that EndTemporary returns and stops there. If
        // that is the same tool or another zoom tool, Esc carries on to the selection tool below.
        const int back = m_toolState.EndTemporary();
        if (back != tool && !IsZoomTool(back)) {
          OnSetCursor(HTCLIENT);
          break;
        }
      }
      m_hCursor = CURSOR_ARROW;
      m_toolState.Init(TOOL_SELECT, END_NEVER);
      m_host.SetCursor(m_hCursor);
      InvalidateView();
      break;
    }

    case VK_DELETE:
      if (root && root->GetPrimarySelected()) {
        m_pDocument->SaveUndoSnapshot();
        root->DeleteSelected();
        // The deleted shapes may be the ones these pointers name, so they are dropped before the
        // new pick. A step left above 0 would also keep the context menu shut.
        m_hitShape = nullptr;
        m_arcShape = nullptr;
        m_arcStep = 0;
        // The pick comes before OnSetCursor because GetToolCursor chooses some cursors by the hit
        // id and part.
        PickAt(m_screenTracker.GetCurrent(CDragTracker::CONSTRAIN_NONE, FALSE), 2);
        OnSetCursor(HTCLIENT);
        InvalidateView();
      }
      break;

    case VK_F2:
    case VK_F3:
      if (root) {
        m_pDocument->SaveUndoSnapshot();
        root->FlipSelected(vk == VK_F2 ? 1 : 2, m_ctrlDown);
        InvalidateView();
      }
      break;

    case VK_F4:
      m_host.PostCommandToMainWindow(ID_APP_EXIT);
      break;

    case VK_F5:
      // Counting first means that F5 without a selected group leaves no undo step.
      if (root && root->CountSelectedGroups() != 0) {
        m_pDocument->SaveUndoSnapshot();
        root->UngroupSelected();
        // The dissolved groups are deleted.
        ForgetShapePointers();
        InvalidateView();
      }
      break;

    case VK_F9:
      // As the menu's Group: with nothing to group there is no edit, and no undo step.
      if (root && root->CanGroupSelected()) {
        m_pDocument->SaveUndoSnapshot();
        root->GroupSelected();
        InvalidateView();
      }
      break;

    default:
      break;
  }

  if (status != 0 && !repeat) UpdateStatusText(status);
}

// Takes back what the modifiers started in OnKeyDown; releasing another key only refreshes the
// status text.
void CVelnorView::OnKeyUp(UINT vk) {
  m_keysHeld.erase(vk);
  const CPoint point = m_lastMouse;
  const UINT lastFlags = m_screenTracker.GetLastFlags();
  const bool leftDrag = m_screenTracker.IsLeftDragging() != FALSE;
  const int tool = m_toolState.GetTool();

  if (vk == VK_SHIFT) {
    m_shiftDown = FALSE;
    if (tool == TOOL_QUICK_ZOOM) {
      // m_shiftDown is already FALSE here, so a set m_ctrlDown means this release is the one that
      // breaks the pair. If Ctrl went up first, its own branch has ended the quick zoom.
      if (m_ctrlDown) EndQuickZoom();
    } else if (IsGripDragOfPart(false)) {
      if (ReapplyGrip() != 0) InvalidateView();
    }
    // Only the Shift bit is cleared: the left button with both modifiers, 0xD, becomes 0x9.
    if (lastFlags & MK_LBUTTON) m_host.PostMouseMove(lastFlags & ~MK_SHIFT, point);
  } else if (vk == VK_CONTROL) {
    m_ctrlDown = FALSE;
    if (tool == TOOL_QUICK_ZOOM) {
      if (m_shiftDown) EndQuickZoom();
    } else if (IsGripDragOfPart(true)) {
      if (ReapplyGrip() != 0) InvalidateView();
    } else if (tool == TOOL_MOVE && m_hitId != 0 && leftDrag) {
      m_hCursor = CURSOR_ARROW;
      m_host.SetCursor(m_hCursor);
    } else if (tool == TOOL_ROTATE && leftDrag) {
      m_hCursor = IDC_CURSOR_ROTATE;
      m_host.SetCursor(m_hCursor);
    }
    if (lastFlags & MK_LBUTTON) m_host.PostMouseMove(lastFlags & ~MK_CONTROL, point);
  }
  UpdateStatusText(STATUS_SHAPE);
}

// A key released while another window has the focus may send no key-up here; left in the set, it
// would make its next press count as a repeat.
void CVelnorView::OnKillFocus() { m_keysHeld.clear(); }

void CVelnorView::StartQuickZoom() {
  m_hCursor = IDC_CURSOR_QUICK_ZOOM;
  m_toolState.SetTemporary(TOOL_QUICK_ZOOM);
  // m_hCursor is set even with the mouse elsewhere, because GetToolCursor returns it for the quick
  // zoom once the mouse is back over the client area.
  if (GetCursorZone() & ZONE_CLIENT) m_host.SetCursor(m_hCursor);
}

void CVelnorView::EndQuickZoom() {
  m_toolState.SetTemporary(0);
  // The arrow until the next mouse move sets the tool's own cursor.
  if (GetCursorZone() & ZONE_CLIENT) OnSetCursor(HTNOWHERE);
}

// withArcEnds separates the two modifiers: Shift passes false and leaves the arc ends alone, Ctrl
// passes true.
bool CVelnorView::IsGripDragOfPart(bool withArcEnds) const {
  if (m_toolState.GetTool() != TOOL_GRIP_DRAG || !m_screenTracker.IsLeftDragging()) return false;
  if (m_hitId == 0 || m_hitPart == 0 || m_hitPart == kPartPin || m_hitPart == kPartVertex) return false;
  return withArcEnds || (m_hitPart != kPartArcStart && m_hitPart != kPartArcEnd);
}

void CVelnorView::EndRunningDrag() {
  const bool running = m_screenTracker.IsLeftDragging() || m_screenTracker.IsRightDragging() ||
                       m_panelTracker.IsLeftDragging() || m_panelTracker.IsRightDragging();
  // A grip drag marks its shape as being edited until it ends; without this the mark would
  // stay set, and be saved with the design.
  EndGripDrag();
  // EndGripDrag has run by now whether or not a button drag was on; only a real drag needs
  // cancelling and a repaint.
  if (!running) return;
  m_screenTracker.CancelDrags();
  m_panelTracker.CancelDrags();
  m_feedbackRect.SetRectEmpty();
  m_feedbackShown = FALSE;
  InvalidateView();
}

// Needed after a step that deletes shapes outside the view's control, as ungrouping does, or the
// pointers would dangle. An id or part of 0 reads as no hit.
void CVelnorView::ForgetShapePointers() {
  m_hitShape = nullptr;
  m_arcShape = nullptr;
  m_arcStep = 0;
  m_hitId = 0;
  m_hitPart = 0;
  m_hitVertex = -1;
}

BOOL CVelnorView::OnSetCursor(int hitTest) {
  // For the quick zoom and the grip drag GetToolCursor returns m_hCursor itself, so a refresh over
  // the client area keeps their cursor, while any other hit-test code replaces it with the arrow.
  m_hCursor = hitTest == HTCLIENT ? GetToolCursor() : CURSOR_ARROW;
  m_host.SetCursor(m_hCursor);
  return TRUE;
}

int CVelnorView::GetToolCursor() const {
  const bool leftDrag = m_screenTracker.IsLeftDragging() != FALSE;
  const bool anyDrag = leftDrag || m_screenTracker.IsRightDragging();
  // Matches the state in which Ctrl shows a copy cursor, so a refresh in mid-drag does not lose
  // it.
  const bool hitDraggedWithCtrl = leftDrag && m_hitId != 0 && m_ctrlDown;
  switch (m_toolState.GetTool()) {
    case TOOL_SELECT:
      return IDC_CURSOR_SELECT;
    case TOOL_ZOOM_WINDOW:
      return IDC_CURSOR_ZOOM_WINDOW;
    case TOOL_ZOOM_IN:
      return IDC_CURSOR_ZOOM_IN;
    case TOOL_ZOOM_OUT:
      return IDC_CURSOR_ZOOM_OUT;
    // The key handler sets the quick zoom's cursor, and the hover the grip's.
    case TOOL_QUICK_ZOOM:
      return m_hCursor;
    case TOOL_GRIP_DRAG:
      return m_hCursor;
    case TOOL_HAND:
      return anyDrag ? IDC_CURSOR_HAND_CLOSED : IDC_CURSOR_HAND;
    case TOOL_MOVE:
      return hitDraggedWithCtrl ? IDC_CURSOR_COPY : CURSOR_ARROW;
    case TOOL_ROTATE:
      // The rotate cursors appear only while rotating is the temporary tool; otherwise the
      // selection cursor stays, with or without Ctrl.
      if (m_toolState.GetTempTool() != TOOL_ROTATE) return IDC_CURSOR_SELECT;
      return hitDraggedWithCtrl ? IDC_CURSOR_ROTATE_COPY : IDC_CURSOR_ROTATE;
    case TOOL_LINE:
      return IDC_CURSOR_LINE;
    case TOOL_SPLINE:
      return IDC_CURSOR_SPLINE;
    case TOOL_RECTANGLE:
      return IDC_CURSOR_RECTANGLE;
    case TOOL_ELLIPSE:
      return IDC_CURSOR_ELLIPSE;
    case TOOL_POLYLINE:
      return m_hitId != 0 && m_hitPart == kPartVertex ? IDC_CURSOR_POLYLINE_VERTEX : IDC_CURSOR_POLYLINE;
    case TOOL_ARC:
      return IDC_CURSOR_ARC;
    case TOOL_DIN_HOLE:
      return IDC_CURSOR_DIN_HOLE;
    case TOOL_TEXT:
      return IDC_CURSOR_TEXT;
    case TOOL_LIBRARY:
      return IDC_CURSOR_LIBRARY;
    case TOOL_DHOLE:
      return IDC_CURSOR_DHOLE;
    default:
      return CURSOR_ARROW;
  }
}
