// The context menu, the mouse wheel, the scroll bars and the notifications of the pages.
#include <algorithm>

#include "app/view/velnor_view.h"
#include "core/shape_list.h"

namespace {

// Wheel zoom factor per notch, and the limits the plain wheel zooms within.
constexpr double kWheelZoomStep = 1.1;
// The limit is tested before the step, so one notch may pass it: 0.95 becomes 1.045, and the next
// notch up does nothing.
constexpr double kWheelZoomInLimit = 1.0;
constexpr double kWheelZoomOutLimit = 0.01;

// v + d, saturated at the int range (panel sizes come from files).
int32_t Add(int32_t v, int32_t d) { return SaturateInt(int64_t{v} + d); }

}  // namespace

void CVelnorView::OnContextMenu(CPoint screen) {
  // The point (-1, -1) stands for a request from the keyboard, which has no button release to wait
  // for and is answered at once.
  const bool fromKeyboard = screen.x == -1 && screen.y == -1;
  if (!fromKeyboard && m_screenTracker.IsRightDragging()) {
    // The toolkit asks at the press; the release handler may still suppress the menu (a deleted
    // polyline vertex, a rubber band), so the decision waits for ShowDeferredContextMenu.
    m_contextMenuDeferred = true;
    return;
  }
  ShowContextMenuAt(screen);
}

void CVelnorView::ShowDeferredContextMenu(CPoint client) {
  if (!m_contextMenuDeferred) return;
  // Cleared before the menu is shown, so one deferred request opens at most one menu.
  m_contextMenuDeferred = false;
  ShowContextMenuAt(m_host.ClientToScreen(client));
}

void CVelnorView::ShowContextMenuAt(CPoint screen) {
  if ((m_shiftDown && m_ctrlDown) || !m_contextMenuAllowed || m_arcStep != 0 || m_screenTracker.IsLeftDragging()) {
    // A refusal is used up here: a handler that set the flag to FALSE suppresses one menu, and the
    // next request is judged afresh.
    m_contextMenuAllowed = TRUE;
    return;
  }
  const int tool = m_toolState.GetTool();
  if (tool == TOOL_ZOOM_IN || tool == TOOL_ZOOM_OUT) return;
  // A keyboard request has no mouse point, so the menu opens by the top-left corner of the client
  // area.
  if (screen.x == -1 && screen.y == -1) screen = m_host.ClientToScreen(m_clientRect.TopLeft());
  screen += CPoint(5, 5);
  m_host.ShowPopupMenu(IDR_EDITOR_MENU, 0, screen);
}

BOOL CVelnorView::OnMouseWheel(UINT flags, int delta, CPoint /*point*/) {
  const CSize panel = GetPanelSize();
  const int zone = GetCursorZone();
  // Taken before the zoom changes: ZoomAtPoint shifts the centre so that this panel point comes
  // back under the mouse, as far as the panel's edges allow.
  const CPoint at = m_panelTracker.GetCurrent(CDragTracker::CONSTRAIN_NONE, FALSE);
  const bool both = (flags & MK_CONTROL) && (flags & MK_SHIFT);

  double newZoom = 0;
  // This branch does not test the plain wheel's limits, so the quick zoom can go on above 1.0:
  // from 2.0 a notch up asks for 2.2.
  if (m_toolState.GetTool() == TOOL_QUICK_ZOOM && (zone & ZONE_CLIENT) && both) {
    newZoom = delta > 0 ? m_zoom * kWheelZoomStep : m_zoom / kWheelZoomStep;
    ZoomAtPoint(at, newZoom);
  }

  // At least 1, or a small panel would not move: a width of 50 gives 50 / 100 = 0. The same step
  // serves both axes.
  const int32_t step = std::max<int32_t>((flags & MK_SHIFT) ? panel.cx / 10 : panel.cx / 100, 1);

  if (zone & ZONE_CLIENT) {
    if (delta > 0) {
      if (m_zoom < kWheelZoomInLimit) newZoom = m_zoom * kWheelZoomStep;
    } else if (m_zoom > kWheelZoomOutLimit) {
      newZoom = m_zoom / kWheelZoomStep;
    }
    if (newZoom != 0) {
      ZoomAtPoint(at, newZoom);
      m_feedbackRect.SetRectEmpty();
    }
    return TRUE;
  }

  bool moved = false;
  // In the corner where the two bars meet both zone bits are set, and one notch moves the centre
  // along both axes.
  if (zone & ZONE_HSCROLL) {
    if (delta > 0) {
      if (m_center.x < panel.cx) m_center.x = Add(m_center.x, step), moved = true;
    } else if (m_center.x > 0) {
      m_center.x = Add(m_center.x, -step), moved = true;
    }
  }
  if (zone & ZONE_VSCROLL) {
    if (delta > 0) {
      if (m_center.y < panel.cy) m_center.y = Add(m_center.y, step), moved = true;
    } else if (m_center.y > 0) {
      m_center.y = Add(m_center.y, -step), moved = true;
    }
  }
  if (moved) {
    SetScrollPositions();
    InvalidateView();
  }
  return TRUE;
}

