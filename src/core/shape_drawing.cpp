// The shape's OpenGL drawing and its painter preview: pick names, the display-list cache, the
// open-path drawing of lines, splines and arcs, tool marks, the selection frame with its grips,
// the pin marker, tool discs and polygon fills.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "core/draw_recorder.h"
#include "core/shape.h"
#include "core/shape_drawing_gl.h"
#include "core/shape_list.h"
#include "core/tessellator.h"
#include "core/tool.h"
#include "core/toolpath.h"
#include "core/units.h"
#include "platform/painter.h"

const float g_shapeColors[SC_COUNT][4] = {
    {0.0f, 0.0f, 0.0f, 1.0f},    // pin marker, outer dot
    {1.0f, 0.0f, 0.2f, 1.0f},    // pin marker, inner dot
    {0.0f, 1.0f, 0.0f, 1.0f},    // grips of the primary selection
    {0.0f, 1.0f, 1.0f, 1.0f},    // grips of a secondary selection
    {1.0f, 0.0f, 0.3f, 1.0f},    // end grips
    {0.6f, 0.6f, 0.6f, 1.0f},    // locked grips
    {1.0f, 0.0f, 0.5f, 1.0f},    // frame with SEL_FRAME_ONLY
    {0.0f, 1.0f, 0.1f, 1.0f},    // frame of the primary selection
    {0.0f, 1.0f, 1.0f, 1.0f},    // frame of a secondary selection
    {0.5f, 0.5f, 0.5f, 0.5f},    // tool circles
    {1.0f, 0.1f, 0.2f, 0.5f},    // last tool circle, first half of a rectangle's path line
    {0.8f, 0.8f, 0.8f, 0.8f},    // cavity fill
    {0.95f, 0.95f, 1.0f, 1.0f},  // through-hole fill
    {0.6f, 0.6f, 0.6f, 0.6f},    // line from the box centre to the pin
};

