// The line draws as an open path; its selection marks are the dashed chord with the bulge
// height and the three grips.
#include <GL/gl.h>

#include "core/shape_drawing_gl.h"
#include "shapes/my_line.h"

using namespace shape_drawing;

int CmyLine::Draw(CDC* dc, double zoom, int flags, CArray<CTool>* tools) { return DrawShapeGL(dc, zoom, flags, tools); }

// The cached part of the open-path drawing goes through draw_out; the tool marks follow the
// selection, so only an unselected line shares a list with its neighbours.
BOOL CmyLine::DrawsInBatch(int flags) const { return CachesOpenPath(flags) && IsUnselected() ? TRUE : FALSE; }

int CmyLine::DrawSelection(CDC* dc, double, int flags) {
  const int state = GetSelectionState();
  if (state == 0) return 0;
  if (dc != nullptr) return 1;  // the previews show no selection

  const CDPoint s = GetStartPoint(), e = GetEndPoint(), m = GetMidPoint(), apex = GetApex();
  const bool primary = state == 1;
  const bool frameOnly = (flags & SEL_FRAME_ONLY) != 0;

  glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT | GL_POINT_BIT);
  glLoadName(static_cast<GLuint>(m_pickName));
  glLineWidth(1);
  glLineStipple(1, 0xF0F0);
  glEnable(GL_LINE_STIPPLE);
  SetColor(frameOnly ? SC_FRAME_ONLY : primary ? SC_FRAME_PRIMARY : SC_FRAME_SECONDARY);
  glPushName(PICK_PATH);
  glBegin(GL_LINES);
  glVertex2d(s.x, s.y);
  glVertex2d(e.x, e.y);
  glVertex2d(m.x, m.y);
  glVertex2d(apex.x, apex.y);
  glEnd();
  glPopName();
  glDisable(GL_LINE_STIPPLE);

  if (!frameOnly) {
    glColor4ub(0, 0, 0, 255);
    Point(s.x, s.y, 7.0f, true);
    Point(e.x, e.y, 7.0f, true);
    Point(apex.x, apex.y, 5.0f, true);
    if (IsWidthProtected() || IsHeightProtected()) {
      SetColor(SC_GRIP_LOCKED);
      Point(s.x, s.y, 5.0f, false);
      Point(e.x, e.y, 5.0f, false);
    } else {
      const struct {
        int name;
        CDPoint at;
        float size;
        ShapeColorRole color;
      } grips[] = {{PICK_LINE_START, s, 5.0f, primary ? SC_GRIP_PRIMARY : SC_GRIP_SECONDARY},
                   {PICK_BULGE, apex, 3.0f, primary ? SC_GRIP_PRIMARY : SC_GRIP_SECONDARY},
                   {PICK_LINE_END, e, 5.0f, SC_GRIP_END}};
      for (const auto& g : grips) {
        SetColor(g.color);
        glPushName(static_cast<GLuint>(g.name));
        Point(g.at.x, g.at.y, g.size, false);
        glPopName();
      }
    }
  }
  glPopAttrib();
  return 1;
}
