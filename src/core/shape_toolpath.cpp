// The machining results of a shape: its tool-centre path and the boundary of the area the
// tool sweeps, built from the world outline. Until they are built, every shape answers that it
// has neither, so callers see an empty path or area.
#include "core/shape.h"

int CShape::GetToolPath(CArray<CDPoint>&, double, const CArray<CDPoint>&, double, int) {
  return 0;
}

int CShape::GetMilledArea(CArray<CDPoint>&, double, const CArray<CDPoint>&, double) { return 0; }
