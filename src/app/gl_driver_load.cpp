#include "app/gl_driver_load.h"

#include <future>

#include "platform/offscreen_gl.h"

namespace {

std::future<void>& Load() {
  static std::future<void> load;
  return load;
}

}  // namespace

void StartGLDriverLoad() {
  if (Load().valid()) return;
  // The off-screen display that print bitmaps use loads the same driver as the window's GL.
  Load() = std::async(std::launch::async, [] { PrepareOffscreenGL(); });
}

void WaitForGLDriverLoad() {
  if (Load().valid()) Load().wait();
}
