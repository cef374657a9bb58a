#include "app/view/drag_tracker.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// One axis of the snap: the nearest origin + k * step, a tie going away from the origin. Formed
// in 64 bits, so an origin or point at the edge of the int range cannot overflow.
int32_t SnapAxis(int32_t v, int32_t origin, int32_t step) {
  // A step of 0 (a pitch below 0.01 mm, or 0 in a file) leaves the axis unsnapped.
  if (step == 0) return v;
  const int64_t s = step < 0 ? -int64_t{step} : int64_t{step};
  const int64_t d = int64_t{v} - origin;
  const int64_t k = v > origin ? (d + s / 2) / s : (d - s / 2) / s;
  return SaturateInt(k * s + origin);
}

// |dx / dy| in floating point: infinite for dy = 0, NaN (no ratio) when both are 0.
double Ratio(int64_t dx, int64_t dy) {
  if (dy == 0) {
    return dx == 0 ? std::numeric_limits<double>::quiet_NaN() : std::numeric_limits<double>::infinity();
  }
  return std::fabs(static_cast<double>(dx) / static_cast<double>(dy));
}

int64_t Abs(int64_t v) { return v < 0 ? -v : v; }
// The sign, with 0 counting as +1.
int64_t Sign(int64_t v) { return v < 0 ? -1 : 1; }

// 0 when the normalised rectangle is null or has neither width nor height, 1 when one of them is
// 0 (a drag along an axis), 2 otherwise.
int ClassifyDrag(const CRect& r) {
  CRect n = r;
  n.NormalizeRect();
  const bool noWidth = n.Width() == 0;
  const bool noHeight = n.Height() == 0;
  if (n.IsRectNull() || (noWidth && noHeight)) return 0;
  if (noWidth || noHeight) return 1;
  return 2;
}

}  // namespace

UINT CDragTracker::OnLButtonDown(UINT flags, CPoint p) {
  m_downFlags = m_lastFlags = flags;
  m_downPt = p;
  m_leftDragging = m_firstMove = TRUE;
  UpdateKeyFlags(flags);
  return flags & MK_SHIFT;
}

BOOL CDragTracker::OnLButtonUp(UINT flags, CPoint p) {
  m_upFlags = m_lastFlags = flags;
  m_upPt = p;
  const BOOL wasDragging = m_leftDragging;
  m_leftDragging = m_firstMove = FALSE;
  UpdateKeyFlags(flags);
  return wasDragging;
}

void CDragTracker::OnRButtonDown(UINT flags, CPoint p) {
  m_rDownFlags = m_lastFlags = flags;
  m_rDownPt = p;
  m_rightDragging = TRUE;
  UpdateKeyFlags(flags);
}

void CDragTracker::OnRButtonUp(UINT flags, CPoint p) {
  m_rUpFlags = m_lastFlags = flags;
  m_rUpPt = p;
  m_rightDragging = FALSE;
  UpdateKeyFlags(flags);
}

int CDragTracker::OnMouseMove(UINT flags, CPoint p) {
  m_prevPt = m_curPt;
  m_curPt = p;
  m_moveFlags = m_lastFlags = flags;
  UpdateKeyFlags(flags);
  // The release happened where this window did not see it.
  if (m_leftDragging && !(flags & MK_LBUTTON)) m_leftDragging = FALSE;
  if (m_rightDragging && !(flags & MK_RBUTTON)) m_rightDragging = FALSE;
  if (m_firstMove) {
    m_firstMove = FALSE;
    return 1;
  }
  return 0;
}

UINT CDragTracker::UpdateKeyFlags(UINT flags) {
  m_ctrlDown = (flags & MK_CONTROL) != 0 ? TRUE : FALSE;
  m_shiftDown = (flags & MK_SHIFT) != 0 ? TRUE : FALSE;
  return flags & MK_SHIFT;
}

CPoint CDragTracker::Snap(CPoint p) const {
  if (!m_snap) return p;
  return CPoint(SnapAxis(p.x, m_origin.x, m_step.cx), SnapAxis(p.y, m_origin.y, m_step.cy));
}

CPoint CDragTracker::GetStart(BOOL snap) const { return snap ? Snap(m_downPt) : m_downPt; }

CPoint CDragTracker::GetRightStart(BOOL snap) const { return snap ? Snap(m_rDownPt) : m_rDownPt; }