namespace shape_drawing {

void SetColor(COLORREF color, int alpha) {
  draw_out::Color4ub(GetRValue(color), GetGValue(color), GetBValue(color), static_cast<GLubyte>(alpha));
}

void SetColor(ShapeColorRole role) { draw_out::Color4fv(g_shapeColors[role]); }

void SetTypeFillColor(int type, COLORREF color, int alpha) {
  if (type == MT_CAVITY) {
    SetColor(SC_CAVITY_FILL);
  } else if (type == MT_THRU_HOLE) {
    SetColor(SC_THRU_HOLE_FILL);
  } else {
    SetColor(color, alpha);
  }
}

bool IsDrawable(const CArray<CDPoint>& points) {
  for (const CDPoint& p : points)
    if (!(std::fabs(p.x) <= kMaxDrawnCoordinate && std::fabs(p.y) <= kMaxDrawnCoordinate)) return false;
  return true;
}

void DropUndrawable(CArray<CDPoint>& points) {
  if (!IsDrawable(points)) points.clear();
}

void EmitPoints(const CArray<CDPoint>& points, GLenum mode, bool close) {
  if (!IsDrawable(points)) return;
  draw_out::Begin(mode);
  for (const CDPoint& p : points) draw_out::Vertex(p.x, p.y);
  if (close && !points.empty()) draw_out::Vertex(points.front().x, points.front().y);
  draw_out::End();
}

void Circle(const CDPoint& centre, double radius, int n) {
  draw_out::Begin(GL_LINE_LOOP);
  EmitEllipseVertices(static_cast<float>(centre.x), static_cast<float>(centre.y), static_cast<float>(radius),
                      static_cast<float>(radius), 0.0f, 360.0f, n);
  draw_out::End();
}

void ToolCircles(const CArray<CDPoint>& path, double r, double startRadius) {
  SetColor(SC_TOOL_CIRCLE);
  glLineWidth(1);
  Circle(path.front(), startRadius, 30);
  for (size_t i = 0; i + 1 < path.size(); ++i) Circle(path[i], r, 60);
  const CDPoint& last = path.back();
  glBegin(GL_LINE_LOOP);
  EmitEllipseVertices(static_cast<float>(last.x), static_cast<float>(last.y), static_cast<float>(r / 2),
                      static_cast<float>(r / 2), 0, 360, 30);
  EmitEllipseVertices(static_cast<float>(last.x), static_cast<float>(last.y), static_cast<float>(r),
                      static_cast<float>(r), 0, 360, 30);
  glEnd();
}

void Point(double x, double y, float size, bool smooth) {
  if (smooth) {
    glEnable(GL_POINT_SMOOTH);
  } else {
    glDisable(GL_POINT_SMOOTH);
  }
  glPointSize(size);
  glBegin(GL_POINTS);
  glVertex2d(x, y);
  glEnd();
}

double ToolRadius(const CShape& shape) { return UsableToolRadius(shape.GetToolRadius() * 100); }

void ApplyLocalTransform(const CShape& shape) {
  const double px = shape.GetPinX(), py = shape.GetPinY();
  glTranslated(px, py, 0);
  glRotated(shape.m_angle, 0, 0, 1);
  glScaled(shape.SignX(), shape.SignY(), shape.SignZ());
  glTranslated(-px, -py, 0);
}

CachedList::CachedList(int32_t& displayList, bool allowed) {
  // While a list of many shapes records, the drawing goes there and this shape keeps none.
  if (!allowed || draw_out::Recorder() != nullptr) return;
  if (displayList != 0) {
    glCallList(static_cast<GLuint>(displayList));
    m_called = true;
    return;
  }
  const GLuint id = glGenLists(1);
  if (id == 0) return;  // no list: this draw simply goes uncached
  displayList = static_cast<int32_t>(id);
  glNewList(id, GL_COMPILE_AND_EXECUTE);
  m_compiling = true;
}

void CachedList::End() {
  if (m_compiling) glEndList();
  m_compiling = false;
}

bool ComputePreviewMapping(int clientWidth, int clientHeight, const CDRect& bounds, PreviewMapping& out) {
  const double bw = bounds.Width(), bh = bounds.Height();
  if (!(bw != 0 && bh != 0) || !std::isfinite(bw) || !std::isfinite(bh)) return false;
  const double wx = std::trunc(bw * 11 / 10), wy = std::trunc(bh * 11 / 10);
  // A window extent that truncates to 0 (or beyond an int) cannot be mapped.
  if (std::fabs(wx) < 1 || std::fabs(wy) < 1 || std::fabs(wx) > 2e9 || std::fabs(wy) > 2e9 || clientWidth <= 0 ||
      clientHeight <= 0)
    return false;
  out.windowExtX = static_cast<int>(wx);
  out.windowExtY = static_cast<int>(wy);
  out.viewportExtX = clientWidth;
  out.viewportExtY = -clientHeight;
  // Isotropic: the smaller of the two scales serves both axes.
  const double scale = std::fmin(clientWidth / std::fabs(wx), clientHeight / std::fabs(wy));
  const double mw = std::fabs(bw) * scale, mh = std::fabs(bh) * scale;
  double xoff, yoff;
  if (static_cast<double>(clientWidth) / clientHeight >= std::fabs(bw / bh)) {
    xoff = (clientWidth - mw) / 2;
    yoff = mh / 20;
  } else {
    yoff = (clientHeight - mh) / 2;
    xoff = mw / 20;
  }
  out.originX = RoundToInt(xoff - bounds.left * scale);
  out.originY = RoundToInt(yoff + bounds.top * scale);
  return true;
}

}  // namespace shape_drawing

using namespace shape_drawing;

namespace {

// A GDI-style path through the rounded points.
void PainterPath(CDC& dc, const CArray<CDPoint>& points) {
  dc.BeginPath();
  const POINT first = CDPointToCPoint(points.front());
  dc.MoveTo(first.x, first.y);
  for (const CDPoint& p : points) {
    const POINT q = CDPointToCPoint(p);
    dc.LineTo(q.x, q.y);
  }
  dc.EndPath();
}

}  // namespace

// ---- The base operation: pick name, preview mapping or the painter's tool path -------------

