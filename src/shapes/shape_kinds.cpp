#include "shapes/shape_kinds.h"

#include <memory>

#include "core/core_registry.h"
#include "platform/type_registry.h"
#include "shapes/my_rect.h"

namespace {

std::unique_ptr<CShape> CreateRect() { return std::make_unique<CmyRect>(); }

}  // namespace

void RegisterShapeKinds() { TypeRegistry<CShape>::Instance().Register(SHAPE_RECT, &CreateRect); }

void RegisterAllShapeKinds() {
  RegisterCoreShapes();
  RegisterShapeKinds();
}
