// The polyline's drawing: line strips broken at glyph breaks, or the row of milled bands, cached
// in a display list; the tool-path overlay of a selected polyline after the list; the vertex
// grips; and the white bands of the painter previews.
#include <GL/gl.h>

#include "core/draw_recorder.h"
#include "core/shape_drawing_gl.h"
#include "core/units.h"
#include "platform/painter.h"
#include "shapes/my_polyline.h"

using namespace shape_drawing;

namespace {

// The points from first, count of them, as one primitive.
void EmitRange(const CArray<CDPoint>& points, size_t first, size_t count, GLenum mode) {
  draw_out::Begin(mode);
  for (size_t i = first; i < first + count; ++i) draw_out::Vertex(points[i].x, points[i].y);
  draw_out::End();
}

// Tool circles along the path: a small one at the start, one of the tool radius at every point
// but the last, a double one at the last, and the path line.
void DrawToolPathOverlay(const CArray<CDPoint>& path, double R) {
  ToolCircles(path, R, R / 2);
  glBegin(GL_LINE_STRIP);
  for (const CDPoint& p : path) glVertex2d(p.x, p.y);
  glEnd();
}

}  // namespace

int CmyPolyline::Draw(CDC* dc, double zoom, int flags, CArray<CTool>* tools) {
  const double r = ToolRadius(*this) / 100;  // mm
  const double R = r * 100;

  if (dc != nullptr) {
    if ((flags & DRAW_GDI_TOOL_PATH) == 0 && CShape::Draw(dc, zoom, flags, tools) == 0) return FALSE;
    if (m_outline.empty()) GetOutline(m_outline, TRUE, 0);
    if (m_milledArea.empty() && R != 0) GetMilledArea(m_milledArea, R, m_outline, 1.0);
    if (m_milledArea.empty()) return FALSE;
    dc->SelectBrush(RGB(255, 255, 255));
    for (size_t b = 0; b + kBandPoints <= m_milledArea.size(); b += kBandPoints) {
      dc->BeginPath();
      const POINT first = CDPointToCPoint(m_milledArea[b]);
      dc->MoveTo(first.x, first.y);
      for (size_t i = b + 1; i < b + kBandPoints; ++i) {
        const POINT q = CDPointToCPoint(m_milledArea[i]);
        dc->LineTo(q.x, q.y);
      }
      dc->EndPath();
      dc->FillPath();
    }
    return FALSE;
  }

  if ((flags & DRAW_GDI_TOOL_PATH) == 0) CShape::Draw(nullptr, zoom, flags, tools);
  glPushMatrix();
  glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_POLYGON_BIT | GL_CURRENT_BIT);
  // Below this zoom the band would be narrower than a pixel: the chain is drawn as a line.
  const double threshold = r != 0 ? 0.006 / r : 0;
  const bool local = (flags & DRAW_LOCAL) != 0;
  CArray<CDPoint> localOutline, localPath, localArea;
  CArray<CDPoint>& outline = local ? localOutline : m_outline;
  CArray<CDPoint>& path = local ? localPath : m_toolPath;
  CArray<CDPoint>& area = local ? localArea : m_milledArea;

  // A dimmed draw's alphas and a local draw's points are not the cached drawing's.
  const bool cacheable = zoom >= threshold && !IsOutlineOnly(flags) && (flags & (DRAW_DIMMED | DRAW_LOCAL)) == 0;
  if (local) ApplyLocalTransform(*this);
  {
    CachedList list(m_displayList, cacheable);
    if (!list.Called()) {
      glLineWidth(1);
      if (outline.empty()) GetOutline(outline, local ? FALSE : TRUE, 0);
      if (area.empty() && R != 0) GetMilledArea(area, R, outline, 1.0);
      const int fillAlpha = DimAlpha(m_fillAlpha, flags);
      const int lineAlpha = DimAlpha(m_lineAlpha, flags);
      const int type = MachiningTypeOf(m_mode);

      if (zoom < threshold || area.empty() || (flags & (DRAW_EDITING | DRAW_PICKING)) != 0 || IsEditing()) {
        if (zoom < threshold || R == 0) {
          SetColor(m_fillColor, fillAlpha);
        } else {
          SetColor(m_lineColor, lineAlpha);
        }
        // A new strip at every glyph break: the contours of a text are not joined.
        size_t first = 0;
        for (size_t i = 1; i < outline.size(); ++i) {
          if (IsGlyphBreak(static_cast<int>(i))) {
            EmitRange(outline, first, i - first, GL_LINE_STRIP);
            first = i;
          }
        }
        if (first < outline.size()) EmitRange(outline, first, outline.size() - first, GL_LINE_STRIP);
      } else {
        draw_out::PolygonMode(GL_FILL);
        const bool outlined = type == MT_THRU_HOLE || (type == MT_CAVITY && (flags & DRAW_PRINT) != 0);
        for (size_t b = 0; b + kBandPoints <= area.size(); b += kBandPoints) {
          if (outlined) {
            if ((flags & DRAW_PRINT) != 0) {
              draw_out::LineWidth(3);
              draw_out::Color4ub(0, 0, 0, 255);
            } else {
              draw_out::LineWidth(1);
              SetColor(m_lineColor, lineAlpha);
            }
            EmitRange(area, b, kBandPoints, GL_LINE_LOOP);
          }
          draw_out::LineWidth(1);
          SetTypeFillColor(type, m_fillColor, fillAlpha);
          EmitRange(area, b, kBandPoints, GL_POLYGON);
        }
      }
      list.End();
    }
  }

  // The tool marks follow the selection, so they are drawn after the cached list on every draw,
  // never compiled into it: a deselected polyline shows none.
  if (GetSelectionState() != 0 && tools != nullptr && (flags & (DRAW_NO_TOOL_MARKS | DRAW_PICKING)) == 0) {
    if (outline.empty()) GetOutline(outline, local ? FALSE : TRUE, 0);
    if (!outline.empty()) {
      if (path.empty() && R != 0) GetToolPath(path, R, outline, 1.001, 0);
      if (!path.empty()) DrawToolPathOverlay(path, R);
    }
  }

  glPopAttrib();
  glPopMatrix();
  return FALSE;
}