int CShape::Draw(CDC* dc, double, int flags, CArray<CTool>*) {
  if (dc == nullptr) {
    if ((flags & DRAW_NO_PICK_NAME) == 0) {
      if ((flags & DRAW_SAME_PICK_NAME) == 0) ++g_pickName;
      glLoadName(static_cast<GLuint>(g_pickName));
      if (m_pickName != g_pickName) NoteNamesChanged();
      m_pickName = g_pickName;
    }
    return 1;
  }

  if ((flags & DRAW_GDI_TOOL_PATH) == 0) {
    const CSize client = dc->GetClientSize();
    dc->FillSolidRect(0, 0, client.cx, client.cy, RGB(200, 200, 220));
    PreviewMapping map;
    if (!ComputePreviewMapping(client.cx, client.cy, GetBoundRect(3), map)) return 0;
    dc->SetMapMode(MM_ISOTROPIC);
    dc->SetWindowExt(map.windowExtX, map.windowExtY);
    dc->SetViewportExt(map.viewportExtX, map.viewportExtY);
    dc->SetViewportOrg(map.originX, map.originY);
    return 1;
  }

  if (m_outline.empty()) GetOutline(m_outline, TRUE, 0);
  const double r = ToolRadius(*this);
  if (r != 0 && m_toolPath.empty() && !m_outline.empty()) GetToolPath(m_toolPath, r, m_outline, 1.001, 0);
  if (m_toolPath.empty()) return 1;
  const COLORREF color = IsThruHole() ? RGB(255, 255, 255) : RGB(230, 230, 230);
  dc->SelectPen(color, RoundToInt(2 * r));
  dc->SelectBrush(color);
  PainterPath(*dc, m_toolPath);
  if (IsThruHole() && (m_mode & MODE_USE_TOOL_DIAMETER) == 0) {
    dc->StrokeAndFillPath();
  } else {
    dc->StrokePath();
  }
  return 1;
}

BOOL CShape::DrawsInBatch(int) const { return FALSE; }

// ---- What the selection pass can hit -------------------------------------------------------

namespace {

// Bounds of point arrays; any coordinate that is no number makes them unbounded, and none
// at all leaves them empty (touching nothing).
struct PointBounds {
  double left = HUGE_VAL, right = -HUGE_VAL, bottom = HUGE_VAL, top = -HUGE_VAL;
  void Add(const CArray<CDPoint>& points) {
    for (const CDPoint& p : points) {
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
        left = bottom = -HUGE_VAL;
        right = top = HUGE_VAL;
        return;
      }
      left = std::fmin(left, p.x);
      right = std::fmax(right, p.x);
      bottom = std::fmin(bottom, p.y);
      top = std::fmax(top, p.y);
    }
  }
  CDRect Rect() const {
    CDRect r;
    r.left = left;
    r.right = right;
    r.bottom = bottom;
    r.top = top;
    return r;
  }
};

}  // namespace

const CDRect& CShape::GetPickBounds() {
  if (m_pickBoundsRevision == m_drawRevision) return m_pickBounds;
  // The selection pass draws the outline (built here as its draw builds it) and, of the paths,
  // only a milled band that an ordinary draw cached. A band still to be built is counted as it
  // will be, so these bounds hold for as long as the drawing's caches do.
  // An outline not cached (a shared list holds the drawing) is made for the bounds alone.
  CArray<CDPoint> made;
  if (m_outline.empty()) GetOutline(made, TRUE, 0);
  const CArray<CDPoint>& outline = m_outline.empty() ? made : m_outline;
  PointBounds b;
  b.Add(outline);
  if (!m_milledArea.empty()) {
    b.Add(m_milledArea);
  } else if (!outline.empty()) {
    CArray<CDPoint> band;
    GetMilledArea(band, ToolRadius(*this), outline, 1.0);
    b.Add(band);
  }
  m_pickBounds = b.Rect();
  m_pickBoundsRevision = m_drawRevision;
  return m_pickBounds;
}

void CShape::NamePassedOver() {}

void CShape::ForgetOwnersPickBounds() {
  if (m_owner != nullptr) m_owner->ForgetPickBounds(this);
}

// ---- Open paths: lines, splines, arcs ------------------------------------------------------

