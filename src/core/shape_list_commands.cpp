// The commands on the selected children of a list: selecting by rectangle, moving, copying,
// rotating, flipping, aligning, z-order, grouping and deleting. Until they are built, the
// commands change nothing.
#include "core/shape_list.h"

void CShapeList::ReverseSelected() {}