CPoint CDragTracker::GetCurrent(int mode, BOOL snap) const {
  const CPoint p = (mode != 0 && (m_moveFlags & MK_SHIFT)) ? m_downPt + GetConstrainedDelta(mode) : m_curPt;
  return snap ? Snap(p) : p;
}

CPoint CDragTracker::GetConstrainedDelta(int mode) const {
  if (!m_leftDragging) return CPoint(0, 0);
  const CPoint cur = Snap(m_curPt);
  const CPoint down = Snap(m_downPt);
  int64_t dx = int64_t{cur.x} - down.x;
  int64_t dy = int64_t{cur.y} - down.y;
  if (m_moveFlags & MK_SHIFT) {
    const double r = Ratio(dx, dy);
    if (mode == CONSTRAIN_SQUARE_OR_AXIS) {
      if (r > 0.8 && r < 1.2) {
        // 45 degrees with the shorter side.
        if (r > 1)
          dx = Sign(dx) * Abs(dy);
        else
          dy = Sign(dy) * Abs(dx);
      } else if (Abs(dy) < Abs(dx)) {
        dy = 0;
      } else {
        dx = 0;
      }
    } else if (mode == CONSTRAIN_SQUARE_LONGER) {
      if (Abs(dy) < Abs(dx))
        dy = Abs(dx) * Sign(dy);
      else
        dx = Abs(dy) * Sign(dx);
    }
  }
  return CPoint(SaturateInt(dx), SaturateInt(dy));
}

CPoint CDragTracker::GetEnd(int mode, BOOL snap) const {
  CPoint e = m_upPt;
  if (mode != 0 && (m_moveFlags & MK_SHIFT)) {
    const CPoint s = Snap(m_downPt);
    const CPoint u = Snap(m_upPt);
    int64_t dx = int64_t{u.x} - s.x;
    int64_t dy = int64_t{u.y} - s.y;
    const double r = Ratio(dx, dy);
    if (mode == CONSTRAIN_SQUARE_OR_AXIS) {
      // The release band is wider than the 0.8 to 1.2 of the running drag.
      if (r > 0.71 && r < 1.4) {
        if (Abs(dx) > Abs(dy))
          dx = Sign(dx) * Abs(dy);
        else
          dy = Sign(dy) * Abs(dx);
        e = CPoint(SaturateInt(int64_t{m_downPt.x} + dx), SaturateInt(int64_t{m_downPt.y} + dy));
      } else if (Abs(dy) < Abs(dx)) {
        e = CPoint(m_upPt.x, m_downPt.y);
      } else {
        e = CPoint(m_downPt.x, m_upPt.y);
      }
    } else if (mode == CONSTRAIN_SQUARE_LONGER) {
      if (Abs(dy) < Abs(dx))
        e = CPoint(m_upPt.x, SaturateInt(int64_t{m_downPt.y} + Sign(dy) * Abs(dx)));
      else
        e = CPoint(SaturateInt(int64_t{m_downPt.x} + Sign(dx) * Abs(dy)), m_upPt.y);
    }
  }
  return snap ? Snap(e) : e;
}

int CDragTracker::GetDragRect(CRect* out, int mode) const {
  const CPoint s = Snap(m_downPt);
  const CPoint e = m_leftDragging ? s + GetConstrainedDelta(mode) : GetEnd(mode, TRUE);
  const CRect r(s.x, s.y, e.x, e.y);
  if (out) *out = r;
  return ClassifyDrag(r);
}

int CDragTracker::GetRightDragRect(CRect* out) const {
  const CPoint e = m_rightDragging ? m_curPt : m_rUpPt;
  const CRect r(m_rDownPt.x, m_rDownPt.y, e.x, e.y);
  if (out) *out = r;
  return ClassifyDrag(r);
}

BOOL CDragTracker::SetSnap(BOOL on) {
  const BOOL previous = m_snap;
  m_snap = on;
  return previous;
}

void CDragTracker::SetSnapStep(int x, int y) { m_step = CSize{x, y}; }

void CDragTracker::SetOrigin(int x, int y) { m_origin = CPoint(x, y); }

void CDragTracker::CancelDrags() {
  m_leftDragging = FALSE;
  m_rightDragging = FALSE;
  m_firstMove = FALSE;
}