int CShape::DrawShapeGL(CDC* dc, double zoom, int flags, CArray<CTool>* tools) {
  if (dc != nullptr) return CShape::Draw(dc, zoom, flags | DRAW_GDI_TOOL_PATH, tools);

  CShape::Draw(nullptr, zoom, flags, tools);
  glPushMatrix();
  draw_out::PushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_POLYGON_BIT | GL_CURRENT_BIT | GL_POINT_BIT);
  const bool local = (flags & DRAW_LOCAL) != 0;
  if (local) ApplyLocalTransform(*this);
  draw_out::LineWidth(1);

  // Under DRAW_LOCAL the outline and what is built from it live in the unrotated box, apart
  // from the world caches.
  CArray<CDPoint> localOutline, localPath, localArea;
  CArray<CDPoint>& outline = local ? localOutline : m_outline;
  CArray<CDPoint>& path = local ? localPath : m_toolPath;
  CArray<CDPoint>& area = local ? localArea : m_milledArea;
  const int type = MachiningTypeOf(m_mode);
  const int fillAlpha = DimAlpha(m_fillAlpha, flags);
  const int lineAlpha = DimAlpha(m_lineAlpha, flags);

  // The selection and DRAW_NO_TOOL_MARKS decide the tool marks per draw, and a dimmed draw must
  // not leave its alphas behind: neither goes into the cached list.
  const bool cacheable = CachesOpenPath(flags) != FALSE;
  CachedList list(m_displayList, cacheable);
  double r = 0;
  bool radiusFetched = false;
  if (!list.Called()) {
    if (outline.empty()) GetOutline(outline, local ? FALSE : TRUE, 0);
    DropUndrawable(outline);
    if (area.empty() && (flags & DRAW_PICKING) == 0) {
      r = ToolRadius(*this);
      radiusFetched = true;
      if (r != 0 && !outline.empty()) {
        GetMilledArea(area, r, outline, 1.0);
        if (path.empty()) GetToolPath(path, r, outline, 1.001, 0);
        DropUndrawable(area);
        DropUndrawable(path);
      }
    }

    const bool fill = ((m_state & STATE_EDITING) == 0 && !area.empty() && tools != nullptr &&
                       (flags & (DRAW_EDITING | DRAW_IMMEDIATE)) == 0) ||
                      (flags & DRAW_PRINT) != 0;
    if (fill) {
      SetTypeFillColor(type, m_fillColor, fillAlpha);
      if ((flags & (DRAW_LINES | DRAW_EDITING | DRAW_PICKING)) == 0 && fillAlpha != 0) {
        draw_out::PolygonMode(GL_FILL);
        TessellateContour(area, GLU_TESS_WINDING_POSITIVE);
      } else {
        bool lineMode = (flags & (DRAW_LINES | DRAW_EDITING)) != 0 || (type != MT_CAVITY && type != MT_ENGRAVING);
        draw_out::PolygonMode(lineMode ? GL_LINE : GL_FILL);
        SetColor(m_lineColor, fillAlpha);
        EmitPoints(area, lineMode ? GL_LINE_LOOP : GL_POLYGON, true);
      }
      draw_out::LineWidth(2);
      draw_out::EnableStipple(true);
      draw_out::LineStipple(1, 0xFF00);
      EmitPoints(outline, GL_LINE_STRIP);
      draw_out::EnableStipple(false);
      draw_out::LineWidth(1);
      if ((type == MT_THRU_HOLE && (flags & DRAW_GROUP_FILLED) == 0) ||
          (type == MT_CAVITY && (flags & DRAW_PRINT) != 0)) {
        if ((flags & DRAW_PRINT) != 0) {
          draw_out::LineWidth(3);
          draw_out::Color4ub(0, 0, 0, 255);
        } else {
          SetColor(m_lineColor, lineAlpha);
        }
        EmitPoints(area, GL_LINE_LOOP);
        draw_out::LineWidth(1);
      }
    } else {
      if (radiusFetched && r != 0) {
        SetColor(m_lineColor, lineAlpha);
      } else {
        SetColor(m_fillColor, fillAlpha);
      }
      EmitPoints(outline, GL_LINE_STRIP);
    }
    list.End();
  }

  // Tool marks: drawn on every draw after the cached part, never compiled into it.
  if (!IsUnselected() && !outline.empty() && tools != nullptr && (flags & (DRAW_NO_TOOL_MARKS | DRAW_PICKING)) == 0) {
    if (!radiusFetched) r = ToolRadius(*this);
    if (path.empty() && r != 0) GetToolPath(path, r, outline, 1.001, 0);
    DropUndrawable(path);
    if (!path.empty()) {
      ToolCircles(path, r, r / 3);
      EmitPoints(path, GL_LINE_STRIP);
    }
  }

  draw_out::PopAttrib();
  glPopMatrix();
  return 1;
}