namespace {

// Visible extent and its line step for a scroll bar: line = page / 20, both at least 1.
struct ScrollSteps {
  int32_t page, line;
};

// A visible extent of 400 gives a page of 400 and a line of 20; an extent of 10 still gives a line
// of 1.
ScrollSteps StepsOf(int32_t visible) {
  const int32_t page = std::max<int32_t>(visible, 1);
  return {page, std::max<int32_t>(page / 20, 1)};
}

// One axis of a scroll request: grow while below extent, shrink to at least 0.
int32_t Grow(int32_t c, int32_t extent, int32_t by) { return c < extent ? Add(c, by) : c; }
int32_t ShrinkLine(int32_t c, int32_t line) { return c >= line ? c - line : 0; }
// Stops at 0 instead of going negative: 30 less a page of 40 gives 0.
int32_t ShrinkPage(int32_t c, int32_t page) { return c > page ? c - page : 0; }

}  // namespace

// Panel y grows upward while the bar counts from the top, so line up raises y. With H = 1000, a
// thumb at 300 sets y to 700 and is reported back as 300.
BOOL CVelnorView::OnVScroll(UINT code, int trackPos) {
  const int32_t H = GetPanelSize().cy;
  CRect visible = ScreenRectToPanel(m_clientRect);
  // The y flip leaves top above bottom in panel units, so the height is negative until normalised,
  // and StepsOf would make a page of 1 from it.
  visible.NormalizeRect();
  const ScrollSteps s = StepsOf(visible.Height());
  int32_t& y = m_center.y;
  switch (code) {
    case SB_LINEUP:
      y = Grow(y, H, s.line);
      break;
    case SB_LINEDOWN:
      y = ShrinkLine(y, s.line);
      break;
    case SB_PAGEUP:
      y = Grow(y, H, s.page);
      break;
    case SB_PAGEDOWN:
      y = ShrinkPage(y, s.page);
      break;
    case SB_THUMBTRACK:
      y = SaturateInt(int64_t{H} - trackPos);
      break;
    default:
      return FALSE;
  }
  // Grow tests only the start value and can overshoot by up to a page; this trims it before the
  // thumb is set.
  y = std::min(y, H);
  m_host.SetScrollPos(SB_VERT, SaturateInt(int64_t{H} - y));
  InvalidateView();
  return TRUE;
}

// Panel x and the bar run the same way, so the thumb position is the centre's x itself.
BOOL CVelnorView::OnHScroll(UINT code, int trackPos) {
  const int32_t W = GetPanelSize().cx;
  CRect visible = ScreenRectToPanel(m_clientRect);
  visible.NormalizeRect();
  const ScrollSteps s = StepsOf(visible.Width());
  int32_t& x = m_center.x;
  switch (code) {
    case SB_LINELEFT:
      x = ShrinkLine(x, s.line);
      break;
    case SB_LINERIGHT:
      x = Grow(x, W, s.line);
      break;
    case SB_PAGELEFT:
      x = ShrinkPage(x, s.page);
      break;
    case SB_PAGERIGHT:
      x = Grow(x, W, s.page);
      break;
    case SB_THUMBTRACK:
      x = trackPos;
      break;
    default:
      return FALSE;
  }
  x = std::min(x, W);
  m_host.SetScrollPos(SB_HORZ, x);
  InvalidateView();
  return TRUE;
}

// The undo snapshot is saved only for PN_BEFORE_CHANGE, so a page must send that before the code
// that makes the change; the other branches save none.
int CVelnorView::OnPageNotify(int code, CShape* editedCopy) {
  if (!m_pDocument) return 0;
  switch (code) {
    case PN_BEFORE_CHANGE:
      m_pDocument->SaveUndoSnapshot();
      break;
    case PN_PIN_TO_CENTER:
      if (CShapeList* root = m_pDocument->GetRootList()) root->PinToCenterSelected();
      InvalidateView();
      break;
    case PN_SHAPE_CHANGED:
    case PN_TOOL_OR_COLOR_CHANGED:
    case PN_COMMANDS_CHANGED:
    case 7:
    case PN_PROTECTION_CHANGED:
    case PN_LINE_CHANGED:
      m_pDocument->ApplyEditToSelection(editedCopy);
      InvalidateView();
      break;
    default:  // 5, and codes no page sends
      break;
  }
  return 0;
}

// Without an open document the settings are dropped.
int CVelnorView::OnDisplayApply(const DisplayData& settings) {
  if (!m_pDocument) return 0;
  m_pDocument->GetDisplay().SetData(settings);
  ApplyGridSettings();
  InvalidateView();
  return 0;
}
