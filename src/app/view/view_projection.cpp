// The mapping between client pixels and panel units, zoom and scrolling.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "app/view/velnor_view.h"

namespace {

// v truncated toward zero into the int range; NaN gives 0. Points far outside the window (or
// the panel) then land on the edge of the range instead of overflowing.
int32_t TruncToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}

bool IsEmptyExtent(int w, int h) { return w <= 0 || h <= 0; }

}  // namespace

void CVelnorView::SetupProjection(unsigned /*renderMode*/) {
  const int cw = m_clientSize.cx, ch = m_clientSize.cy;
  const CSize panel = GetPanelSize();
  glViewport(0, 0, std::max(cw, 0), std::max(ch, 0));
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Nothing can be shown in an empty window or of an empty panel, and the aspects below would
  // divide by zero.
  if (IsEmptyExtent(cw, ch) || IsEmptyExtent(panel.cx, panel.cy)) return;
  const double W = panel.cx, H = panel.cy;
  const double windowAspect = ch != 0 ? static_cast<double>(cw) / ch : cw;
  const double panelAspect = W / H;
  double baseScale;
  if (panelAspect < windowAspect) {
    m_orthoExtent = CSize{TruncToInt(W * windowAspect / panelAspect), panel.cy};
    SetOrtho();
    baseScale = H / ch;
  } else {
    m_orthoExtent = CSize{panel.cx, TruncToInt(H * panelAspect / windowAspect)};
    SetOrtho();
    baseScale = W / cw;
  }
  m_glScale = baseScale * m_zoom;
  const float s = static_cast<float>(m_glScale);
  glScalef(s, s, s);
}

void CVelnorView::SetOrtho() { gluOrtho2D(0, m_orthoExtent.cx, 0, m_orthoExtent.cy); }

void CVelnorView::UpdateHalfView() {
  // m_zoom stays within its bounds, so both are finite; kept as doubles, as they may exceed the
  // int range when zoomed far out.
  m_halfViewX = std::trunc(m_clientSize.cx / m_zoom / 2 + 0.5);
  m_halfViewY = std::trunc(m_clientSize.cy / m_zoom / 2 + 0.5);
}

CPoint CVelnorView::ScreenToPanel(CPoint p) const {
  const double z = m_zoom;
  return CPoint(TruncToInt(p.x / z + m_center.x - m_halfViewX + 0.5),
                TruncToInt((m_clientSize.cy - static_cast<double>(p.y)) / z + m_center.y - m_halfViewY + 0.5));
}

CDPoint CVelnorView::ScreenToPanelD(CPoint p) const {
  const double z = m_zoom;
  return CDPoint(p.x / z + m_center.x - m_halfViewX,
                 (m_clientSize.cy - static_cast<double>(p.y)) / z + m_center.y - m_halfViewY);
}

CPoint CVelnorView::PanelToScreen(CPoint q) const {
  return PanelToScreenD(CDPoint(static_cast<double>(q.x), static_cast<double>(q.y)));
}

CPoint CVelnorView::PanelToScreenD(const CDPoint& q) const {
  const double z = m_zoom;
  const double x = std::trunc((q.x - m_center.x + m_halfViewX) * z);
  const double y = std::trunc((q.y - m_center.y + m_halfViewY) * z);
  return CPoint(TruncToInt(x), TruncToInt(m_clientSize.cy - y));
}

CRect CVelnorView::ScreenRectToPanel(const CRect& r) const {
  return CRect(ScreenToPanel(r.TopLeft()), ScreenToPanel(r.BottomRight()));
}

CRect CVelnorView::PanelRectToScreen(const CRect& r) const {
  return CRect(PanelToScreen(r.TopLeft()), PanelToScreen(r.BottomRight()));
}

CRect CVelnorView::PanelDRectToScreen(const CDRect& r) const {
  return CRect(PanelToScreenD(CDPoint(r.left, r.top)), PanelToScreenD(CDPoint(r.right, r.bottom)));
}

