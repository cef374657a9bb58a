// The view's GL state, its start state for a design, and the grid and snap settings.
#include "app/view/velnor_view.h"

#include <GL/gl.h>

#include <algorithm>

#include "app/view/grid_lines.h"
#include "core/units.h"

CVelnorView::CVelnorView(IViewHost& host) : m_host(host) { m_toolState.SetSubState(EDIT_DRAW); }

CSize CVelnorView::GetPanelSize() const { return m_pDocument ? m_pDocument->GetPanelSize() : CSize{0, 0}; }

void CVelnorView::InitGLState() {
  glEnable(GL_BLEND);
  glEnable(GL_LINE_SMOOTH);
  glEnable(GL_POLYGON_OFFSET_LINE);
  glEnable(GL_POLYGON_SMOOTH);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
  glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
  glLineWidth(1);
  // Clockwise polygons are front-facing.
  glFrontFace(GL_CW);
}

void CVelnorView::OnSize(int cx, int cy) {
  m_clientSize = CSize{cx, cy};
  m_clientRect = CRect(0, 0, cx, cy);
  if (m_fitPending && cx > 0 && cy > 0) ZoomAll();
}

BOOL CVelnorView::OnEraseBkgnd() {
  glClearColor(GetRValue(kBackground) / 255.0f, GetGValue(kBackground) / 255.0f, GetBValue(kBackground) / 255.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  return TRUE;
}

void CVelnorView::OnInitialUpdate() {
  if (m_host.HasMenuBar()) {
    for (int id : {ID_FILE_EXPORT_GCODE, ID_FILE_EXPORT_DXF, ID_FILE_EXPORT_DWG})
      if (m_host.HasMenuCommand(id)) m_host.GrayMenuCommand(id);
    // Every design runs this again; the entries are gone after the first.
    for (int id : {ID_VIEW_TOOL_PATH, ID_SHAPE_REVERSE_ENDS})
      if (m_host.HasMenuCommand(id)) m_host.DeleteMenuCommand(id);
    m_host.RedrawMenuBar();
  }
  ResetView();
}

void CVelnorView::ResetView() {
  const CSize panel = GetPanelSize();
  m_center = CPoint(panel.cx / 2, panel.cy / 2);
  m_orthoExtent = panel;
  m_feedbackRect.SetRectEmpty();
  m_hCursor = IDC_CURSOR_SELECT;
  m_host.SetCursor(m_hCursor);
  m_toolState.Init(TOOL_SELECT, END_NEVER);
  m_redrawPending = FALSE;
  m_feedbackShown = FALSE;
  ApplyGridSettings();
  m_contextMenuAllowed = TRUE;
  m_contextMenuDeferred = false;
  // The hovered shape and the arc belonged to the design before.
  ForgetShapePointers();
  // A panel size read from a file may be negative; a scroll range cannot be.
  m_host.SetScrollRange(SB_HORZ, 0, std::max(panel.cx, 0));
  m_host.SetScrollRange(SB_VERT, 0, std::max(panel.cy, 0));
  SetScrollPositions();
}

void CVelnorView::ApplyGridSettings() {
  m_screenTracker.SetSnap(FALSE);
  if (!m_pDocument) return;
  const DisplaySettings& ds = m_pDocument->GetDisplay();
  // Rounded, not truncated: 2.3 mm is 229.99999999999997 units in doubles and must snap at 230.
  // RoundToInt also keeps a huge or NaN value from a file within the int range.
  m_panelTracker.SetOrigin(RoundToInt(ds.GetGridOriginX()), RoundToInt(ds.GetGridOriginY()));
  m_panelTracker.SetSnapStep(RoundToInt(ds.GetSnapPitchX()), RoundToInt(ds.GetSnapPitchY()));
  m_panelTracker.SetSnap(ds.IsSnapOn() ? TRUE : FALSE);
  m_listsPending = true;
  if (m_host.MakeCurrent()) BuildPendingLists();
}

void CVelnorView::BuildPendingLists() {
  if (!m_listsPending || !m_pDocument) return;
  m_listsPending = false;
  const DisplaySettings& ds = m_pDocument->GetDisplay();
  BuildGridLists(ds.GetGridPitchX(), ds.GetGridPitchY(), CDPoint(ds.GetGridOriginX(), ds.GetGridOriginY()));
  BuildPanelList();
  m_listsReady = TRUE;
}

void CVelnorView::BuildGridLists(double stepX, double stepY, CDPoint origin) {
  // A zero step keeps the old lists; so does a negative or non-finite one from a file, which
  // would otherwise never reach the panel edge.
  if (!IsUsableGridStep(stepX) || !IsUsableGridStep(stepY)) return;
  if (m_gridListX != 0) glDeleteLists(m_gridListX, 1);
  if (m_gridListY != 0) glDeleteLists(m_gridListY, 1);
  m_gridListX = m_gridListY = 0;

  const CSize panel = GetPanelSize();
  const double W = panel.cx, H = panel.cy;
  const double ox = ReduceGridOrigin(origin.x, stepX);
  const double oy = ReduceGridOrigin(origin.y, stepY);
  const COLORREF c = m_pDocument ? m_pDocument->GetPanelColor() : RGB(255, 255, 255);
  const GLubyte r = static_cast<GLubyte>(255 - GetRValue(c) / 2);
  const GLubyte g = static_cast<GLubyte>(255 - GetGValue(c) / 2);
  const GLubyte b = static_cast<GLubyte>(255 - GetBValue(c) / 2);

  const GLuint first = glGenLists(2);
  if (first == 0) return;
  m_gridListX = first;
  m_gridListY = first + 1;

  // Two passes per axis: the full steps dotted, then every half step with a finer pattern.
  const auto drawPasses = [&](double o, double step, double extent, bool vertical) {
    const GLushort patterns[2] = {0xAAAA, 0x1111};
    const double steps[2] = {step, step / 2};
    for (int pass = 0; pass < 2; ++pass) {
      glLineStipple(1, patterns[pass]);
      glBegin(GL_LINES);
      for (double v : GridPassPositions(o, steps[pass], extent)) {
        if (vertical) {
          glVertex2d(v, H);
          glVertex2d(v, 0);
        } else {
          glVertex2d(0, v);
          glVertex2d(W, v);
        }
      }
      glEnd();
    }
  };

  glNewList(m_gridListX, GL_COMPILE);
  glLineWidth(1);
  glEnable(GL_LINE_STIPPLE);
  glColor4ub(r, g, b, 120);
  drawPasses(ox, stepX, W, true);
  // Drawn without the horizontal list (too fine on screen), the stipple would reach the shapes.
  glDisable(GL_LINE_STIPPLE);
  glEndList();

  glNewList(m_gridListY, GL_COMPILE);
  glLineWidth(1);
  glEnable(GL_LINE_STIPPLE);
  glColor4ub(r, g, b, 120);
  drawPasses(oy, stepY, H, false);
  glDisable(GL_LINE_STIPPLE);
  glBegin(GL_LINE_LOOP);
  glVertex2d(0, 0);
  glVertex2d(0, H);
  glVertex2d(W, H);
  glVertex2d(W, 0);
  glEnd();
  glEndList();
}

void CVelnorView::InvalidateView(BOOL /*erase*/) {
  m_redrawPending = TRUE;
  m_host.Invalidate();
}

int CVelnorView::ToggleSubState(int state) {
  const int previous = m_toolState.GetSubState();
  if (state != 0)
    m_toolState.SetSubState(state);
  else
    m_toolState.SetSubState(previous == EDIT_GRIPS ? EDIT_DRAW : EDIT_GRIPS);
  return previous;
}

BOOL CVelnorView::CanEditHoverWith(BOOL shapeSelected) const {
  const int tool = m_toolState.GetCurrentTool();
  if (tool == TOOL_SELECT || tool == TOOL_ROTATE) return TRUE;
  if (tool == TOOL_HAND || tool == TOOL_GRIP_DRAG || tool == TOOL_MOVE || (tool >= TOOL_LINE && tool <= TOOL_DHOLE))
    return shapeSelected ? TRUE : FALSE;
  return FALSE;
}
