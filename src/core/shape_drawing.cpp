// The shape's OpenGL drawing and its GDI-style preview: pick names, display lists, fills,
// tool marks, the selection frame with its grips and the pin marker. Until it is built, a
// shape draws nothing.
#include "core/shape.h"

int CShape::Draw(CDC*, double, int, CArray<CTool>*) { return 0; }

int CShape::DrawSelection(CDC*, double, int) { return 0; }

void CShape::DrawPin(CDC*) {}

int CShape::DrawToolPath(CDC*, CArray<CTool>*, double, int) { return 0; }
