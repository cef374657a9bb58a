// The view's tests place and pick real shapes, which are created by type tag: the shape kinds
// are registered first.
#include <gtest/gtest.h>

#include "document/design_kinds.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  RegisterDesignShapeKinds();
  return RUN_ALL_TESTS();
}
