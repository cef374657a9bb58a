// Explicit registration of the shape kinds by their type tags, so that readers create them. Static
// self-registration would be dropped by the linker from a static library.
#pragma once

#include <memory>

#include "core/shape.h"
#include "platform/type_registry.h"

// The one factory of a kind: a new default object.
template <class Kind>
std::unique_ptr<CShape> CreateShapeKind() {
  return std::make_unique<Kind>();
}

// Registers Kind under its kType with its kClassName; harmless to call again.
template <class Kind>
void RegisterShapeKind() {
  TypeRegistry<CShape>::Instance().Register(Kind::kType, &CreateShapeKind<Kind>, Kind::kClassName);
}

// Registers the kinds of the core library (CShapeList, tag 1); harmless to call again.
void RegisterCoreShapes();
