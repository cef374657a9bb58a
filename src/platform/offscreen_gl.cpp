/*
 * Renders OpenGL into an EGL pbuffer without a window, on one EGL display that the process shares
 * and sets up once. A context object creates its EGL context and surface together or throws. A
 * scope object makes them current on the calling thread and puts the earlier EGL and GLX state
 * back when it ends. Drawing and reading pixels belong inside a scope, since GL calls act on
 * whatever context is current. The scope keeps a reference to its context, so the context must
 * outlive it.
 */
#include "platform/offscreen_gl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <dlfcn.h>

#include <mutex>
#include <string>

namespace {

// A failed first attempt is remembered too: later calls return EGL_NO_DISPLAY without trying
// again.
EGLDisplay SharedDisplay() {
  static EGLDisplay display = EGL_NO_DISPLAY;
  static std::once_flag once;
  std::call_once(once, [] {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay d = EGL_NO_DISPLAY;
    if (getPlatformDisplay) d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (d != EGL_NO_DISPLAY && eglInitialize(d, &major, &minor)) display = d;
  });
  return display;
}

// eglGetError reports on the calling thread's latest EGL call and resets the code, so use this
// before any other EGL function. A bad match while creating the context ends as "eglCreateContext
// failed (EGL error 0x3009)".
std::string EglErrorText(const char* what) {
  return std::string("Off-screen OpenGL is not available: ") + what + " failed (EGL error 0x" + [] {
    char buf[16];
    snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(eglGetError()));
    return std::string(buf);
  }() + ")";
}

// GLX entry points, looked up only when libGLX is already in the process (a window exists);
// the headless libraries never link GLX.
struct Glx {
  void* (*getCurrentContext)() = nullptr;
  void* (*getCurrentDisplay)() = nullptr;
  unsigned long (*getCurrentDrawable)() = nullptr;
  unsigned long (*getCurrentReadDrawable)() = nullptr;
  int (*makeContextCurrent)(void*, unsigned long, unsigned long, void*) = nullptr;
  bool ok = false;
};

// Looked up again until found: libGLX may be loaded after the first off-screen render.
const Glx& GlxEntryPoints() {
  static Glx glx;
  if (glx.ok) return glx;
  glx = [] {
    Glx g;
    // RTLD_NOLOAD gives a handle only when the library is already in the process. The handle is
    // never closed, so the looked-up pointers stay valid.
    void* lib = dlopen("libGLX.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (!lib) lib = dlopen("libGL.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (!lib) return g;
    g.getCurrentContext = reinterpret_cast<void* (*)()>(dlsym(lib, "glXGetCurrentContext"));
    g.getCurrentDisplay = reinterpret_cast<void* (*)()>(dlsym(lib, "glXGetCurrentDisplay"));
    g.getCurrentDrawable = reinterpret_cast<unsigned long (*)()>(dlsym(lib, "glXGetCurrentDrawable"));
    g.getCurrentReadDrawable = reinterpret_cast<unsigned long (*)()>(dlsym(lib, "glXGetCurrentReadDrawable"));
    g.makeContextCurrent =
        reinterpret_cast<int (*)(void*, unsigned long, unsigned long, void*)>(dlsym(lib, "glXMakeContextCurrent"));
    g.ok = g.getCurrentContext && g.getCurrentDisplay && g.getCurrentDrawable && g.getCurrentReadDrawable &&
           g.makeContextCurrent;
    return g;
  }();
  return glx;
}

}  // namespace

void PrepareOffscreenGL() { SharedDisplay(); }

