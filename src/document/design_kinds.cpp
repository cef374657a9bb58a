#include "document/design_kinds.h"

#include "core/core_registry.h"

void RegisterDesignShapeKinds() {
  // Only groups exist so far; once the shape kinds are built this becomes
  // RegisterAllShapeKinds() from shapes/shape_kinds.h.
  RegisterCoreShapes();
}
