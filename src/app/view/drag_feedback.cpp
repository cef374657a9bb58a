// The feedback shapes of a running drag (drawn once by the next scene) and the status-bar texts
// of drags and of the selected shape.
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/view/velnor_view.h"
#include "core/draw_flags.h"
#include "core/shape.h"
#include "core/shape_list.h"
#include "core/units.h"
#include "shapes/my_polyline.h"

namespace {

constexpr const char* kHelpText = "For Help, press F1";

// Takes p by value, so the caller's point stays as it was; with centre (100, 100), the point (130,
// 120) becomes (70, 80).
CPoint Mirrored(CPoint p, const CPoint& centre) {
  MirrorPointX(p, centre);
  MirrorPointY(p, centre);
  return p;
}

}  // namespace

// Returns FALSE and leaves the stored feedback alone when no left drag runs. The pixel tracker
// decides that, while the corners come from the panel tracker, so they are in snapped panel units.
BOOL CVelnorView::FeedbackRect(int kind) {
  if (!m_screenTracker.IsLeftDragging()) return FALSE;
  CRect r;
  // With Ctrl the press point is the centre: the mouse point is one corner and its mirror image
  // the opposite one, in either order, hence the normalising.
  if (m_ctrlDown) {
    const CPoint c = m_panelTracker.GetStart(TRUE);
    const CPoint p = m_panelTracker.GetCurrent(CDragTracker::CONSTRAIN_SQUARE_LONGER, TRUE);
    r = CRect(p, Mirrored(p, c));
    r.NormalizeRect();
  } else {
    // Shift squares the box for the drawing tools, so a drag of (30, -20) becomes (30, -30); the
    // select tool's box follows the mouse freely.
    const int mode =
        m_toolState.GetTool() == TOOL_SELECT ? CDragTracker::CONSTRAIN_NONE : CDragTracker::CONSTRAIN_SQUARE_LONGER;
    r = CRect(m_panelTracker.GetStart(TRUE), m_panelTracker.GetCurrent(mode, TRUE));
  }
  m_feedbackRect = r;
  m_feedbackKind = kind;
  InvalidateView();
  UpdateStatusText(STATUS_RECT);
  return TRUE;
}

BOOL CVelnorView::FeedbackRubberBand() {
  if (FeedbackRect(FEEDBACK_RUBBER_BAND)) return TRUE;
  // Without a drag, a band left from an earlier one must go, or it would stay stored for the next
  // scene.
  ClearStaleFeedback();
  return FALSE;
}

BOOL CVelnorView::FeedbackLine() {
  if (!m_screenTracker.IsLeftDragging()) return FALSE;
  CDPoint start(m_panelTracker.GetStart(TRUE).x, m_panelTracker.GetStart(TRUE).y);
  HoveredEndPoint(start);
  // The rectangle serves as a start and an end point here. It is not normalised, because swapping
  // corners would lose the line's direction.
  m_feedbackRect = CRect(CPoint(RoundToInt(start.x), RoundToInt(start.y)),
                         m_panelTracker.GetCurrent(CDragTracker::CONSTRAIN_SQUARE_OR_AXIS, TRUE));
  m_feedbackKind = FEEDBACK_LINE;
  InvalidateView();
  UpdateStatusText(STATUS_LINE);
  return TRUE;
}

BOOL CVelnorView::FeedbackVertex() {
  if (!m_screenTracker.IsLeftDragging()) return FALSE;
  // The start is the raw press point, while the moving end is snapped.
  m_feedbackRect =
      CRect(m_panelTracker.GetStart(FALSE), m_panelTracker.GetCurrent(CDragTracker::CONSTRAIN_SQUARE_OR_AXIS, TRUE));
  m_feedbackKind = FEEDBACK_SEGMENTS;
  InvalidateView();
  return TRUE;
}

BOOL CVelnorView::FeedbackEllipse(BOOL circle) {
  if (!m_screenTracker.IsLeftDragging()) return FALSE;
  CRect r;
  if (circle) {
    // The circle about the press point, or about the end grip the drag started on.
    CDPoint centre(m_panelTracker.GetStart(TRUE).x, m_panelTracker.GetStart(TRUE).y);
    HoveredEndPoint(centre);
    const CPoint c(RoundToInt(centre.x), RoundToInt(centre.y));
    // Shift must be held for the constraint to act, so Ctrl alone changes nothing here. With both
    // keys a drag of (30, 20) becomes (30, 30), a radius of 42.
    const CPoint p = m_panelTracker.GetCurrent(
        m_ctrlDown ? CDragTracker::CONSTRAIN_SQUARE_LONGER : CDragTracker::CONSTRAIN_NONE, TRUE);
    const int radius = RoundToInt(PointDistance(centre, CDPoint(p.x, p.y)));
    // The sums are formed in 64 bits and clamped, so a large radius cannot overflow. The second
    // and fourth values are in descending order, which the normalising puts right.
    r = CRect(SaturateInt(int64_t{c.x} - radius), SaturateInt(int64_t{c.y} + radius),
              SaturateInt(int64_t{c.x} + radius), SaturateInt(int64_t{c.y} - radius));
    r.NormalizeRect();
  } else if (m_ctrlDown) {
    const CPoint c = m_panelTracker.GetStart(TRUE);
    const CPoint p = m_panelTracker.GetCurrent(CDragTracker::CONSTRAIN_SQUARE_LONGER, TRUE);
    r = CRect(p, Mirrored(p, c));
    r.NormalizeRect();
  } else {
    r = CRect(m_panelTracker.GetStart(TRUE), m_panelTracker.GetCurrent(CDragTracker::CONSTRAIN_SQUARE_LONGER, TRUE));
  }
  m_feedbackRect = r;
  m_feedbackKind = FEEDBACK_ELLIPSE;
  InvalidateView();
  UpdateStatusText(STATUS_RECT);
  return TRUE;
}

