/*
 * Passes the document's registration request on to the shape classes' own function.
 */
#include "document/design_kinds.h"

#include "shapes/shape_kinds.h"

void RegisterDesignShapeKinds() { RegisterAllShapeKinds(); }