OffscreenGLContext::OffscreenGLContext(int width, int height)
    : m_width(width < 1 ? 1 : width), m_height(height < 1 ? 1 : height) {
  EGLDisplay display = SharedDisplay();
  if (display == EGL_NO_DISPLAY) throw OffscreenGLError(EglErrorText("eglInitialize"));
  const EGLint configAttribs[] = {EGL_SURFACE_TYPE,
                                  EGL_PBUFFER_BIT,
                                  EGL_RENDERABLE_TYPE,
                                  EGL_OPENGL_BIT,
                                  EGL_RED_SIZE,
                                  8,
                                  EGL_GREEN_SIZE,
                                  8,
                                  EGL_BLUE_SIZE,
                                  8,
                                  EGL_ALPHA_SIZE,
                                  8,
                                  EGL_DEPTH_SIZE,
                                  16,
                                  EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // The call succeeds even when no config matches, so the count has to be checked as well.
  if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1)
    throw OffscreenGLError(EglErrorText("eglChooseConfig"));
  // The bound API is per-thread state that starts as OpenGL ES, so desktop GL must be chosen
  // before the context is created.
  if (!eglBindAPI(EGL_OPENGL_API)) throw OffscreenGLError(EglErrorText("eglBindAPI"));
  // No profile attributes: Mesa gives the compatibility profile, where GL 1.1 calls work.
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
  if (context == EGL_NO_CONTEXT) throw OffscreenGLError(EglErrorText("eglCreateContext"));
  const EGLint surfaceAttribs[] = {EGL_WIDTH, m_width, EGL_HEIGHT, m_height, EGL_NONE};
  EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttribs);
  if (surface == EGL_NO_SURFACE) {
    // The text is built first because eglDestroyContext would overwrite the error code. A throwing
    // constructor gets no destructor call, so the context is released here.
    const std::string text = EglErrorText("eglCreatePbufferSurface");
    eglDestroyContext(display, context);
    throw OffscreenGLError(text);
  }
  m_display = display;
  m_context = context;
  m_surface = surface;
}

OffscreenGLContext::~OffscreenGLContext() {
  // EGL puts off destroying a context that is still current, so it is released first.
  if (eglGetCurrentContext() == m_context) eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroySurface(m_display, m_surface);
  eglDestroyContext(m_display, m_context);
}

std::vector<uint8_t> OffscreenGLContext::ReadPixels() const {
  std::vector<uint8_t> pixels(static_cast<size_t>(m_width) * m_height * 4);
  glFinish();
  // Rows must be exactly width * 4 bytes to fit the buffer. With an alignment of 8 left set, a
  // width of 3 would give 16-byte rows instead of 12.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

OffscreenGLScope::OffscreenGLScope(OffscreenGLContext& ctx) : m_ctx(ctx) {
  m_prevDisplay = eglGetCurrentDisplay();
  m_prevContext = eglGetCurrentContext();
  m_prevDraw = eglGetCurrentSurface(EGL_DRAW);
  m_prevRead = eglGetCurrentSurface(EGL_READ);
  const Glx& glx = GlxEntryPoints();
  if (glx.ok && glx.getCurrentContext()) {
    m_glxContext = glx.getCurrentContext();
    m_glxDisplay = glx.getCurrentDisplay();
    m_glxDrawable = glx.getCurrentDrawable();
    m_glxReadDrawable = glx.getCurrentReadDrawable();
    glx.makeContextCurrent(m_glxDisplay, 0, 0, nullptr);
  }
  if (!eglMakeCurrent(ctx.m_display, ctx.m_surface, ctx.m_surface, ctx.m_context)) {
    // The destructor will not run after this throw, so the window's context is put back here.
    if (m_glxContext) glx.makeContextCurrent(m_glxDisplay, m_glxDrawable, m_glxReadDrawable, m_glxContext);
    throw OffscreenGLError(EglErrorText("eglMakeCurrent"));
  }
}

OffscreenGLScope::~OffscreenGLScope() {
  // Undoes the constructor in reverse order, EGL before GLX. With no earlier EGL context, the
  // pbuffer context is simply released.
  if (m_prevContext != EGL_NO_CONTEXT && m_prevDisplay != EGL_NO_DISPLAY) {
    eglMakeCurrent(m_prevDisplay, m_prevDraw, m_prevRead, m_prevContext);
  } else {
    eglMakeCurrent(m_ctx.m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  }
  if (m_glxContext) {
    GlxEntryPoints().makeContextCurrent(m_glxDisplay, m_glxDrawable, m_glxReadDrawable, m_glxContext);
  }
}
