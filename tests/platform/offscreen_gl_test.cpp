#include "platform/offscreen_gl.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace {

// RGBA of the pixel at (x, y), y counted from the bottom as GL does.
std::array<uint8_t, 4> PixelAt(const std::vector<uint8_t>& px, int width, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * width + x) * 4;
  return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

TEST(OffscreenGL, RendersAndReadsBackWithoutADisplay) {
  // The point of the scope: tests and print bitmaps draw with no X server at all.
  unsetenv("DISPLAY");
  OffscreenGLContext ctx(64, 32);
  OffscreenGLScope scope(ctx);
  glViewport(0, 0, 64, 32);
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 64, 0, 32, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glColor3ub(255, 0, 0);
  glBegin(GL_QUADS);  // the left half
  glVertex2i(0, 0);
  glVertex2i(32, 0);
  glVertex2i(32, 32);
  glVertex2i(0, 32);
  glEnd();
  const auto px = ctx.ReadPixels();
  ASSERT_EQ(px.size(), 64u * 32u * 4u);
  EXPECT_EQ(PixelAt(px, 64, 10, 16), (std::array<uint8_t, 4>{255, 0, 0, 255}));
  EXPECT_EQ(PixelAt(px, 64, 50, 16), (std::array<uint8_t, 4>{0, 0, 255, 255}));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(OffscreenGL, NestedScopesRestoreTheOuterContext) {
  OffscreenGLContext outer(8, 8), inner(8, 8);
  OffscreenGLScope a(outer);
  glClearColor(0, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  {
    OffscreenGLScope b(inner);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(PixelAt(inner.ReadPixels(), 8, 4, 4)[0], 255);
  }
  // Back in the outer context, which still holds its own green.
  const auto px = outer.ReadPixels();
  EXPECT_EQ(PixelAt(px, 8, 4, 4), (std::array<uint8_t, 4>{0, 255, 0, 255}));
}

// Prepares the display on two threads at once, then draws here; the exit status says whether
// the pixel came out right.
[[noreturn]] void DrawAfterPreparingElsewhere() {
  std::thread a(PrepareOffscreenGL), b(PrepareOffscreenGL);
  a.join();
  b.join();
  OffscreenGLContext ctx(8, 8);
  OffscreenGLScope scope(ctx);
  glClearColor(1, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  const bool drawn = PixelAt(ctx.ReadPixels(), 8, 3, 3) == std::array<uint8_t, 4>{255, 0, 255, 255};
  std::exit(drawn && glGetError() == GL_NO_ERROR ? 0 : 1);
}

TEST(OffscreenGL, ADisplayPreparedOnOtherThreadsServesThisOne) {
  // The program prepares the display on a thread of its own at start, then draws on its main
  // thread. A fresh process, so that no earlier test set the display up first.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(DrawAfterPreparingElsewhere(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
