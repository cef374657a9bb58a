// The machining results of a shape: its tool-centre path and the boundary of the area the
// tool sweeps, built from the world outline and cached on the shape. Until the path rules are
// built, every shape answers that it has neither, so callers see an empty path or area.
#include "core/shape.h"

int CShape::BuildPaths() {
  int status = 0;
  if (!m_outline.empty()) {
    status |= 2;
  } else {
    GetOutline(m_outline, TRUE, 0);
    status |= 1;
  }
  if (m_outline.empty()) return status | 4;
  const double radius = GetToolRadius() * 100;
  if (!m_toolPath.empty() || radius == 0) return status | 0x10;
  GetToolPath(m_toolPath, radius, m_outline, 1.001, 0);
  return status | 8;
}

int CShape::GetToolPath(CArray<CDPoint>&, double, const CArray<CDPoint>&, double, int) {
  return 0;
}

int CShape::GetMilledArea(CArray<CDPoint>&, double, const CArray<CDPoint>&, double) { return 0; }
