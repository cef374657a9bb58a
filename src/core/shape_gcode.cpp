// The G-code of one object: tool change, approach, one pass per depth step along the tool
// path, returns between passes and the machine commands around it. Until it is built, a shape
// writes nothing and reports that it has no outline.
#include "core/shape.h"

int CShape::WriteGCode(std::string&, int*, CArray<CTool>*, int, double, int*) { return 1; }
