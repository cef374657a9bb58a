// The view's commands enable the insert tools whose shape kinds exist, so the kinds are
// registered first.
#include <gtest/gtest.h>

#include "shapes/shape_kinds.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  RegisterAllShapeKinds();
  return RUN_ALL_TESTS();
}
