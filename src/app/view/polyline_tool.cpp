// The polyline tool's part of the mouse handling and of the placement: the feedback of a new
// chain, of an extension from an end and of an insertion before a vertex, new vertices dragged
// from a vertex grip, and the vertex deleted by a right press.
#include <memory>
#include <utility>

#include "app/view/velnor_view.h"
#include "core/shape.h"
#include "core/shape_list.h"
#include "core/units.h"
#include "shapes/my_polyline.h"

CmyPolyline* CVelnorView::HoveredVertexPolyline() {
  if (m_hitId == 0 || m_hitPart != PICK_VERTEX) return nullptr;
  CShapeList* root = GetRootList();
  CShape* s = root != nullptr ? root->FindById(m_hitId) : nullptr;
  return dynamic_cast<CmyPolyline*>(s);
}

void CVelnorView::RememberPreviousVertex() {
  if (ResolveHitShape() == nullptr || m_hitVertex <= 0) return;
  CmyPolyline* p = HoveredVertexPolyline();
  CDPoint prev;
  if (p != nullptr && p->GetWorldPoint(m_hitVertex - 1, prev, 1))
    m_prevVertex = CPoint(RoundToInt(prev.x), RoundToInt(prev.y));
}

BOOL CVelnorView::FeedbackPolyline() {
  CmyPolyline* p = m_hitVertex > 0 ? HoveredVertexPolyline() : nullptr;
  // From a middle vertex the new vertex is inserted: two segments, to its neighbours.
  if (p != nullptr && p->GetPointCount() != m_hitVertex + 1) return FeedbackVertex();
  return FeedbackLine();
}

void CVelnorView::DeleteHoveredVertex() {
  if (m_hitPart != PICK_VERTEX || ResolveHitShape() == nullptr || m_pDocument == nullptr) return;
  const int id = m_hitId;
  const int index = m_hitVertex;
  m_pDocument->SaveUndoSnapshot();
  CShapeList* root = GetRootList();
  auto* p = dynamic_cast<CmyPolyline*>(root != nullptr ? root->FindById(id) : nullptr);
  if (p == nullptr) return;
  // The last segment takes the polyline with it: nothing may point at it once it is gone.
  if (p->GetPointCount() <= 2) ForgetShapePointers();
  if (p->DeletePoint(index) == DELETE_POINT_REMOVED) ForgetShapePointers();
  m_contextMenuAllowed = FALSE;
  PickAt(m_screenTracker.GetCurrent(CDragTracker::CONSTRAIN_NONE, FALSE), 2);
  OnSetCursor(HTCLIENT);
  InvalidateView();
}

bool CVelnorView::AttachAtHoveredVertex(std::unique_ptr<CShape>& shape, const CDPoint& end) {
  const int tool = m_toolState.GetTool();
  if (tool != TOOL_POLYLINE && tool != TOOL_LINE && tool != TOOL_SPLINE) return false;
  CmyPolyline* hit = HoveredVertexPolyline();
  CDPoint at;
  if (hit == nullptr || !hit->GetWorldPoint(m_hitVertex, at, 1)) return false;
  const int id = m_hitId;
  // A segment of no length is no new vertex and no new path: nothing changes.
  if (at == end) {
    shape.reset();
    InvalidateView();
    return true;
  }
  if (tool == TOOL_POLYLINE) {
    shape.reset();
    hit->Select(TRUE);
    m_pDocument->SaveUndoSnapshot();
    CShapeList* root = GetRootList();
    hit = dynamic_cast<CmyPolyline*>(root != nullptr ? root->FindById(id) : nullptr);
    if (hit == nullptr) return true;
    // Inserted before the hovered vertex, or appended after the last one.
    hit->AddPoint(hit->WorldToLocal(end), m_hitVertex);
  } else {
    m_pDocument->SaveUndoSnapshot();
    CShapeList* root = GetRootList();
    hit = dynamic_cast<CmyPolyline*>(root != nullptr ? root->FindById(id) : nullptr);
    if (root == nullptr || hit == nullptr) {
      shape.reset();
      return true;
    }
    shape->SetRectPts(at, end);
    shape->CopyAttributes(*hit);
    CShape* placed = shape.get();
    if (root->AddTail(std::move(shape), 0) == 0) {
      placed->Select(TRUE);
      placed->SaveState();
    }
    hit->Select(TRUE);
  }
  InvalidateView();
  return true;
}
