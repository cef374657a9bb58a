#include "core/core_registry.h"

#include <memory>

#include "core/shape_list.h"
#include "platform/type_registry.h"

namespace {

std::unique_ptr<CShape> CreateShapeList() { return std::make_unique<CShapeList>(); }

}  // namespace

void RegisterCoreShapes() { TypeRegistry<CShape>::Instance().Register(SHAPE_GROUP, &CreateShapeList); }
