// The mouse wheel and the two scroll bars.
#include <algorithm>

#include "app/view/velnor_view.h"

namespace {

// Turns wheel notches and scroll-bar requests into a new zoom or a new view centre. The wheel
// handler asks GetCursorZone where the mouse is: over the client area it zooms through
// ZoomAtPoint, over a bar it shifts m_center along that bar's axis. The bar handlers change one
// coordinate of m_center, trim it to the panel size, pass the thumb position to the host and ask
// for a repaint.
constexpr double kWheelZoomStep = 1.1;
// The wheel zooms in only below this zoom and out only above the other.
constexpr double kWheelZoomInLimit = 1.0;
constexpr double kWheelZoomOutLimit = 0.01;

// v + d within the int range.
int32_t Add(int32_t v, int64_t d) { return SaturateInt(int64_t{v} + d); }

}  // namespace

void CVelnorView::OnMouseWheel(UINT flags, int delta, CPoint /*point*/) {
  const CSize panel = GetPanelSize();
  const int zone = GetCursorZone();
  const CPoint lastMove = m_panelTracker.GetCurrent(CDragTracker::CONSTRAIN_NONE, FALSE);
  if (m_toolState.GetTool() == TOOL_QUICK_ZOOM && (zone & ZONE_CLIENT) &&
      (flags & MK_CONTROL) && (flags & MK_SHIFT))
    ZoomAtPoint(lastMove, delta > 0 ? m_zoom * kWheelZoomStep : m_zoom / kWheelZoomStep);

  // A panel 2500 wide moves by 25 a notch, or by 250 with Shift.
  const int step = std::max((flags & MK_SHIFT) ? panel.cx / 10 : panel.cx / 100, 1);
  if (zone & ZONE_CLIENT) {
    double z = 0;
    if (delta > 0) {
      if (m_zoom < kWheelZoomInLimit) z = m_zoom * kWheelZoomStep;
    } else if (m_zoom > kWheelZoomOutLimit) {
      z = m_zoom / kWheelZoomStep;
    }
    // z stays 0 when the zoom is already past the limit in the wheel's direction, and the notch
    // then does nothing.
    if (z != 0) {
      ZoomAtPoint(lastMove, z);
      m_feedbackRect.SetRectEmpty();
    }
    return;
  }

  bool moved = false;
  if (zone & ZONE_HSCROLL) {
    if (delta > 0 && m_center.x < panel.cx) {
      m_center.x = Add(m_center.x, step);
      moved = true;
    } else if (delta <= 0 && m_center.x > 0) {
      m_center.x = Add(m_center.x, -step);
      moved = true;
    }
  }
  if (zone & ZONE_VSCROLL) {
    if (delta > 0 && m_center.y < panel.cy) {
      m_center.y = Add(m_center.y, step);
      moved = true;
    } else if (delta <= 0 && m_center.y > 0) {
      m_center.y = Add(m_center.y, -step);
      moved = true;
    }
  }
  if (moved) {
    SetScrollPositions();
    InvalidateView();
  }
}

void CVelnorView::OnVScroll(UINT code, int pos) {
  const int H = GetPanelSize().cy;
  CRect visible = ScreenRectToPanel(m_clientRect);
  visible.NormalizeRect();
  const int page = std::max(visible.Height(), 1);
  // A twentieth of the visible height, but at least 1, so that a click still moves the view when
  // zoomed far in.
  const int line = std::max(page / 20, 1);
  int32_t& y = m_center.y;
  switch (code) {
    case SB_LINEUP:
      if (y < H) y = Add(y, line);
      break;
    case SB_LINEDOWN:
      y = y >= line ? y - line : 0;
      break;
    case SB_PAGEUP:
      if (y < H) y = Add(y, page);
      break;
    case SB_PAGEDOWN:
      y = y > page ? y - page : 0;
      break;
    case SB_THUMBTRACK:
      // The thumb counts down from the panel's top edge: with H = 800, position 200 puts the
      // centre at 600.
      y = SaturateInt(int64_t{H} - pos);
      break;
    default:
      // Other codes leave before the thumb is set or a repaint is asked for.
      return;
  }
  y = std::min(y, H);
  m_host.SetScrollPos(SB_VERT, SaturateInt(int64_t{H} - y));
  InvalidateView();
}

void CVelnorView::OnHScroll(UINT code, int pos) {
  const int W = GetPanelSize().cx;
  CRect visible = ScreenRectToPanel(m_clientRect);
  visible.NormalizeRect();
  const int page = std::max(visible.Width(), 1);
  const int line = std::max(page / 20, 1);
  int32_t& x = m_center.x;
  switch (code) {
    case SB_LINELEFT:
      x = x >= line ? x - line : 0;
      break;
    case SB_LINERIGHT:
      if (x < W) x = Add(x, line);
      break;
    case SB_PAGELEFT:
      x = x > page ? x - page : 0;
      break;
    case SB_PAGERIGHT:
      if (x < W) x = Add(x, page);
      break;
    case SB_THUMBTRACK:
      x = pos;
      break;
    default:
      return;
  }
  // A page to the right can carry x past the panel's right edge, so it is trimmed before the thumb
  // is set.
  x = std::min(x, W);
  m_host.SetScrollPos(SB_HORZ, x);
  InvalidateView();
}
