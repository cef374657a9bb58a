// The drawing of groups and the root list: each child named and drawn in chain order, the
// joined fill of a closed group, and the selection frames. Until it is built, a list draws
// nothing.
#include "core/shape_list.h"

int CShapeList::Draw(CDC*, double, int, CArray<CTool>*) { return 0; }

int CShapeList::DrawSelection(CDC*, double, int) { return 0; }

int CShapeList::DrawToolPath(CDC*, CArray<CTool>*, double, int) { return 0; }