int CmyPolyline::DrawSelection(CDC* dc, double scale, int flags) {
  const int state = GetSelectionState();
  if (state == 0) return FALSE;
  if (dc != nullptr) return TRUE;
  if ((flags & (SEL_VERTEX_LINE | SEL_BOX_FRAME)) == 0) return CShape::DrawSelection(dc, scale, flags);

  const bool primary = state == 1;
  const BoxFrame box = GetBoxFrame();
  glPushMatrix();
  glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_POLYGON_BIT | GL_CURRENT_BIT | GL_POINT_BIT);
  ApplyLocalTransform(*this);
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  glLoadName(static_cast<GLuint>(m_pickName));
  glLineWidth(1);
  glLineStipple(1, 0xF0F0);
  glEnable(GL_LINE_STIPPLE);
  glPushName(PICK_PATH);
  if ((flags & SEL_FRAME_ONLY) != 0) {
    SetColor(SC_FRAME_ONLY);
  } else {
    SetColor(primary ? SC_FRAME_PRIMARY : SC_FRAME_SECONDARY);
  }
  if ((flags & SEL_VERTEX_LINE) != 0) {
    glBegin(GL_LINE_STRIP);
    for (const CDPoint& f : m_points) {
      const CDPoint p = BoxPoint(box, f);
      glVertex2d(p.x, p.y);
    }
    glEnd();
  }
  if ((flags & SEL_BOX_FRAME) != 0) {
    const double l = box.left, b = box.bottom, rr = box.left + box.width, t = box.bottom + box.height;
    glBegin(GL_LINE_LOOP);
    glVertex2d(l, t);
    glVertex2d(rr, t);
    glVertex2d(rr, b);
    glVertex2d(l, b);
    glEnd();
  }
  glDisable(GL_LINE_STIPPLE);
  glPopName();

  if ((flags & SEL_FRAME_ONLY) == 0) {
    glColor4ub(0, 0, 0, 255);
    for (const CDPoint& f : m_points) {
      const CDPoint p = BoxPoint(box, f);
      Point(p.x, p.y, 7.0f, true);
    }
    // Locked in size, the vertices stay where they are: no names, so no grips to pick.
    if (!IsWidthProtected() && !IsHeightProtected() && !m_points.empty()) {
      SetColor(primary ? SC_GRIP_PRIMARY : SC_GRIP_SECONDARY);
      glPushName(PICK_VERTEX);
      glPushName(0);
      const size_t last = m_points.size() - 1;
      for (size_t i = 0; i < m_points.size(); ++i) {
        if (i == last) SetColor(SC_GRIP_END);
        glLoadName(static_cast<GLuint>(i));
        const CDPoint p = BoxPoint(box, m_points[i]);
        Point(p.x, p.y, 5.0f, true);
      }
      glPopName();
      glPopName();
      glLoadName(0);
    }
  }

  glPopAttrib();
  glPopMatrix();
  return TRUE;
}
