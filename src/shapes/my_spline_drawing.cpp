// The spline draws as the line does; its selection marks are the dashed control handles, the
// curve and the four grips.
#include <GL/gl.h>

#include "core/shape_drawing_gl.h"
#include "shapes/my_spline.h"

using namespace shape_drawing;

int CmySpline::DrawSelection(CDC* dc, double, int flags) {
  const int state = GetSelectionState();
  if (state == 0) return 0;
  if (dc != nullptr) return 1;  // the previews show no selection

  const CDPoint s = GetStartPoint(), e = GetEndPoint(), c1 = GetControlPoint1(), c2 = GetControlPoint2();
  const bool primary = state == 1;
  const bool frameOnly = (flags & SEL_FRAME_ONLY) != 0;
  // The curve is the drawing's cached outline; a selection drawn before any drawing builds it.
  if (m_outline.empty()) GetOutline(m_outline, TRUE, 0);

  glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT | GL_POINT_BIT | GL_POLYGON_BIT);
  glLoadName(static_cast<GLuint>(m_pickName));
  glLineWidth(1);
  glLineStipple(1, 0xF0F0);
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  glEnable(GL_LINE_STIPPLE);
  if (frameOnly) {
    SetColor(SC_FRAME_ONLY);
  } else {
    SetColor(primary ? SC_FRAME_PRIMARY : SC_FRAME_SECONDARY);
    glBegin(GL_LINES);
    glVertex2d(c1.x, c1.y);
    glVertex2d(s.x, s.y);
    glVertex2d(c2.x, c2.y);
    glVertex2d(e.x, e.y);
    glEnd();
  }
  glPushName(PICK_PATH);
  glBegin(GL_LINE_STRIP);
  for (const CDPoint& p : m_outline) glVertex2d(p.x, p.y);
  glEnd();
  glPopName();
  glDisable(GL_LINE_STIPPLE);

  if (!frameOnly) {
    glColor4ub(0, 0, 0, 255);
    for (const CDPoint& p : {s, e, c1, c2}) Point(p.x, p.y, 7.0f, true);
    if (IsWidthProtected() || IsHeightProtected()) {
      SetColor(SC_GRIP_LOCKED);
      for (const CDPoint& p : {s, e, c1, c2}) Point(p.x, p.y, 5.0f, false);
    } else {
      // The start's name is pushed first; the others replace it on the stack.
      SetColor(primary ? SC_GRIP_PRIMARY : SC_GRIP_SECONDARY);
      glPushName(PICK_SPLINE_START);
      Point(s.x, s.y, 5.0f, false);
      glLoadName(PICK_SPLINE_CONTROL1);
      Point(c1.x, c1.y, 5.0f, false);
      glLoadName(PICK_SPLINE_CONTROL2);
      Point(c2.x, c2.y, 5.0f, false);
      SetColor(SC_GRIP_END);
      glLoadName(PICK_SPLINE_END);
      Point(e.x, e.y, 5.0f, false);
      glPopName();
    }
  }
  glPopAttrib();
  return 1;
}
