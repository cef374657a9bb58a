// The mouse tools' part of the scene: the pin-drag cross, the moved and turned previews of the
// selection with the angle text, and the one-shot feedback shape of a drag.
#include <GL/gl.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "app/view/velnor_view.h"
#include "core/draw_flags.h"
#include "core/shape_list.h"
#include "core/units.h"
#include "platform/numbers.h"
#include "platform/type_registry.h"

namespace {

// A temporary shape of a kind with its class defaults in the feedback colour; NULL while the
// kind does not exist.
std::unique_ptr<CShape> FeedbackShape(int32_t type, COLORREF panel) {
  std::unique_ptr<CShape> s = TypeRegistry<CShape>::Instance().Create(type);
  if (s) {
    // Each channel is inverted so the feedback differs from the panel beneath it: a panel of
    // RGB(255, 200, 0) gives RGB(0, 55, 255).
    s->SetLineColor(RGB(255 - GetRValue(panel), 255 - GetGValue(panel), 255 - GetBValue(panel)));
    s->SetLineAlpha(110);
  }
  return s;
}

}  // namespace

// DrawScene calls this last, with the scroll offset still on the modelview matrix, so the
// coordinates here are panel units.
void CVelnorView::DrawToolFeedback(int sceneFlags) {
  // The pick pass finds shapes, not the previews and feedback drawn over them; a one-shot
  // feedback is kept for the screen.
  if ((sceneFlags & SCENE_PICK) != 0 || m_pDocument == nullptr) return;
  CShapeList* root = m_pDocument->GetRootList();
  CArray<CTool>* tools = m_pDocument->GetToolTable();
  const CPoint d = m_panelTracker.GetConstrainedDelta(CDragTracker::CONSTRAIN_SQUARE_OR_AXIS);

  switch (m_toolState.GetTool()) {
    case TOOL_GRIP_DRAG:
      if (m_hitPart == PICK_PIN && m_panelTracker.IsLeftDragging()) {
        const CPoint p = m_panelTracker.GetCurrent(CDragTracker::CONSTRAIN_NONE, TRUE);
        // Dividing by the zoom turns pixels into panel units, so the cross keeps its size on
        // screen: at zoom 0.05 each arm reaches 400 units from the centre along both axes.
        const double s = std::trunc(20 / m_zoom);  // 20 pixels
        glColor4ub(255, 0, 0, 240);
        glBegin(GL_LINES);
        glVertex2d(p.x - s, p.y - s);
        glVertex2d(p.x + s, p.y + s);
        glVertex2d(p.x + s, p.y - s);
        glVertex2d(p.x - s, p.y + s);
        glEnd();
      }
      break;
    case TOOL_MOVE:
      // Without a delta the preview would lie exactly over the selection itself.
      if (root != nullptr && (d.x != 0 || d.y != 0))
        root->DrawDragPreview(nullptr, 1.0, DRAW_DIMMED, d.x, d.y, 0, 0, tools);
      break;
    case TOOL_ROTATE:
      if (root != nullptr && m_hitId != 0 && m_hitPart != 0 && m_panelTracker.IsLeftDragging()) {
        CShape* s = ResolveHitShape();
        if (s == nullptr) break;
        // The mark picks out this shape for DRAW_MARKED_ONLY below. It must be cleared again after
        // the preview, so no early exit may come between the two calls.
        s->SetDragMark(TRUE);
        const double px = s->GetPinX(), py = s->GetPinY();
        const double a = std::atan2(m_downPoint.y - py, m_downPoint.x - px);
        const double b = std::atan2(m_movePoint.y - py, m_movePoint.x - px);
        // The turn from press to mouse about the pin, in degrees and not wrapped: a press at 170
        // and a mouse at -170 give -340, the same turn as 20.
        const double angle = (b - a) * 180 / std::numbers::pi;
        // The step is chosen from the distance on screen, so the pin is brought to client pixels
        // to match the screen tracker's point.
        const CPoint pin = PanelToScreenD(s->GetPinPoint());
        const CPoint at = m_screenTracker.GetCurrent(CDragTracker::CONSTRAIN_NONE, FALSE);
        const double step = AngleStepForDistance(pin.x, pin.y, at.x, at.y);
        const double shown =
            root->DrawDragPreview(nullptr, 1.0, DRAW_DIMMED | DRAW_MARKED_ONLY, 0, 0, angle, step, tools);
        s->SetDragMark(FALSE);
        // The text shows the angle the preview returned, not the raw mouse angle. B0 is the degree
        // sign in cp1252, the encoding the status panes take.
        const std::string text = "Angle: " + FormatFixed(RoundDecimals(shown, 2), 2) +
                                 " \xB0    Step: " + FormatFixed(RoundDecimals(step, 2), 2);
        SetStatusPanes(&text, nullptr, nullptr);
      }
      break;
    default:
      break;
  }

  // Feedback does not depend on the tool switch above, and a rotation whose shape is gone still
  // gets here.
  if (m_feedbackKind == FEEDBACK_NONE) return;
  const COLORREF panel = m_pDocument->GetPanelColor();
  const CRect& r = m_feedbackRect;
  switch (m_feedbackKind) {
    case FEEDBACK_RECT:
      if (auto rect = FeedbackShape(SHAPE_RECT, panel)) {
        rect->SetRectInt(r.left, r.top, r.right, r.bottom);
        rect->Draw(nullptr, m_zoom, DRAW_EDITING, nullptr);
      }
      break;
    case FEEDBACK_ELLIPSE:
      if (auto ellipse = FeedbackShape(SHAPE_ELLIPSE, panel)) {
        ellipse->SetRectInt(r.left, r.top, r.right, r.bottom);
        ellipse->Draw(nullptr, m_zoom, DRAW_EDITING, nullptr);
      }
      break;
    case FEEDBACK_LINE:
      if (auto line = FeedbackShape(SHAPE_LINE, panel)) {
        // The corners are used as start and end, not as a normalised box, so the line keeps its
        // slant in every drag direction.
        line->SetRectPts(CDPoint(r.left, r.top), CDPoint(r.right, r.bottom));
        line->Draw(nullptr, m_zoom, DRAW_EDITING, nullptr);
      }
      break;
    case FEEDBACK_SEGMENTS:
      if (auto line = FeedbackShape(SHAPE_LINE, panel)) {
        // One temporary line is drawn twice, meeting at (right, bottom): with the previous vertex
        // (0, 0), right-bottom (50, 40) and left-top (100, 0), it runs (0, 0) to (50, 40), then to
        // (100, 0).
        line->SetRectPts(CDPoint(m_prevVertex.x, m_prevVertex.y), CDPoint(r.right, r.bottom));
        line->Draw(nullptr, m_zoom, 0, nullptr);
        line->SetRectPts(CDPoint(r.right, r.bottom), CDPoint(r.left, r.top));
        line->Draw(nullptr, m_zoom, 0, nullptr);
      }
      break;
    case FEEDBACK_RUBBER_BAND:
      if (auto rect = FeedbackShape(SHAPE_RECT, panel)) {
        rect->SetRectInt(r.left, r.top, r.right, r.bottom);
        // Only this temporary rectangle is selected. It never joins the root list, so the design's
        // selection is unchanged.
        rect->Select(TRUE);
        rect->DrawSelection(nullptr, m_zoom, SEL_FRAME_ONLY);
      }
      break;
    default:
      break;
  }
  // A drag must set the kind again for each frame that is to show it.
  m_feedbackKind = FEEDBACK_NONE;
  glEnable(GL_BLEND);
}
