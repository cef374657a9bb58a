#include "core/tessellator.h"

#include <GL/gl.h>

#include "core/draw_recorder.h"
#include "core/shape_drawing_gl.h"

#include <array>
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
