// The core tests read shape records by type tag, so the core classes are registered first.
#include <gtest/gtest.h>

#include "core/core_registry.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  RegisterCoreShapes();
  return RUN_ALL_TESTS();
}