BOOL CVelnorView::ClearStaleFeedback() {
  // Returning early when nothing is stored or shown spares a repaint on each idle call.
  if (m_feedbackRect.IsRectNull() && !m_feedbackShown) return FALSE;
  m_feedbackRect.SetRectEmpty();
  m_feedbackShown = FALSE;
  InvalidateView();
  return TRUE;
}

std::string CVelnorView::DragStatusText(int statusMode, int dx, int dy) const {
  const uint32_t u = m_pDocument != nullptr ? m_pDocument->GetDisplay().GetUnit() : 0;
  switch (statusMode) {
    case STATUS_RECT:
      // Multiplying by 1.0 moves the value to double before the sign is dropped or a square is
      // formed, so extreme deltas do not overflow an int.
      return "Width= " + InternalLengthText(std::abs(double{1.0} * dx), u) +
             "   ,   Height= " + InternalLengthText(std::abs(double{1.0} * dy), u);
    case STATUS_LINE:
      return "Dx= " + InternalLengthText(dx, u) + "   ,   Dy= " + InternalLengthText(dy, u) +
             "   ,   Length= " + InternalLengthText(std::sqrt(double{1.0} * dx * dx + double{1.0} * dy * dy), u);
    case STATUS_CIRCLE:
      // The delta is a radius here: (30, 40) has length 50 and gives a diameter of 100.
      return "Diameter= " + InternalLengthText(2 * std::sqrt(double{1.0} * dx * dx + double{1.0} * dy * dy), u);
    default:
      return kHelpText;
  }
}

// Returns FALSE only when a shape's text is wanted and no primary shape is selected; both panes
// are still updated then, the first with the help text.
BOOL CVelnorView::UpdateStatusText(int statusMode) {
  std::string pane0 = kHelpText;
  const uint32_t u = m_pDocument != nullptr ? m_pDocument->GetDisplay().GetUnit() : 0;
  BOOL result = TRUE;
  const int tool = m_toolState.GetTool();
  switch (statusMode) {
    case STATUS_RECT:
    case STATUS_LINE:
    case STATUS_CIRCLE: {
      // The delta the feedback shows and the release creates: with Shift the constrained one
      // (a square of the longer side for boxes, 45 degrees or an axis for lines), so the text
      // never disagrees with the drawn shape.
      int mode = CDragTracker::CONSTRAIN_SQUARE_OR_AXIS;
      if (statusMode == STATUS_RECT)
        mode = tool == TOOL_SELECT ? CDragTracker::CONSTRAIN_NONE : CDragTracker::CONSTRAIN_SQUARE_LONGER;
      else if (statusMode == STATUS_CIRCLE)
        mode = m_ctrlDown ? CDragTracker::CONSTRAIN_SQUARE_LONGER : CDragTracker::CONSTRAIN_NONE;
      const CPoint d = m_panelTracker.GetConstrainedDelta(mode);
      int64_t dx = d.x, dy = d.y;
      // A box drawn about its centre is twice the delta, so 30 reads as a width of 60. The circle
      // is left out because its text doubles the length itself.
      if (m_ctrlDown && statusMode != STATUS_CIRCLE) {
        dx *= 2;
        dy *= 2;
      }
      pane0 = DragStatusText(statusMode, SaturateInt(dx), SaturateInt(dy));
      break;
    }
    case STATUS_SHAPE_DRAG:
    case STATUS_SHAPE: {
      CShapeList* root = GetRootList();
      const CShape* primary = root != nullptr ? root->GetPrimarySelected() : nullptr;
      if (primary != nullptr) {
        const CPoint d = statusMode == STATUS_SHAPE_DRAG
                             ? m_panelTracker.GetConstrainedDelta(CDragTracker::CONSTRAIN_SQUARE_OR_AXIS)
                             : CPoint(0, 0);
        // The display unit is combined with a flag telling a running drag (0x100) from a shape at
        // rest (0x200), whose delta is zero.
        const int word = static_cast<int>(u | (statusMode == STATUS_SHAPE_DRAG ? 0x100u : 0x200u));
        primary->GetStatusText(pane0, word, d.x, d.y);
      } else {
        result = FALSE;
      }
      break;
    }
    default:
      break;
  }
  // The position pane shows the snapped mouse point without the Shift constraint, so it can differ
  // from the drawn corner.
  const CPoint at = m_panelTracker.GetCurrent(CDragTracker::CONSTRAIN_NONE, TRUE);
  const std::string pane1 = "X = " + InternalLengthText(at.x, u) + "      Y = " + InternalLengthText(at.y, u);
  // A shape may leave its text empty; the pane then keeps what it showed before.
  if (!pane0.empty()) m_host.SetStatusPane(0, pane0);
  m_host.SetStatusPane(1, pane1);
  return result;
}
