// A new object from a finished drag of an insert tool: made by its kind, given its geometry by
// the tool, put into the design with one undo snapshot and selected.
#include <cmath>
#include <memory>

#include "app/view/velnor_view.h"
#include "core/shape.h"
#include "core/shape_list.h"
#include "platform/type_registry.h"
#include "shapes/my_text.h"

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

bool CVelnorView::PrepareNewText(CShape& shape, const CDPoint& start, const CDPoint& end) {
  auto* text = dynamic_cast<CmyText*>(&shape);
  if (text == nullptr) return false;
  // The height comes from the drag; a click or a flat drag gives the default text, which is
  // never centred.
  const double h = std::fabs(start.y - end.y) / 100;
  if (h <= kMinDraggedTextHeight) {
    text->SetTextHeight(kDefaultTextHeight);
    text->SetRectXYXY(start.x, start.y, start.x + 5000, start.y - 500);
  } else if (m_panelTracker.IsCtrlDown()) {
    text->SetTextHeight(2 * h);
    const CDPoint far = MirroredAbout(end, start);
    text->SetRectXYXY(end.x, end.y, far.x, far.y);
  } else {
    text->SetTextHeight(h);
    text->SetRectXYXY(start.x, start.y, end.x, end.y);
  }
  if (!m_host.RunNewTextSheet(*text, m_pDocument->GetToolTable())) return false;
  if (text->GetDisplayName().empty()) return false;
  text->RebuildPoints();
  return true;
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

  // A path dragged from a polyline's vertex grip starts there, or extends the polyline.
  if (open && m_hitId != 0 && m_hitPart == PICK_VERTEX && AttachAtHoveredVertex(s, end)) return;

  // A new open path started on an end grip continues the hovered shape, which is selected too.
  CShape* hit = nullptr;
  if (AttachToHoveredEnd(s, end, hit)) {
    if (hit != nullptr && GetRootList() != nullptr && GetRootList()->FindById(m_hitId) == hit) hit->Select(TRUE);
    InvalidateView();
    return;
  }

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
    case TOOL_ARC:
      // Centred on the release point through the press point (with Ctrl the other way round); a
      // circle of no radius is no object.
      if (!SetArcCircle(*s, start, end)) {
        InvalidateView();
        return;
      }
      break;
    case TOOL_TEXT:
      if (!PrepareNewText(*s, start, end)) {
        InvalidateView();
        return;
      }
      break;
    case TOOL_DIN_HOLE:
      PlaceHoleMacro(s);
      return;
    case TOOL_DHOLE:
      if (!PrepareNewDHole(*s)) {
        InvalidateView();
        return;
      }
      break;
    case TOOL_LIBRARY:
      // The member keeps the place the library dialog gave it; it shows as one tree item and
      // keeps its size.
      s->SetTreeLeaf(TRUE);
      s->SetProtection(PROTECT_WIDTH | PROTECT_HEIGHT | PROTECT_GROUP_RESIZE, 1);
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
  if (m_toolState.GetTool() == TOOL_ARC) m_arcShape = placed;  // its sweep follows the mouse now
  placed->Select(TRUE);
  placed->SaveState();
  InvalidateView();
}
