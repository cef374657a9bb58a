// The text draws as its vertex chain: line strips restarted at every contour start when zoomed out,
// edited or picked, else the row of slot bands the tool mills; a selected text shows its tool
// marks on top. The painter preview fills the bands white.
#include <GL/gl.h>

#include "core/draw_recorder.h"
#include "core/shape_drawing_gl.h"
#include "core/toolpath.h"
#include "platform/painter.h"
#include "shapes/my_text.h"

using namespace shape_drawing;

namespace {

constexpr size_t kBandPoints = 40;

// The strips of the outline, a new one at each contour start.
void EmitContours(const CmyText& text, const CArray<CDPoint>& outline) {
  draw_out::Begin(GL_LINE_STRIP);
  for (size_t i = 0; i < outline.size(); ++i) {
    if (i > 0 && text.IsGlyphBreak(static_cast<int>(i))) {
      draw_out::End();
      draw_out::Begin(GL_LINE_STRIP);
    }
    draw_out::Vertex(outline[i].x, outline[i].y);
  }
  draw_out::End();
}

// Each band of the area as one primitive of the mode.
void EmitBands(const CArray<CDPoint>& area, GLenum mode) {
  for (size_t at = 0; at + kBandPoints <= area.size(); at += kBandPoints) {
    draw_out::Begin(mode);
    for (size_t i = at; i < at + kBandPoints; ++i) draw_out::Vertex(area[i].x, area[i].y);
    draw_out::End();
  }
}

// The painter preview: the bands filled white as paths.
void PaintBands(CDC& dc, const CArray<CDPoint>& area) {
  dc.SelectBrush(RGB(255, 255, 255));
  for (size_t at = 0; at + kBandPoints <= area.size(); at += kBandPoints) {
    dc.BeginPath();
    const POINT first = CDPointToCPoint(area[at]);
    dc.MoveTo(first.x, first.y);
    for (size_t i = at + 1; i < at + kBandPoints; ++i) {
      const POINT q = CDPointToCPoint(area[i]);
      dc.LineTo(q.x, q.y);
    }
    dc.EndPath();
    dc.FillPath();
  }
}

}  // namespace

int CmyText::Draw(CDC* dc, double zoom, int flags, CArray<CTool>* tools) {
  const double R = ToolRadius(*this);  // 1/100 mm
  if (dc != nullptr) {
    if ((flags & DRAW_GDI_TOOL_PATH) == 0 && CShape::Draw(dc, zoom, flags, tools) == 0) return FALSE;
    // A copy made for the preview has no caches yet.
    if (m_outline.empty()) GetOutline(m_outline, TRUE, 0);
    if (m_milledArea.empty() && R != 0) GetMilledArea(m_milledArea, R, m_outline, 1.0);
    PaintBands(*dc, m_milledArea);
    return FALSE;
  }

  if ((flags & DRAW_GDI_TOOL_PATH) == 0) CShape::Draw(nullptr, zoom, flags, tools);
  glPushMatrix();
  glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_POLYGON_BIT | GL_CURRENT_BIT);
  const bool local = (flags & DRAW_LOCAL) != 0;
  if (local) ApplyLocalTransform(*this);
  draw_out::LineWidth(1);

  // Below this zoom the bands would be thinner than a pixel: the strips are drawn instead.
  const double threshold = R != 0 ? 0.006 / (R / 100) : 0;
  const bool zoomedOut = zoom < threshold;
  CArray<CDPoint> localOutline, localPath, localArea;
  CArray<CDPoint>& outline = local ? localOutline : m_outline;
  CArray<CDPoint>& path = local ? localPath : m_toolPath;
  CArray<CDPoint>& area = local ? localArea : m_milledArea;
  const int type = MachiningTypeOf(m_mode);
  const int fillAlpha = DimAlpha(m_fillAlpha, flags);
  const int lineAlpha = DimAlpha(m_lineAlpha, flags);

  const bool cacheable = !zoomedOut && !IsOutlineOnly(flags) && (flags & (DRAW_DIMMED | DRAW_LOCAL)) == 0;
  CachedList list(m_displayList, cacheable);
  if (!list.Called()) {
    if (outline.empty()) GetOutline(outline, local ? FALSE : TRUE, 0);
    if (area.empty() && R != 0 && (flags & DRAW_PICKING) == 0) GetMilledArea(area, R, outline, 1.0);

    if (zoomedOut || area.empty() || (flags & (DRAW_EDITING | DRAW_PICKING)) != 0 || IsEditing()) {
      if (zoomedOut || R == 0) {
        SetColor(m_fillColor, fillAlpha);
      } else {
        SetColor(m_lineColor, lineAlpha);
      }
      EmitContours(*this, outline);
    } else {
      draw_out::PolygonMode(GL_FILL);
      const bool print = (flags & DRAW_PRINT) != 0;
      if (type == MT_THRU_HOLE || (type == MT_CAVITY && print)) {
        if (print) {
          draw_out::LineWidth(3);
          draw_out::Color4ub(0, 0, 0, 255);
        } else {
          SetColor(m_lineColor, lineAlpha);
        }
        EmitBands(area, GL_LINE_LOOP);
        draw_out::LineWidth(1);
      }
      if (type == MT_CAVITY) {
        SetColor(SC_CAVITY_FILL);
      } else if (type == MT_THRU_HOLE) {
        SetColor(SC_THRU_HOLE_FILL);
      } else {
        SetColor(m_fillColor, fillAlpha);
      }
      EmitBands(area, GL_POLYGON);
    }
    list.End();
  }

  // Tool marks follow the selection: drawn on every draw, never compiled into the list.
  if (!IsUnselected() && !outline.empty() && tools != nullptr && (flags & (DRAW_NO_TOOL_MARKS | DRAW_PICKING)) == 0) {
    if (path.empty() && R != 0) GetToolPath(path, R, outline, 1.001, 0);
    if (!path.empty()) {
      SetColor(SC_TOOL_CIRCLE);
      Circle(path.front(), R / 2, 30);
      for (size_t i = 0; i + 1 < path.size(); ++i) Circle(path[i], R, 60);
      const CDPoint& last = path.back();
      glBegin(GL_LINE_LOOP);
      EmitEllipseVertices(static_cast<float>(last.x), static_cast<float>(last.y), static_cast<float>(R / 2),
                          static_cast<float>(R / 2), 0, 360, 30);
      EmitEllipseVertices(static_cast<float>(last.x), static_cast<float>(last.y), static_cast<float>(R),
                          static_cast<float>(R), 0, 360, 30);
      glEnd();
      EmitPoints(path, GL_LINE_STRIP);
    }
  }

  glPopAttrib();
  glPopMatrix();
  return FALSE;
}

int CmyText::DrawSelection(CDC* dc, double scale, int flags) {
  if (GetSelectionState() == 0) return FALSE;
  return CShape::DrawSelection(dc, scale, flags);
}
