// The hole macro draws itself, not its rings: the outer ellipse and the hole circle filled, their
// outlines with the thread symbol (three quarters of the nominal circle), and a centre cross; in
// a preview the circles on the painter.
#include <GL/gl.h>

#include <cmath>

#include "core/shape_drawing_gl.h"
#include "core/units.h"
#include "platform/painter.h"
#include "shapes/hole_macro.h"

using namespace shape_drawing;

namespace {

// Draws a run of the outline as one primitive. The range is cut at the end of the list, so an
// empty or shortened outline gives fewer vertices instead of a read past the end.
void Strip(const CArray<CDPoint>& points, size_t first, size_t count, GLenum mode) {
  glBegin(mode);
  for (size_t i = first; i < first + count && i < points.size(); ++i) glVertex2d(points[i].x, points[i].y);
  glEnd();
}

}  // namespace

int CHoleMacro::Draw(CDC* dc, double zoom, int flags, CArray<CTool>* tools) {
  // The tool-path flag skips the base call altogether; otherwise a base result of 0 ends the
  // drawing here, before either the painter or OpenGL is used.
  if ((flags & DRAW_GDI_TOOL_PATH) == 0 && CShape::Draw(dc, zoom, flags, tools) == 0) return 0;

  if (dc != nullptr) {
    const CDRect b = GetBoundRect(0);
    const int l = RoundToInt(b.left), t = RoundToInt(b.top), r = RoundToInt(b.right), bo = RoundToInt(b.bottom);
    // The radius comes in mm and the box is in hundredths of a mm, hence the factor: 1.5 mm
    // becomes 150.
    const double hole = GetHoleRadius() * 100;
    const double half = GetWidth() / 2;
    dc->SelectPen(RGB(0, 0, 0), 1);
    if (m_kind == HOLE_NORMAL) {
      dc->SelectBrush(RGB(255, 255, 255));
      dc->Ellipse(l, t, r, bo);
    } else if (m_kind == HOLE_THREAD) {
      // As on the screen: the core disc, and round it three quarters of the nominal circle.
      dc->SelectBrush(RGB(255, 255, 255));
      dc->Ellipse(l, t, r, bo);
      // How far the nominal circle lies outside the core. With a box 492 wide and a 6 mm thread
      // this is 300 - 246 = 54. Top grows by g and bottom shrinks by it because y points up in the
      // box.
      const int g = RoundToInt(hole - half);
      const int cx = (l + r) / 2, cy = (t + bo) / 2;
      dc->Arc(l - g, t + g, r + g, bo - g, l - g, cy, cx, t + g);
    } else {
      dc->SelectBrush(RGB(192, 192, 192));
      dc->Ellipse(l, t, r, bo);
      // The width of the countersink's visible ring: a box 860 wide with a 4.5 mm through hole
      // gives 430 - 225 = 205. At 0 both circles coincide and the grey disc stays whole.
      const int g = RoundToInt(half - hole);
      if (g != 0) {
        dc->SelectBrush(RGB(255, 255, 255));
        dc->Ellipse(l + g, t - g, r - g, bo + g);
      }
    }
    return 1;
  }

  glPushMatrix();
  glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_POLYGON_BIT | GL_CURRENT_BIT);
  const bool local = (flags & DRAW_LOCAL) != 0;
  CDPoint centre(GetLeft() + GetWidth() / 2, GetBottom() + GetHeight() / 2);
  if (local) {
    // The matrix now carries the shape's transform, so centre and outline must stay in box
    // coordinates; in the other branch the points themselves are mapped.
    ApplyLocalTransform(*this);
  } else {
    TransformPoint(centre, this);
  }
  glLineWidth(1);
  CArray<CDPoint> localOutline;
  // Box-frame points go to a scratch list, because m_outline is a cache of world points that
  // outlives this call. It is filled here when empty.
  CArray<CDPoint>& outline = local ? localOutline : m_outline;
  if (outline.empty()) GetOutline(outline, local ? FALSE : TRUE, 0);
  DropUndrawable(outline);
  // The outer ellipse and the hole circle have equal point counts, so the middle of the list
  // separates them.
  const size_t half = outline.size() / 2;
  const bool lines = DimAlpha(m_fillAlpha, flags) == 0;
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glColor4ub(155, 220, 200, 110);
  Strip(outline, 0, half, lines ? GL_LINE_LOOP : GL_POLYGON);
  glColor4ub(250, 250, 100, 100);
  Strip(outline, half, half, lines ? GL_LINE_LOOP : GL_POLYGON);

  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  glLineWidth(2);
  SetColor(m_lineColor, 122);
  Strip(outline, 0, half, GL_LINE_STRIP);
  // A plain hole has one circle, already drawn. For a thread, three of the four quarter arcs are
  // kept: 30 of 40 points.
  if (m_kind != HOLE_NORMAL) Strip(outline, half, m_kind == HOLE_THREAD ? half * 3 / 4 : half, GL_LINE_STRIP);

  // The cross reaches two thirds of the hole radius: 100 units for a 3 mm hole.
  const double arm = GetHoleRadius() * 100 * 2 / 3;
  if (!outline.empty() && std::isfinite(arm) && std::isfinite(centre.x) && std::isfinite(centre.y)) {
    SetColor(m_lineColor, 80);
    glBegin(GL_LINES);
    glVertex2d(centre.x - arm, centre.y);
    glVertex2d(centre.x + arm, centre.y);
    glVertex2d(centre.x, centre.y - arm);
    glVertex2d(centre.x, centre.y + arm);
    glEnd();
  }
  glPopAttrib();
  glPopMatrix();
  return FALSE;
}

const CDRect& CHoleMacro::GetPickBounds() { return CShape::GetPickBounds(); }

void CHoleMacro::NamePassedOver() {}
