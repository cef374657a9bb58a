// The dialog tests edit copies of real shapes, so the shape kinds are registered first.
#include <gtest/gtest.h>

#include "shapes/shape_kinds.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  RegisterAllShapeKinds();
  return RUN_ALL_TESTS();
}
