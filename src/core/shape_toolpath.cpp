// The machining results of a shape: its tool-centre path and the boundary of the area the tool
// sweeps, built from the world outline and cached on the shape. The base rules serve the open
// outlines (lines, splines, arcs); the closed kinds override the two path operations.
#include "core/shape.h"
#include "core/toolpath.h"

int CShape::BuildPaths() {
  int status = 0;
  if (!m_outline.empty()) {
    status |= PATHS_OUTLINE_CACHED;
  } else {
    GetOutline(m_outline, TRUE, 0);
    status |= PATHS_OUTLINE_BUILT;
  }
  if (m_outline.empty()) return status | PATHS_NO_OUTLINE;
  // A tool whose diameter is no positive number (a damaged file) counts as no tool.
  const double radius = UsableToolRadius(GetToolRadius() * 100);
  if (!m_toolPath.empty() || radius == 0) return status | PATHS_PATH_CACHED;
  GetToolPath(m_toolPath, radius, m_outline, 1.001, 0);
  return status | PATHS_PATH_BUILT;
}

int CShape::GetToolPath(CArray<CDPoint>& out, double radius, const CArray<CDPoint>& outline, double, int) {
  // The base always uses the corner factor 1.001, whatever the caller passes.
  return BuildOpenToolPath(out, outline, radius, m_lineWidth, m_mode);
}

int CShape::GetMilledArea(CArray<CDPoint>& out, double radius, const CArray<CDPoint>& outline, double) {
  return BuildOpenMilledArea(out, outline, radius, m_lineWidth, m_mode);
}
