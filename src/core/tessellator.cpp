#include "core/tessellator.h"

#include <GL/gl.h>

#include "core/draw_recorder.h"
#include "core/shape_drawing_gl.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <deque>
#include <vector>

BOOL g_tessError = FALSE;

namespace {

// Vertices the combine callback creates for one polygon; freed after gluTessEndPolygon. A deque
// keeps the addresses handed to GLU stable while it grows.
using VertexPool = std::deque<std::array<GLdouble, 3>>;

void GLAPIENTRY TessBeginCallback(GLenum type) { draw_out::Begin(type); }

// The contours lie in z = 0.
void GLAPIENTRY TessVertexCallback(void* data) {
  const auto* v = static_cast<const GLdouble*>(data);
  draw_out::Vertex(v[0], v[1]);
}

void GLAPIENTRY TessEndCallback() { draw_out::End(); }

// Registering an edge-flag callback makes GLU hand out independent triangles only, which GL
// merges into one draw instead of a fan or strip each.
void GLAPIENTRY TessEdgeFlagCallback(GLboolean) {}

void GLAPIENTRY TessErrorCallback(GLenum error) {
  std::fprintf(stderr, "Tessellation Error: %s\n", reinterpret_cast<const char*>(gluErrorString(error)));
  g_tessError = TRUE;
}

// Where two edges cross, GLU asks for a new vertex; without one it gives up on the whole polygon.
void GLAPIENTRY TessCombineCallback(GLdouble coords[3], void* [4], GLfloat[4], void** out, void* polygonData) {
  auto* pool = static_cast<VertexPool*>(polygonData);
  pool->push_back({coords[0], coords[1], 0.0});
  *out = pool->back().data();
}

// Whether the contour (its closing point may repeat the first) is strictly convex: every corner
// turns the same way, none is straight or doubled, and it goes round once (its edges' x and y
// directions each change sign twice at most). count: its points without the repeated one.
bool IsStrictlyConvex(const CArray<CDPoint>& points, size_t count) {
  if (count < 3) return false;
  double turn = 0;
  int xFlips = 0, yFlips = 0;
  double lastDx = 0, lastDy = 0;
  for (size_t i = 0; i < count; ++i) {
    const CDPoint& a = points[i];
    const CDPoint& b = points[(i + 1) % count];
    const CDPoint& c = points[(i + 2) % count];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double cross = dx * (c.y - b.y) - dy * (c.x - b.x);
    if (!(cross != 0) || !std::isfinite(cross)) return false;
    if (turn != 0 && (cross > 0) != (turn > 0)) return false;
    turn = cross;
    if (dx != 0) {
      if (lastDx != 0 && (dx > 0) != (lastDx > 0)) ++xFlips;
      lastDx = dx;
    }
    if (dy != 0) {
      if (lastDy != 0 && (dy > 0) != (lastDy > 0)) ++yFlips;
      lastDy = dy;
    }
  }
  // The flips counted from the first edge miss the one between the last edge and the first.
  const CDPoint& p0 = points[0];
  const CDPoint& p1 = points[1 % count];
  const double firstDx = p1.x - p0.x, firstDy = p1.y - p0.y;
  if (firstDx != 0 && lastDx != 0 && (firstDx > 0) != (lastDx > 0)) ++xFlips;
  if (firstDy != 0 && lastDy != 0 && (firstDy > 0) != (lastDy > 0)) ++yFlips;
  return xFlips <= 2 && yFlips <= 2;
}

}  // namespace

void InstallTessCallbacks(GLUtesselator* tess) {
  gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(TessBeginCallback));
  gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(TessVertexCallback));
  gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(TessEndCallback));
  gluTessCallback(tess, GLU_TESS_EDGE_FLAG, reinterpret_cast<_GLUfuncptr>(TessEdgeFlagCallback));
  gluTessCallback(tess, GLU_TESS_ERROR, reinterpret_cast<_GLUfuncptr>(TessErrorCallback));
  gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(TessCombineCallback));
  g_tessError = FALSE;
}

bool TessellateContour(const CArray<CDPoint>& points, GLenum windingRule) {
  // GLU's sweep breaks on points that are not finite or whose products overflow.
  if (points.size() < 3 || !shape_drawing::IsDrawable(points)) return false;
  // A convex contour, the common case (boxes, rounded boxes, holes), needs no sweep: a strip
  // zigzagging between its two sides covers exactly the pixels the sweep's triangles cover, each
  // once, under either winding rule, at a fraction of the sweep's cost and with a third of the
  // vertices for a display list to take.
  size_t count = points.size();
  if (points[count - 1].x == points[0].x && points[count - 1].y == points[0].y) --count;
  if (IsStrictlyConvex(points, count)) {
    g_tessError = FALSE;
    draw_out::Begin(GL_TRIANGLE_STRIP);
    size_t lo = 0, hi = count - 1;
    draw_out::Vertex(points[lo].x, points[lo].y);
    for (bool up = true; lo < hi; up = !up) {
      const CDPoint& p = up ? points[++lo] : points[hi--];
      draw_out::Vertex(p.x, p.y);
    }
    draw_out::End();
    return true;
  }
  GLUtesselator* tess = gluNewTess();
  if (tess == nullptr) return false;
  InstallTessCallbacks(tess);
  gluTessProperty(tess, GLU_TESS_WINDING_RULE, windingRule);
  // No normal is given: GLU then orients the contour so that its area counts positive, which the
  // positive rule of the clockwise milled areas relies on.

  std::vector<std::array<GLdouble, 3>> vertices;
  vertices.reserve(points.size());
  for (const CDPoint& p : points) vertices.push_back({p.x, p.y, 0.0});
  VertexPool created;

  gluTessBeginPolygon(tess, &created);
  gluTessBeginContour(tess);
  for (auto& v : vertices) gluTessVertex(tess, v.data(), v.data());
  gluTessEndContour(tess);
  gluTessEndPolygon(tess);
  gluDeleteTess(tess);
  return true;
}
