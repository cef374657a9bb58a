// Off-screen OpenGL for tests and print bitmaps: an EGL pbuffer context on Mesa's surfaceless
// platform (no display needed), desktop GL with the compatibility profile (GL 1.1 calls work).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

class OffscreenGLError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Sets up the shared EGL display now (loading the GL driver), so that the first off-screen
// context need not. Safe to call from any thread, once or more.
void PrepareOffscreenGL();

// Owns an EGL context with a pbuffer of the given size. Throws OffscreenGLError.
class OffscreenGLContext {
 public:
  OffscreenGLContext(int width, int height);
  ~OffscreenGLContext();
  OffscreenGLContext(const OffscreenGLContext&) = delete;
  OffscreenGLContext& operator=(const OffscreenGLContext&) = delete;

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  // RGBA bytes of the current framebuffer, rows bottom-up as GL returns them. Call while a
  // scope of this context is active.
  std::vector<uint8_t> ReadPixels() const;

 private:
  friend class OffscreenGLScope;
  int m_width, m_height;
  void* m_display = nullptr;
  void* m_context = nullptr;
  void* m_surface = nullptr;
};

// Makes the context current for its lifetime and restores what was current before, on every
// exit. Mesa's GLX skips a make-current of the context it believes is still current, so a
// window's GLX context is released first and made current again at the end.
class OffscreenGLScope {
 public:
  explicit OffscreenGLScope(OffscreenGLContext& ctx);
  ~OffscreenGLScope();
  OffscreenGLScope(const OffscreenGLScope&) = delete;
  OffscreenGLScope& operator=(const OffscreenGLScope&) = delete;

 private:
  OffscreenGLContext& m_ctx;
  // The EGL state before the scope.
  void* m_prevDisplay = nullptr;
  void* m_prevContext = nullptr;
  void* m_prevDraw = nullptr;
  void* m_prevRead = nullptr;
  // The GLX state before the scope (only when libGLX is loaded in the process).
  void* m_glxDisplay = nullptr;
  void* m_glxContext = nullptr;
  unsigned long m_glxDrawable = 0;
  unsigned long m_glxReadDrawable = 0;
};
