// The arc draws as an open path; its selection marks are the dashed arc with its two end grips.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "core/shape_drawing_gl.h"
#include "shapes/my_arc.h"

using namespace shape_drawing;

int CmyArc::Draw(CDC* dc, double zoom, int flags, CArray<CTool>* tools) { return DrawShapeGL(dc, zoom, flags, tools); }

BOOL CmyArc::DrawsInBatch(int) const { return FALSE; }

int CmyArc::DrawSelection(CDC* dc, double, int flags) {
  const int state = GetSelectionState();
  if (state == 0) return 0;
  if (dc != nullptr) return 1;  // the previews show no selection

  const bool primary = state == 1;
  const double w = GetWidth(), h = GetHeight();
  const double cx = GetLeft() + w / 2, cy = GetBottom() + h / 2;

  glPushMatrix();
  glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_POLYGON_BIT | GL_CURRENT_BIT | GL_POINT_BIT);
  ApplyLocalTransform(*this);
  glLoadName(static_cast<GLuint>(m_pickName));

  // The dashed path.
  glLineWidth(1);
  glLineStipple(1, 0xF0F0);
  glEnable(GL_LINE_STIPPLE);
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  if ((flags & SEL_FRAME_ONLY) != 0) {
    SetColor(SC_FRAME_ONLY);
  } else {
    SetColor(primary ? SC_FRAME_PRIMARY : SC_FRAME_SECONDARY);
  }
  // The larger radius, truncated, in [16, 64] (16 also for a size that is no number).
  const double half = std::max(w / 2, h / 2);
  const int m = half >= 64 ? 64 : half >= 16 ? static_cast<int>(half) : 16;
  glPushName(PICK_PATH);
  glBegin(GL_LINE_STRIP);
  EmitEllipseVertices(static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(w / 2),
                      static_cast<float>(h / 2), static_cast<float>(m_startAngle), static_cast<float>(m_sweep), 4 * m);
  glEnd();
  glPopName();

  if ((flags & SEL_FRAME_ONLY) == 0) {
    CDPoint ends[2];
    GetArcEndPoints(ends);
    glBegin(GL_LINES);
    glVertex2d(cx, cy);
    glVertex2d(ends[0].x, ends[0].y);
    glVertex2d(cx, cy);
    glVertex2d(ends[1].x, ends[1].y);
    glEnd();
    glDisable(GL_LINE_STIPPLE);

    glColor4ub(0, 0, 0, 255);
    Point(ends[0].x, ends[0].y, 7.0f, true);
    Point(ends[1].x, ends[1].y, 7.0f, true);
    if ((flags & SEL_SHOW_PIN) != 0) {
      glPushName(PICK_PIN);
      glPushMatrix();
      glTranslated(GetPinX(), GetPinY(), 0);
      DrawPin(nullptr);
      glPopMatrix();
      glPopName();
    } else {
      Point(cx, cy, 7.0f, false);
    }

    const ShapeColorRole grip = primary ? SC_GRIP_PRIMARY : SC_GRIP_SECONDARY;
    if (IsRotationProtected()) {
      SetColor(grip);
      Point(ends[0].x, ends[0].y, 5.0f, false);
      SetColor(SC_GRIP_LOCKED);
      Point(ends[1].x, ends[1].y, 5.0f, false);
    } else {
      // ends[0] is the arc's end when the arc runs mirrored: the names follow the points, only
      // the colours change places.
      const bool mirrored = GetMirrorSign() == -1;
      SetColor(grip);
      glPushName(mirrored ? PICK_ARC_END : PICK_ARC_START);
      Point(ends[0].x, ends[0].y, 5.0f, false);
      glPopName();
      SetColor(SC_GRIP_END);
      glPushName(mirrored ? PICK_ARC_START : PICK_ARC_END);
      Point(ends[1].x, ends[1].y, 5.0f, false);
      glPopName();
    }
  }

  glPopAttrib();
  glPopMatrix();
  return 1;
}
