// The shape tests read records by type tag, so every kind is registered first.
#include <gtest/gtest.h>

#include "shapes/shape_kinds.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  RegisterAllShapeKinds();
  return RUN_ALL_TESTS();
}
