// The scene: everything the view shows, for the screen, the print bitmap and the pick pass.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>

#include "app/view/velnor_view.h"
#include "core/display_list_queue.h"
#include "core/draw_flags.h"
#include "core/shape_list.h"
#include "platform/message_box.h"
#include "resources/command_ids.h"

namespace {

// More selected shapes than this leave the tool marks out; this many or more are only framed.
constexpr int kMaxSelectedWithToolMarks = 5;
constexpr int kMinSelectedFrameOnly = 20;

// Bits of the selection-mark modes that the view passes and no shape reads.
constexpr int kSelUnreadBit200 = 0x200;
constexpr int kSelUnreadBit400 = 0x400;

}  // namespace

void CVelnorView::OnDraw() {
  if (!m_pDocument) return;
  DeleteQueuedDisplayLists();
  BuildPendingLists();
  RenderAndSwap();
  // The frame itself lets go of the shared lists it no longer used.
  DeleteQueuedDisplayLists();
  AskForPanelIfDue();
}

void CVelnorView::AskForPanelIfDue() {
  // A modal dialog must not run inside the toolkit's draw handler.
  if (m_pDocument && m_pDocument->TakePanelDialogDue()) m_host.PostCommandToMainWindow(ID_EDIT_PANEL_PREFERENCE);
}

void CVelnorView::RenderAndSwap() {
  DrawScene(SCENE_GRID | SCENE_PANEL);
  m_host.SwapBuffers();
  CheckGLError();
}

void CVelnorView::CheckGLError() {
  const GLenum error = glGetError();
  if (error == GL_NO_ERROR) return;
  // GL keeps one flag per kind of error: read them all, so none is taken for the next frame's.
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
  }
  if (std::find(m_reportedGLErrors.begin(), m_reportedGLErrors.end(), error) != m_reportedGLErrors.end()) return;
  // Noted before the box is shown: the box may let the window paint again.
  m_reportedGLErrors.push_back(error);
  const GLubyte* text = gluErrorString(error);
  m_host.MessageBox(text ? reinterpret_cast<const char*>(text) : "Unknown OpenGL error", MB_OK | MB_ICONERROR,
                    "Velnor OpenGL Error");
}

void CVelnorView::DeleteQueuedDisplayLists() {
  for (const int32_t id : TakeQueuedDisplayLists())
    if (id > 0) glDeleteLists(static_cast<GLuint>(id), 1);
}

CSize CVelnorView::GetGridStepPixels() const {
  if (!m_pDocument) return CSize{0, 0};
  const DisplaySettings& ds = m_pDocument->GetDisplay();
  CRect r = PanelDRectToScreen(CDRect(0.0, 0.0, ds.GetGridPitchX(), ds.GetGridPitchY()));
  r.NormalizeRect();
  return CSize{r.Width(), r.Height()};
}

int CVelnorView::SelectionMarkMode(int selectedCount, int menuTool) {
  if (selectedCount >= kMinSelectedFrameOnly) return SEL_FRAME_ONLY;
  switch (menuTool) {
    case TOOL_ROTATE:
      return SEL_SHOW_PIN | SEL_ROTATE | kSelUnreadBit400;
    case TOOL_LINE:
    case TOOL_SPLINE:
      return SEL_VERTEX_LINE | SEL_BOX_FRAME | kSelUnreadBit200 | kSelUnreadBit400;
    case TOOL_POLYLINE:
      return SEL_VERTEX_LINE | SEL_BOX_FRAME | kSelUnreadBit400;
    case TOOL_ARC:
      return SEL_VERTEX_LINE | kSelUnreadBit400;
    default:
      return 0;
  }
}

