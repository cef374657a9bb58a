#include "app/gl_driver_load.h"

#include <future>
#include <system_error>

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
  try {
    Load() = std::async(std::launch::async, [] { PrepareOffscreenGL(); });
  } catch (const std::system_error&) {
    // No thread to spare: the driver loads at its first use, as it would anyway.
  }
}

void WaitForGLDriverLoad() {
  if (Load().valid()) Load().wait();
}
