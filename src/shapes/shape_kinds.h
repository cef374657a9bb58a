// Explicit registration of the shape kinds by their type tags, so that readers create them.
#pragma once

// Registers the shape kinds of this library with TypeRegistry<CShape>; harmless to call again.
void RegisterShapeKinds();
// RegisterCoreShapes() and RegisterShapeKinds(): every class a design file can hold.
void RegisterAllShapeKinds();
