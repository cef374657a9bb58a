// Explicit registration of the classes the core library reads by type tag. Static
// self-registration would be dropped by the linker from a static library.
#pragma once

// Registers tag 1 (CShapeList) with TypeRegistry<CShape>; harmless to call again.
void RegisterCoreShapes();
