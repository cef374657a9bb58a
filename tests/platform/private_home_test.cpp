// Test programs run in a private home, so nothing they write reaches the user's home or caches.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

namespace {

TEST(TestProcess, HomeXdgFoldersAndTheShaderCacheArePrivate) {
  const std::string home = getenv("HOME");
  EXPECT_NE(home.find("velnor-test-"), std::string::npos) << home;
  for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "MESA_SHADER_CACHE_DIR"}) {
    const char* value = getenv(var);
    ASSERT_NE(value, nullptr) << var;
    EXPECT_EQ(std::string(value).rfind(home + "/", 0), 0u) << var << "=" << value;
  }
}

}  // namespace
