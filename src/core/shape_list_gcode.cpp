// The G-code of a list: a closed chain as one object, otherwise each child after a comment
// naming its kind, and the final M30 of the root list. Until it is built, a list writes
// nothing.
#include "core/shape_list.h"

int CShapeList::WriteGCode(std::string&, int*, CArray<CTool>*, int, double, int*) { return 0; }
