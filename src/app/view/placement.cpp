// A new object from a finished drag of an insert tool: made by its kind, given its geometry by
// the tool, put into the design with one undo snapshot and selected.
#include <cmath>
#include <memory>

#include "app/view/velnor_view.h"
#include "core/shape.h"
#include "core/shape_list.h"
#include "platform/type_registry.h"

namespace {

// The kind each insert tool makes. A kind that is not registered yet makes nothing, so its
// tool places nothing until it exists.
struct ToolKind {
  int tool;
  int32_t type;
};
constexpr ToolKind kToolKinds[] = {
    {TOOL_LINE, SHAPE_LINE},       {TOOL_SPLINE, SHAPE_SPLINE},     {TOOL_RECTANGLE, SHAPE_RECT},
    {TOOL_ELLIPSE, SHAPE_ELLIPSE}, {TOOL_POLYLINE, SHAPE_POLYLINE}, {TOOL_ARC, SHAPE_ARC},
    {TOOL_TEXT, SHAPE_TEXT},
};

CDPoint ToD(const CPoint& p) { return CDPoint(p.x, p.y); }

// Two ends closer than one internal unit on both axes make no path (the rule by which the ends
// of a closed chain meet).
bool Coincide(const CDPoint& a, const CDPoint& b) { return std::fabs(a.x - b.x) < 1 && std::fabs(a.y - b.y) < 1; }

CDPoint MirroredAbout(CDPoint p, const CDPoint& centre) {
  MirrorPointX(p, centre);
  MirrorPointY(p, centre);
  return p;
}

}  // namespace

CShape* CVelnorView::CreateShapeForTool(int tool) {
  for (const ToolKind& k : kToolKinds)
    if (k.tool == tool) return TypeRegistry<CShape>::Instance().Create(k.type).release();
  return nullptr;
}

void CVelnorView::PlaceNewShape(CShape* shape) {
  if (shape == nullptr) return;
  std::unique_ptr<CShape> s(shape);
  CShapeList* root = GetRootList();
  if (root == nullptr || m_pDocument == nullptr) return;

  const bool open = s->IsOpenPath() != FALSE;
  const CDPoint start = ToD(m_panelTracker.GetStart(TRUE));
  const CDPoint end = ToD(m_panelTracker.GetEnd(
      open ? CDragTracker::CONSTRAIN_SQUARE_OR_AXIS : CDragTracker::CONSTRAIN_SQUARE_LONGER, TRUE));
  // Shift adds the new shape to the selection.
  if (!m_shiftDown) root->Select(FALSE);
  if (open && AttachToHoveredEnd(s, end)) return;

  // Geometry by tool; a tool without a rule here places nothing.
  switch (m_toolState.GetTool()) {
    case TOOL_LINE:
    case TOOL_SPLINE:
    case TOOL_POLYLINE:
      // A path of no length is no object; the selection stays cleared.
      if (start == end) {
        InvalidateView();
        return;
      }
      s->SetRectPts(start, end);
      break;
    case TOOL_RECTANGLE:
    case TOOL_ELLIPSE:
      if (m_ctrlDown)
        s->SetRectPts(end, MirroredAbout(end, start));  // centred on the press point
      else
        s->SetRectPts(start, end);
      break;
    default:
      InvalidateView();
      return;
  }

  m_pDocument->SaveUndoSnapshot();
  // The snapshot may have replaced the list the design showed.
  root = GetRootList();
  if (root == nullptr) return;
  CShape* placed = s.get();
  if (root->AddTail(std::move(s), 0) != 0) return;
  placed->Select(TRUE);
  placed->SaveState();
  InvalidateView();
}

BOOL CVelnorView::AttachToHoveredEnd(std::unique_ptr<CShape>& s, const CDPoint& end) {
  CShapeList* root = GetRootList();
  while (m_hitId != 0) {
    CShape* hit = root->FindById(m_hitId);
    // A grip whose shape is gone attaches nothing: the shape is placed as without a hover.
    if (hit == nullptr || hit == root) return FALSE;
    bool before = false;
    CDPoint p;
    switch (m_hitPart) {
      case PICK_LINE_START:
      case PICK_SPLINE_START:
        p = hit->GetStartPoint();
        before = true;
        break;
      case PICK_LINE_END:
      case PICK_SPLINE_END:
        p = hit->GetEndPoint();
        break;
      default:
        // Box grips, the pin and the path are no ends to start from.
        m_hitId = 0;
        m_hitPart = 0;
        continue;
    }
    const int hitId = m_hitId;
    if (Coincide(p, end)) {
      // Released on the grip itself: a path of no length is no object.
      s.reset();
    } else {
      m_pDocument->SaveUndoSnapshot();
      // The snapshot may have replaced the list the design showed.
      root = GetRootList();
      hit = root != nullptr ? root->FindById(hitId) : nullptr;
      if (hit == nullptr || hit == root) return FALSE;
      s->SetRectPts(p, end);
      s->CopyAttributes(*hit);
      CShape* placed = s.get();
      const int linked = before ? root->InsertBefore(hitId, placed) : root->InsertAfter(hitId, placed);
      if (linked != 0) {
        s.release();  // the root list holds it now
      } else if (root->AddTail(std::move(s), 0) != 0) {
        placed = nullptr;
      }
      if (placed != nullptr) {
        placed->Select(TRUE);
        placed->SaveState();
      }
    }
    hit->Select(TRUE);
    InvalidateView();
    return TRUE;
  }
  return FALSE;
}