BOOL CShape::CachesOpenPath(int flags) const {
  return !IsOutlineOnly(flags) && (flags & (DRAW_DIMMED | DRAW_LOCAL)) == 0 ? TRUE : FALSE;
}

// ---- Selection frame, grips and pin --------------------------------------------------------

int CShape::DrawSelection(CDC* dc, double, int flags) {
  const int state = GetSelectionState();
  if (state == 0) return 0;
  if (dc != nullptr) return 1;  // the previews show no selection

  const double L = GetLeft(), R = GetRight(), B = GetBottom(), T = GetTop();
  const double cx = (L + R) / 2, cy = (B + T) / 2;
  const double px = GetPinX(), py = GetPinY();
  const bool primary = state == 1;

  glPushMatrix();
  glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT | GL_POINT_BIT);
  ApplyLocalTransform(*this);
  glLoadName(static_cast<GLuint>(m_pickName));
  glLineWidth(1);
  glLineStipple(1, 0xF0F0);

  glPushName(PICK_PATH);
  if ((flags & SEL_FRAME_ONLY) != 0) {
    SetColor(SC_FRAME_ONLY);
  } else {
    SetColor(primary ? SC_FRAME_PRIMARY : SC_FRAME_SECONDARY);
  }
  glEnable(GL_LINE_STIPPLE);
  glBegin(GL_LINE_LOOP);
  glVertex2d(L, T);
  glVertex2d(R, T);
  glVertex2d(R, B);
  glVertex2d(L, B);
  glEnd();
  glDisable(GL_LINE_STIPPLE);
  glPopName();

  if ((flags & SEL_FRAME_ONLY) == 0) {
    const bool rotate = (flags & SEL_ROTATE) != 0;
    const ShapeColorRole grip = primary ? SC_GRIP_PRIMARY : SC_GRIP_SECONDARY;

    // Black backing points behind the grips.
    glColor4ub(0, 0, 0, 255);
    const double corners[4][2] = {{L, T}, {R, T}, {L, B}, {R, B}};
    for (const auto& c : corners) Point(c[0], c[1], rotate ? 9.0f : 7.0f, rotate);
    const double edges[4][2] = {{cx, T}, {R, cy}, {L, cy}, {cx, B}};
    for (const auto& e : edges) Point(e[0], e[1], 7.0f, false);

    if ((flags & SEL_SHOW_PIN) != 0) {
      glPushName(PICK_PIN);
      Point(px, py, 1.0f, false);
      glPopName();
    }

    // Corner grips, named in the order TL, BL, TR, BR below one pushed name.
    const bool cornersOn = rotate ? !IsRotationProtected() : !IsWidthProtected() && !IsHeightProtected();
    const float cornerSize = rotate ? 7.0f : 5.0f;
    const struct {
      int name;
      double x, y;
    } cornerGrips[4] = {{PICK_CORNER_TL, L, T}, {PICK_CORNER_BL, L, B}, {PICK_CORNER_TR, R, T}, {PICK_CORNER_BR, R, B}};
    if (cornersOn) {
      SetColor(grip);
      glPushName(PICK_CORNER_TL);
      for (const auto& g : cornerGrips) {
        glLoadName(static_cast<GLuint>(g.name));
        Point(g.x, g.y, cornerSize, rotate);
      }
      glPopName();
    } else {
      SetColor(SC_GRIP_LOCKED);
      for (const auto& g : cornerGrips) Point(g.x, g.y, cornerSize, rotate);
    }

    // Edge grips: top and bottom change the height, left and right the width.
    const bool heightOn = !IsHeightProtected() && !IsSizeProtected();
    const bool widthOn = !IsWidthProtected() && !IsSizeProtected();
    const struct {
      int name;
      double x, y;
      bool on;
    } edgeGrips[4] = {{PICK_EDGE_TOP, cx, T, heightOn},
                      {PICK_EDGE_BOTTOM, cx, B, heightOn},
                      {PICK_EDGE_RIGHT, R, cy, widthOn},
                      {PICK_EDGE_LEFT, L, cy, widthOn}};
    for (const auto& g : edgeGrips) {
      if (g.on) {
        SetColor(grip);
        glPushName(static_cast<GLuint>(g.name));
        Point(g.x, g.y, 5.0f, false);
        glPopName();
      } else {
        SetColor(SC_GRIP_LOCKED);
        Point(g.x, g.y, 5.0f, false);
      }
    }

    if ((flags & SEL_SHOW_PIN) != 0) {
      glPushMatrix();
      glTranslated(px, py, 0);
      DrawPin(nullptr);
      glPopMatrix();
    }
  }

  SetColor(SC_CENTER_TO_PIN);
  glLineWidth(1);
  glBegin(GL_LINES);
  glVertex2d(cx, cy);
  glVertex2d(px, py);
  glEnd();

  glPopAttrib();
  glPopMatrix();
  return 1;
}

