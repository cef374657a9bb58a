#include "shapes/shape_kinds.h"

#include "core/core_registry.h"
#include "shapes/d_hole.h"
#include "shapes/hole_macro.h"
#include "shapes/my_arc.h"
#include "shapes/my_ellipse.h"
#include "shapes/my_line.h"
#include "shapes/my_polyline.h"
#include "shapes/my_rect.h"
#include "shapes/my_spline.h"
#include "shapes/my_text.h"

// Every shape kind of this library. Adding a kind is one line here, with its class in its own
// files in this folder: the class declares kType and kClassName, and its CloneIn places it in the
// undo arena (CShapeArena::Place). Its shared tests then come from one entry in the kind list of
// tests/shapes/shape_kinds_test.cpp, which also fails while a registered kind is missing there.
void RegisterShapeKinds() {
  RegisterShapeKind<CmyRect>();
  RegisterShapeKind<CmyEllipse>();
  RegisterShapeKind<CmyArc>();
  RegisterShapeKind<CmyText>();
  RegisterShapeKind<CmyLine>();
  RegisterShapeKind<CmySpline>();
  RegisterShapeKind<CmyPolyline>();
  RegisterShapeKind<CDHole>();
  RegisterShapeKind<CHoleMacro>();
}

void RegisterAllShapeKinds() {
  RegisterCoreShapes();
  RegisterShapeKinds();
}
