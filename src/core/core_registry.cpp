/*
 * Enters CShapeList's factory, tag and class name in the shape registry.
 */
#include "core/core_registry.h"

#include "core/shape_list.h"

void RegisterCoreShapes() { RegisterShapeKind<CShapeList>(); }