void CShape::DrawPin(CDC* dc) {
  if (dc != nullptr) {
    const POINT pin = CDPointToCPoint(CDPoint(GetPinX(), GetPinY()));
    dc->SelectBrush(RGB(0, 255, 44));
    dc->Ellipse(pin.x - 5, pin.y + 5, pin.x + 5, pin.y - 5);
    return;
  }
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_POINT_BIT);
  SetColor(SC_PIN_OUTER);
  Point(0, 0, 9.0f, true);
  SetColor(SC_PIN_INNER);
  Point(0, 0, 7.0f, true);
  glPopAttrib();
}

// ---- Tool discs and polygon fills ----------------------------------------------------------

int CShape::DrawToolPath(CDC* dc, CArray<CTool>* tools, double scale, int) {
  if (dc != nullptr) return 1;  // discs are an OpenGL drawing only
  const CTool* tool = GetToolAt(tools, m_toolIndex);
  if (tool == nullptr) return 1;
  const double r = UsableToolRadius(tool->GetDiameter() / 2 * 100);
  if (r == 0) return 0;
  CArray<CDPoint> outline, path;
  GetOutline(outline, TRUE, 0);
  DropUndrawable(outline);
  if (!outline.empty()) GetToolPath(path, r, outline, 1.0, 0);
  DropUndrawable(path);
  glPushAttrib(GL_LINE_BIT | GL_CURRENT_BIT);
  glLineWidth(static_cast<GLfloat>(m_lineWidth * scale / 2 + 1));
  SetColor(tool->m_color2, tool->m_alpha);
  for (const CDPoint& p : path) Circle(p, r, 60);
  glPopAttrib();
  return 1;
}

int CShape::FillPolygon(const CArray<CDPoint>& points, CDC* dc) {
  if (points.empty()) return 0;
  if (dc != nullptr) {
    PainterPath(*dc, points);
    dc->FillPath();
    return 1;
  }
  CArray<CDPoint> contour(points);
  const CDPoint& first = contour.front();
  const CDPoint& last = contour.back();
  if (contour.size() > 1 && IsNear(last.x, first.x) && IsNear(last.y, first.y)) contour.pop_back();
  glPushAttrib(GL_POLYGON_BIT | GL_CURRENT_BIT);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  SetColor(SC_THRU_HOLE_FILL);
  const bool drawn = TessellateContour(contour, GLU_TESS_WINDING_ODD);
  glPopAttrib();
  return drawn ? 1 : 0;
}

void CShape::DrawGLPoint(double x, double y) {
  glBegin(GL_POINTS);
  glVertex2f(static_cast<GLfloat>(x), static_cast<GLfloat>(y));
  glEnd();
}