void CVelnorView::DrawScene(int sceneFlags) {
  CShape::ResetPickNames();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  if ((sceneFlags & SCENE_NO_SCROLL) == 0) {
    UpdateHalfView();
    glTranslated(m_halfViewX - m_center.x, m_halfViewY - m_center.y, 0);
  }
  glInitNames();
  int drawFlags = 0;
  if (sceneFlags & SCENE_PRINT) drawFlags |= DRAW_IMMEDIATE | DRAW_PRINT;

  if ((sceneFlags & SCENE_PICK) == 0 && (sceneFlags & (SCENE_GRID | SCENE_PRINT | SCENE_PANEL))) {
    if ((sceneFlags & SCENE_PANEL) && m_panelList != 0) {
      glPushAttrib(GL_CURRENT_BIT);
      glCallList(m_panelList);
      glPopAttrib();
    }
    const bool printing = (sceneFlags & SCENE_PRINT) != 0;
    if ((sceneFlags & SCENE_GRID) && m_pDocument && (printing || m_pDocument->GetDisplay().IsGridShown())) {
      // A grid finer than this on screen is left out per axis: it could not be seen, and a
      // zoomed-out view would draw thousands of lines.
      const int minPixels = m_pDocument->GetDisplay().GetMinGridPixels();
      const CSize step = GetGridStepPixels();
      glPushAttrib(GL_CURRENT_BIT);
      if (step.cx > minPixels && m_gridListX != 0) glCallList(m_gridListX);
      if (step.cy > minPixels && m_gridListY != 0) glCallList(m_gridListY);
      glPopAttrib();
    }
    if (printing) DrawPrintOutline(sceneFlags);
  }

  glPushName(0);
  CShapeList* root = m_pDocument ? m_pDocument->GetRootList() : nullptr;
  if (root) {
    if (m_listsReady) {
      if (!m_pDocument->GetDisplay().IsToolPathShown()) drawFlags |= DRAW_NO_TOOL_MARKS;
      if (root->CountSelected() > kMaxSelectedWithToolMarks) drawFlags |= DRAW_NO_TOOL_MARKS;
      if (sceneFlags & SCENE_PICK) drawFlags |= DRAW_PICKING;
      root->Draw(nullptr, m_zoom, drawFlags, m_pDocument->GetToolTable());
    } else {
      root->Draw(nullptr, m_zoom, 0, nullptr);
    }
  }

  if ((sceneFlags & SCENE_PRINT) == 0) {
    if (root) root->DrawSelection(nullptr, 1.0, SelectionMarkMode(root->CountSelected(), m_toolState.GetCurrentTool()));
    DrawToolFeedback(sceneFlags);
  }

  glPopMatrix();
  m_redrawPending = FALSE;
}

void CVelnorView::BuildPanelList() {
  if (m_panelList != 0) glDeleteLists(m_panelList, 1);
  m_panelList = 0;
  if (!m_pDocument) return;
  const GLuint list = glGenLists(1);
  // No list id only means the panel is not drawn.
  if (list == 0) return;
  m_panelList = list;
  CArray<CDPoint> outline;
  m_pDocument->BuildPanelOutline(outline);
  const COLORREF c = m_pDocument->GetPanelColor();
  glNewList(m_panelList, GL_COMPILE);
  glLineWidth(1);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glColor4ub(GetRValue(c), GetGValue(c), GetBValue(c), 255);
  glBegin(GL_POLYGON);
  for (const CDPoint& p : outline) glVertex2d(p.x * 100, p.y * 100);
  glEnd();
  glEndList();
}

void CVelnorView::DrawPrintOutline(int sceneFlags) {
  if (!m_pDocument) return;
  CArray<CDPoint> outline;
  m_pDocument->BuildPanelOutline(outline);
  // The outline's width and polygon mode stay with it, not with the shapes drawn next.
  glPushAttrib(GL_CURRENT_BIT | GL_LINE_BIT | GL_POLYGON_BIT);
  glLineWidth((sceneFlags & SCENE_PREVIEW) ? 5.0f : 3.0f);
  glPolygonMode(GL_FRONT, GL_LINE);
  glColor4ub(0, 0, 0, 255);
  glBegin(GL_LINE_LOOP);
  for (const CDPoint& p : outline) glVertex2d(p.x * 100, p.y * 100);
  glEnd();
  glPopAttrib();
}

void CVelnorView::SetStatusPanes(const std::string* pane0, const std::string* pane1, const std::string* pane2) {
  const std::string* panes[3] = {pane0, pane1, pane2};
  for (int i = 0; i < 3; ++i)
    if (panes[i] && !panes[i]->empty()) m_host.SetStatusPane(i, *panes[i]);
}