bool CVelnorView::SetZoom(double z) {
  if (!(z > 0) || !std::isfinite(z)) return false;
  m_zoom = std::clamp(z, kMinZoom, kMaxZoom);
  return true;
}

void CVelnorView::ZoomAll() {
  const int cw = m_clientSize.cx, ch = m_clientSize.cy;
  const CSize panel = GetPanelSize();
  if (IsEmptyExtent(panel.cx, panel.cy)) return;
  if (IsEmptyExtent(cw, ch)) {
    // The window has no size yet (it is not shown): fit once it has.
    m_fitPending = true;
    return;
  }
  m_fitPending = false;
  const double windowAspect = static_cast<double>(cw) / ch;
  const double panelAspect = static_cast<double>(panel.cx) / panel.cy;
  SetZoom(panelAspect < windowAspect ? static_cast<double>(ch) / panel.cy : static_cast<double>(cw) / panel.cx);
  UpdateHalfView();
  m_center = CPoint(panel.cx / 2, panel.cy / 2);
  SetScrollPositions();
  InvalidateView();
}

void CVelnorView::ZoomToRect(CRect r) {
  r.NormalizeRect();
  const CRect pr = ScreenRectToPanel(r);
  SetZoom(m_zoom * GetZoomRatio(r, m_clientRect));
  UpdateHalfView();
  m_center = pr.CenterPoint();
  SetScrollPositions();
  InvalidateView();
}

void CVelnorView::ZoomAtPoint(CPoint panelPoint, double newZoom) {
  if (!SetZoom(newZoom)) return;
  UpdateHalfView();
  const CPoint q = ScreenToPanel(m_lastMouse);
  m_center += panelPoint - q;
  ClampCenter();
  SetScrollPositions();
  InvalidateView();
}

double CVelnorView::GetZoomRatio(CRect rect, CRect client) {
  rect.NormalizeRect();
  client.NormalizeRect();
  const double rw = rect.Width(), rh = rect.Height();
  const double cw = client.Width(), ch = client.Height();
  const double rx = rw != 0 ? cw / rw : (rh != 0 ? ch / rh : 1.0);
  const double ry = rh != 0 ? ch / rh : 1.0;
  return ry < rx ? ry : rx;
}

void CVelnorView::ClampCenter() {
  const CSize panel = GetPanelSize();
  m_center.x = std::max(std::min(m_center.x, panel.cx), 0);
  m_center.y = std::max(std::min(m_center.y, panel.cy), 0);
}

void CVelnorView::ClampAndScroll() {
  ClampCenter();
  SetScrollPositions();
  InvalidateView();
}

void CVelnorView::SetScrollPositions() {
  const CSize panel = GetPanelSize();
  m_host.SetScrollPos(SB_HORZ, m_center.x);
  // The thumb at the top shows the panel's top edge.
  m_host.SetScrollPos(SB_VERT, SaturateInt(int64_t{panel.cy} - m_center.y));
}

int CVelnorView::GetCursorZone() {
  // As before every paint, the projection is set up again (a pick pass may have left its own).
  if (m_host.MakeCurrent()) SetupProjection(GL_RENDER);
  return CursorZoneOf(m_clientRect, m_host.GetWindowRect(), m_host.GetCursorPos());
}

int CVelnorView::CursorZoneOf(const CRect& c, const CRect& w, CPoint p) {
  if (c.PtInRect(p)) return ZONE_CLIENT;
  int zone = 0;
  if (p.x > c.right) {
    zone |= ZONE_RIGHT;
    if (p.x < w.right) zone |= ZONE_VSCROLL;
  }
  if (p.y > c.bottom) {
    zone |= ZONE_BELOW;
    if (p.y < w.bottom) zone |= ZONE_HSCROLL;
  }
  if (p.x < c.left) zone |= ZONE_LEFT;
  if (p.y < c.top) zone |= ZONE_ABOVE;
  return zone;
}
