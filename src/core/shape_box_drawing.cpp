// The closed-box drawing of rectangles and ellipses: the tessellated or outlined box by machining
// type, the engraving's milled band, the through hole's outline and the tool marks.
#include <GL/gl.h>
#include <GL/glu.h>

#include "core/draw_recorder.h"
#include "core/shape.h"
#include "core/shape_drawing_gl.h"
#include "core/tessellator.h"

using namespace shape_drawing;

namespace {

bool IsMachiningType(int type) {
  return type == MT_CENTER || type == MT_OUTSIDE || type == MT_INSIDE || type == MT_CAVITY || type == MT_ENGRAVING ||
         type == MT_THRU_HOLE;
}

}  // namespace

BOOL CShape::CachesClosedOutline(int flags) const {
  return !IsOutlineOnly(flags) && (flags & (DRAW_PRINT | DRAW_DIMMED | DRAW_LOCAL)) == 0 ? TRUE : FALSE;
}

int CShape::DrawClosedOutline(CDC* dc, double zoom, int flags, CArray<CTool>* tools, bool blackLoopWithoutPath) {
  if (dc != nullptr) {
    // A group has set up the mapping already when it hands on DRAW_GDI_TOOL_PATH.
    if ((flags & DRAW_GDI_TOOL_PATH) == 0 && CShape::Draw(dc, zoom, flags, tools) == 0) return 0;
    if (IsThruHole()) {
      if (m_outline.empty()) GetOutline(m_outline, TRUE, 0);
      FillPolygon(m_outline, dc);
    }
    return CShape::Draw(dc, zoom, flags | DRAW_GDI_TOOL_PATH, tools);
  }

  CShape::Draw(nullptr, zoom, flags, tools);
  glPushMatrix();
  draw_out::PushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_POLYGON_BIT | GL_CURRENT_BIT);
  const bool local = (flags & DRAW_LOCAL) != 0;
  if (local) ApplyLocalTransform(*this);
  draw_out::LineWidth(1);

  CArray<CDPoint> localOutline, localPath, localBand;
  // Drawn into a list of many shapes, the outline is made for that list alone: the list keeps
  // its vertices, and a large design's outlines would hold about as much again. Whoever needs
  // it later makes it again, as after any change.
  const bool outlineForList = draw_out::Recorder() != nullptr && m_outline.empty();
  CArray<CDPoint>& outline = local || outlineForList ? localOutline : m_outline;
  CArray<CDPoint>& path = local ? localPath : m_toolPath;
  CArray<CDPoint>& band = local ? localBand : m_milledArea;
  const int type = MachiningTypeOf(m_mode);
  const int fillAlpha = DimAlpha(m_fillAlpha, flags);
  const int lineAlpha = DimAlpha(m_lineAlpha, flags);
  const bool outlineOnly = IsOutlineOnly(flags) != FALSE;

  // The box's tool marks do not depend on its own selection, so they are cached with it; but
  // DRAW_NO_TOOL_MARKS follows the display setting and the selection count, so a list made for
  // the other choice is dropped and made again. Dimmed alphas never go into a list.
  const bool cacheable = CachesClosedOutline(flags) != FALSE;
  const bool marksWanted = tools != nullptr && (flags & (DRAW_NO_TOOL_MARKS | DRAW_PICKING)) == 0;
  if (cacheable && m_displayList != 0 && m_displayListMarks != marksWanted) ReleaseDisplayList();
  CachedList list(m_displayList, cacheable);
  if (list.Compiling()) m_displayListMarks = marksWanted;
  const double r = ToolRadius(*this);
  bool lineMode = false;  // the polygon mode this draw last set
  if (!list.Called()) {
    // A box a crafted file describes (not finite, or beyond any panel) draws nothing of itself.
    if (outline.empty()) GetOutline(outline, local ? FALSE : TRUE, 0);
    DropUndrawable(outline);
    if (!outlineOnly && path.empty() && r != 0 && !outline.empty()) GetToolPath(path, r, outline, 1.001, 0);
    DropUndrawable(path);
    // The caches live as long as the shape: they keep no room beyond their points.
    if (!local) {
      if (!outlineForList) outline.shrink_to_fit();
      path.shrink_to_fit();
    }

    if (!outlineOnly && path.empty() && blackLoopWithoutPath) {
      draw_out::Color4ub(0, 0, 0, 255);
      EmitPoints(outline, GL_LINE_LOOP);
    } else if (!outlineOnly && path.empty()) {
      // The tool does not fit (or there is none): only the dashed outline.
      SetColor(m_fillColor, 255);
      draw_out::EnableStipple(true);
      draw_out::LineStipple(1, 0xFF00);
      EmitPoints(outline, GL_LINE_STRIP);
      draw_out::EnableStipple(false);
    } else {
      if ((flags & (DRAW_LINES | DRAW_EDITING | DRAW_PICKING)) == 0 && fillAlpha != 0 && r != 0 &&
          (type & MT_ALONG_OUTLINE) == 0) {
        SetTypeFillColor(type, m_fillColor, fillAlpha);
        draw_out::PolygonMode(GL_FILL);
        TessellateContour(outline, GLU_TESS_WINDING_ODD);
      } else if (r == 0) {
        SetColor(m_fillColor, fillAlpha);
        EmitPoints(outline, GL_LINE_LOOP);
      } else {
        const bool fillMode = (type == MT_CAVITY || type == MT_ENGRAVING || type == MT_THRU_HOLE) &&
                              (flags & (DRAW_LINES | DRAW_EDITING)) == 0;
        draw_out::PolygonMode(fillMode ? GL_FILL : GL_LINE);
        lineMode = !fillMode;
        if (!fillMode) {
          SetColor(m_lineColor, lineAlpha);
        } else {
          SetTypeFillColor(type, m_fillColor, fillAlpha);
        }
        if (type != MT_ENGRAVING) EmitPoints(outline, fillMode ? GL_POLYGON : GL_LINE_LOOP);
      }

      // The engraving's milled band (the selection pass builds none).
      if ((flags & DRAW_EDITING) == 0 && (type == MT_ENGRAVING || !IsMachiningType(type))) {
        if (band.empty() && (flags & DRAW_PICKING) == 0 && !outline.empty()) GetMilledArea(band, r, outline, 1.0);
        DropUndrawable(band);
        if (band.size() > 1) {
          EmitPoints(band, lineMode ? GL_LINE_LOOP : GL_QUAD_STRIP);
        }
      }

      if (r != 0) {
        if (type == MT_THRU_HOLE || (type == MT_CAVITY && (flags & DRAW_PRINT) != 0)) {
          if ((flags & DRAW_PRINT) != 0) {
            draw_out::LineWidth(3);
            draw_out::Color4ub(0, 0, 0, 255);
          } else {
            SetColor(m_lineColor, lineAlpha);
          }
          EmitPoints(outline, GL_LINE_LOOP);
          draw_out::LineWidth(1);
        }
        if (marksWanted && !path.empty()) {
          SetColor(SC_TOOL_CIRCLE);
          for (size_t i = 0; i + 1 < path.size(); ++i) Circle(path[i], r, 60);
          SetColor(SC_TOOL_CIRCLE_LAST);
          Circle(path.back(), r, 30);
          draw_out::LineWidth(2);
          const size_t half = (path.size() - 1) / 2;
          draw_out::Begin(GL_LINE_STRIP);
          for (size_t i = 0; i < path.size(); ++i) {
            // The first half in the last-circle colour shows where the path starts.
            if (i == half + 1) SetColor(SC_TOOL_CIRCLE);
            draw_out::Vertex(path[i].x, path[i].y);
          }
          draw_out::End();
          draw_out::LineWidth(1);
        }
      }
    }
    list.End();
  }

  draw_out::PopAttrib();
  glPopMatrix();
  return 1;
}
