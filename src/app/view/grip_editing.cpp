// Grip editing: a left drag on a grip of a selected shape reshapes it live, and the release
// commits the final position. The press saves the shape's geometry; the first change of the drag
// takes its one undo snapshot and marks the shape as being edited; every end of the drag clears
// that mark again.
#include "app/view/velnor_view.h"
#include "core/draw_flags.h"
#include "core/shape.h"
#include "core/shape_list.h"
#include "shapes/my_ellipse.h"
#include "shapes/my_line.h"
#include "shapes/my_polyline.h"
#include "shapes/my_spline.h"

namespace {

// The point a grip takes: the tracker's constraint mode and whether it is snapped.
struct GripPoint {
  int mode;
  BOOL snap;
};

GripPoint GripPointFor(int part) {
  switch (part) {
    case PICK_LINE_START:
    case PICK_LINE_END:
    case PICK_SPLINE_END:
    case PICK_SPLINE_START:
    case PICK_VERTEX:
      return {CDragTracker::CONSTRAIN_SQUARE_OR_AXIS, TRUE};
    case PICK_SPLINE_CONTROL1:
    case PICK_SPLINE_CONTROL2:
    case PICK_BULGE:
    case PICK_ARC_START:
    case PICK_ARC_END:
      return {CDragTracker::CONSTRAIN_NONE, FALSE};
    default:  // box grips and the pin
      return {CDragTracker::CONSTRAIN_NONE, TRUE};
  }
}

CDPoint ToD(CPoint p) { return CDPoint(p.x, p.y); }

}  // namespace

CShape* CVelnorView::GripDragShape() {
  CShapeList* root = GetRootList();
  if (root == nullptr || m_gripDragId == 0) return nullptr;
  CShape* s = root->FindById(m_gripDragId);
  return s == root ? nullptr : s;
}

void CVelnorView::BeginGripDrag() {
  EndGripDrag();
  if (m_hitId == 0 || m_hitPart == 0) return;
  m_gripDragId = m_hitId;
  CShape* s = GripDragShape();
  if (s == nullptr) {
    m_gripDragId = 0;
    return;
  }
  // The drag may restart from the geometry the shape has now.
  s->SaveState();
  m_gripChangeDue = true;
}

void CVelnorView::EndGripDrag() {
  if (CShape* s = GripDragShape()) s->SetEditing(FALSE);
  m_gripDragId = 0;
  m_gripChangeDue = false;
}

bool CVelnorView::IsGripDragRunning() const { return m_gripDragId != 0; }

void CVelnorView::BeforeGripChange(CShape*& shape) {
  if (!m_gripChangeDue) return;
  m_gripChangeDue = false;
  if (m_pDocument != nullptr) m_pDocument->SaveUndoSnapshot();
  // The snapshot copies the shapes; the live one is looked up again in case the list moved.
  shape = GripDragShape();
  if (shape != nullptr) shape->SetEditing(TRUE);
}

void CVelnorView::GripDragMove() {
  // Only the drag that this press began, on the grip it began on, is applied.
  if (m_gripDragId == 0 || m_hitId != m_gripDragId) return;
  CShape* s = GripDragShape();
  if (s == nullptr) return;
  const GripPoint g = GripPointFor(m_hitPart);
  const CPoint p = m_panelTracker.GetCurrent(g.mode, g.snap);
  // A move that has not left the press point yet (a click, or a repeated motion report) changes
  // nothing and takes no undo step.
  if (m_gripChangeDue && p == m_panelTracker.GetStart(g.snap)) return;
  BeforeGripChange(s);
  if (s == nullptr) return;
  // The pin is applied at the release only; until then the scene draws a cross at the mouse.
  const int result = m_hitPart == PICK_PIN ? 2 : DragGrip(s, ToD(p));
  if (result == 2) {
    m_hCursor = IDC_CURSOR_GRIP_DRAG;
    m_host.SetCursor(m_hCursor);
  }
  if (result != 0) InvalidateView();
}

void CVelnorView::GripDragRelease(CPoint point) {
  const bool moved = m_panelTracker.GetDragRect(nullptr, CDragTracker::CONSTRAIN_NONE) != 0;
  if (m_gripDragId != 0 && m_hitId == m_gripDragId && moved) {
    CShape* s = GripDragShape();
    if (s != nullptr) BeforeGripChange(s);
    if (s != nullptr) {
      const GripPoint g = GripPointFor(m_hitPart);
      DragGrip(s, ToD(m_panelTracker.GetEnd(g.mode, g.snap)));
    }
  }
  EndGripDrag();
  if (!moved) ToggleSubState(0);
  if (m_hitId != 0) {
    InvalidateView();
    PickAt(point, 2);
    OnSetCursor(HTCLIENT);
  }
}

