// New open paths and their end grips: the end of a hovered shape that a new path starts from,
// the arc tool's circle, and the attachment of a new path to the shape whose end grip the drag
// started on.
#include <cmath>
#include <memory>
#include <numbers>

#include "app/view/velnor_view.h"
#include "core/draw_flags.h"
#include "core/shape.h"
#include "core/shape_list.h"
#include "shapes/my_ellipse.h"
#include "shapes/my_polyline.h"

namespace {

constexpr double kRadToDeg = 180 / std::numbers::pi;

// Two ends closer than one internal unit on both axes make no path (the rule by which the ends
// of a closed chain meet).
bool Coincide(const CDPoint& a, const CDPoint& b) { return std::fabs(a.x - b.x) < 1 && std::fabs(a.y - b.y) < 1; }

}  // namespace

BOOL CVelnorView::HoveredEndPoint(CDPoint& p) {
  if (m_hitId == 0) return FALSE;
  CShapeList* root = GetRootList();
  CShape* hit = root != nullptr ? root->FindById(m_hitId) : nullptr;
  if (hit == root) hit = nullptr;
  const auto* arc = dynamic_cast<const CmyEllipse*>(hit);
  switch (m_hitPart) {
    case PICK_LINE_START:
    case PICK_SPLINE_START:
      if (hit == nullptr) return FALSE;
      p = hit->GetStartPoint();
      return TRUE;
    case PICK_LINE_END:
    case PICK_SPLINE_END:
      if (hit == nullptr) return FALSE;
      p = hit->GetEndPoint();
      return TRUE;
    case PICK_ARC_START:
      if (arc == nullptr) return FALSE;
      p = arc->GetArcStartPoint(TRUE);
      return TRUE;
    case PICK_ARC_END:
      if (arc == nullptr) return FALSE;
      p = arc->GetArcEndPoint(TRUE);
      return TRUE;
    case PICK_VERTEX:
      if (auto* polyline = dynamic_cast<CmyPolyline*>(hit))
        return polyline->GetWorldPoint(m_hitVertex, p, 1) ? TRUE : FALSE;
      return FALSE;
    default:
      m_hitId = 0;
      m_hitPart = 0;
      return FALSE;
  }
}

BOOL CVelnorView::SetArcCircle(CShape& s, const CDPoint& p, const CDPoint& end) const {
  auto* arc = dynamic_cast<CmyEllipse*>(&s);
  const double radius = PointDistance(p, end);
  // Ends that coincide give no circle to run on: such an arc is no object.
  if (arc == nullptr || !(radius > 0)) return FALSE;
  if (m_ctrlDown) {
    // Centred on the grip, starting towards the release point.
    arc->SetCircle(p, radius);
    arc->SetStartAngle(DirectionAngle(end, p) * kRadToDeg);
  } else {
    // Centred on the release point, starting at the grip.
    arc->SetCircle(end, radius);
    arc->SetStartAngle(DirectionAngle(p, end) * kRadToDeg);
  }
  arc->SetSweep(0);
  return TRUE;
}

BOOL CVelnorView::AttachToHoveredEnd(std::unique_ptr<CShape>& s, const CDPoint& end, CShape*& hit) {
  hit = nullptr;
  CShapeList* root = GetRootList();
  if (root == nullptr || !s || !s->IsOpenPath()) return FALSE;
  const bool arcTool = m_toolState.GetTool() == TOOL_ARC;
  while (m_hitId != 0) {
    CShape* found = root->FindById(m_hitId);
    if (found == root) found = nullptr;
    const int part = m_hitPart;
    const bool before = part == PICK_LINE_START || part == PICK_SPLINE_START || part == PICK_ARC_START;
    const bool after = part == PICK_LINE_END || part == PICK_SPLINE_END || part == PICK_ARC_END;
    if (!before && !after) {
      // A box grip, the pin or the path: the new shape starts where the drag did.
      m_hitId = 0;
      m_hitPart = 0;
      continue;
    }
    CDPoint p;
    // A grip whose shape is gone gives no attachment; the shape is placed as without a hover.
    if (found == nullptr || !HoveredEndPoint(p)) return FALSE;
    hit = found;
    if (arcTool) {
      if (!SetArcCircle(*s, p, end)) {
        s.reset();  // a circle of no radius
        return TRUE;
      }
    } else if (Coincide(p, end)) {
      s.reset();  // released on the grip itself: a path of no length is no object
      return TRUE;
    } else if (part == PICK_ARC_START) {
      s->SetRectPts(end, p);  // the new path ends at the arc's start
    } else {
      s->SetRectPts(p, end);
    }
    m_pDocument->SaveUndoSnapshot();
    // The snapshot may have replaced the list the design showed, and the hovered shape with it.
    root = GetRootList();
    hit = root != nullptr ? root->FindById(m_hitId) : nullptr;
    if (hit == nullptr || hit == root) {
      hit = nullptr;
      s.reset();
      return TRUE;
    }
    s->CopyAttributes(*hit);
    CShape* placed = s.get();
    // A new arc on a line's start has no end there to join: it goes on top.
    const bool linked = arcTool && (part == PICK_LINE_START || part == PICK_SPLINE_START)
                            ? root->AddTail(placed, 0) == 0
                        : before ? root->InsertBefore(m_hitId, placed) == 1
                                 : root->InsertAfter(m_hitId, placed) == 1;
    if (!linked) {
      s.reset();
      return TRUE;
    }
    s.release();
    if (arcTool) m_arcShape = placed;
    placed->Select(TRUE);
    placed->SaveState();
    return TRUE;
  }
  return FALSE;
}
