// Stand-ins for the scene drawing and the cursor refresh, which come with the scene and the
// keyboard handling. The scene here draws what the pick pass needs (the shapes with their pick
// names and the selection marks of the current tool); the cursor is the one the hover chose.
#include <GL/gl.h>

#include "app/view/velnor_view.h"
#include "core/draw_flags.h"
#include "core/shape_list.h"
#include "core/tool.h"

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
  glPushName(0);
  if (CShapeList* root = GetRootList()) {
    int drawFlags = DRAW_NO_TOOL_MARKS;
    if ((sceneFlags & SCENE_PICK) != 0) drawFlags |= DRAW_PICKING;
    root->Draw(nullptr, m_zoom, drawFlags, g_toolTable);
    int mode = 0;
    if (root->CountSelected() >= 20)
      mode = SEL_FRAME_ONLY;
    else if (m_toolState.GetCurrentTool() == TOOL_ROTATE)
      mode = 0x501;
    root->DrawSelection(nullptr, 1.0, mode);
  }
  glPopMatrix();
  m_redrawPending = FALSE;
}

BOOL CVelnorView::OnSetCursor(int hitTest) {
  m_host.SetCursor(hitTest == HTCLIENT ? m_hCursor : CURSOR_ARROW);
  return TRUE;
}