int CVelnorView::ReapplyGrip() {
  if (m_gripDragId == 0 || m_hitId != m_gripDragId) return 0;
  CShape* shape = GripDragShape();
  if (shape != nullptr) BeforeGripChange(shape);
  if (shape == nullptr) return 0;
  shape->RestoreState();
  const CPoint p = m_panelTracker.GetCurrent(CDragTracker::CONSTRAIN_NONE, TRUE);
  return DragGrip(shape, ToD(p));
}

int CVelnorView::DragGrip(CShape* shape, CDPoint point) {
  if (shape == nullptr) return 0;
  CDRect box = shape->GetRect();
  CDPoint local = shape->WorldToLocal(point);
  const double w = shape->GetWidth();
  const double h = shape->GetHeight();

  switch (m_hitPart) {
    case PICK_PIN:
      shape->MovePin(point.x, point.y, 1);
      return 2;
    case PICK_LINE_START:
      shape->SetStartPoint(point);
      return 2;
    case PICK_LINE_END:
      shape->SetEndPoint(point);
      return 2;
    case PICK_BULGE:
      if (auto* line = dynamic_cast<CmyLine*>(shape)) line->SetBulgeFromPoint(point);
      return 2;
    case PICK_SPLINE_CONTROL1:
    case PICK_SPLINE_CONTROL2:
      if (auto* spline = dynamic_cast<CmySpline*>(shape))
        spline->SetControlPoint(m_hitPart == PICK_SPLINE_CONTROL1 ? 1 : 2, point);
      return 2;
    case PICK_SPLINE_START:
    case PICK_SPLINE_END: {
      auto* spline = dynamic_cast<CmySpline*>(shape);
      if (spline == nullptr) return 2;
      const bool start = m_hitPart == PICK_SPLINE_START;
      const bool rotateOnly = m_toolState.GetCurrentTool() == TOOL_ROTATE || (m_ctrlDown && !m_shiftDown);
      const bool rotateAndMove = !rotateOnly && m_shiftDown && !m_ctrlDown;
      if (rotateOnly || rotateAndMove) {
        // The turn always starts again from the press state, about the other end.
        spline->RestoreState();
        const CDPoint pivot = start ? spline->GetEndPoint() : spline->GetStartPoint();
        spline->RotateAbout(pivot, ToD(m_panelTracker.GetStart(TRUE)), point);
      }
      if (!rotateOnly && !(m_ctrlDown && m_shiftDown)) {
        if (start)
          spline->MoveStartPoint(point);
        else
          spline->MoveEndPoint(point);
      }
      return 2;
    }
    case PICK_VERTEX:
      if (auto* polyline = dynamic_cast<CmyPolyline*>(shape)) polyline->MovePoint(m_hitVertex, local);
      return 2;
    case PICK_ARC_START:
    case PICK_ARC_END: {
      auto* arc = dynamic_cast<CmyEllipse*>(shape);
      if (arc == nullptr) return 1;
      // Onto the circle of the smaller axis; an arc without extent has nothing to scale by.
      const CDPoint c = arc->GetCenter(FALSE);
      if (w > h)
        local.x = (local.x - c.x) * h / w + c.x;
      else if (h != 0)
        local.y = (local.y - c.y) * w / h + c.y;
      double step = 0;
      if (!m_shiftDown) {
        const CPoint a = PanelToScreenD(local), b = PanelToScreenD(c);
        step = AngleStepForDistance(a.x, a.y, b.x, b.y);
      }
      if (m_hitPart == PICK_ARC_START)
        arc->DragStartPoint(local, step);
      else
        arc->DragEndPoint(local, step);
      InvalidateView();
      return 1;
    }
    default: {
      // The box grips: free, aspect kept (Shift) or aspect kept about the centre (Ctrl). Both keys,
      // or a key on a shape with a locked width or height, leave the size as it is.
      const bool locked = shape->IsWidthProtected() || shape->IsHeightProtected();
      const bool resize = !(m_shiftDown && m_ctrlDown) && !((m_shiftDown || m_ctrlDown) && locked);
      if (resize) box.ResizeByHandle(local, m_hitPart, m_shiftDown ? 1 : (m_ctrlDown ? 2 : 0));
      shape->FitToRect(box, 1);
      return 1;
    }
  }
}

void CVelnorView::OnCaptureLost() {
  // The release will not come here: the drag ends now, keeping what it has changed.
  if (IsGripDragRunning()) EndRunningDrag();
}
