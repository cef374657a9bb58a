// The print pass: the scene drawn off-screen into the print bitmap, in a context of its own.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <new>

#include "app/view/velnor_view.h"
#include "platform/offscreen_gl.h"

namespace {

std::string GLErrorText(GLenum error) {
  const GLubyte* text = gluErrorString(error);
  return std::string("OpenGL error: ") + (text ? reinterpret_cast<const char*>(text) : "unknown");
}

}  // namespace

bool CVelnorView::RenderPrintBitmap(const PrintLayout& layout, const PrintOptions& options, bool preview,
                                    PrintBitmap& out, std::string& error) {
  out = PrintBitmap{};
  error.clear();
  if (!m_pDocument || !layout.valid) {
    error = "the panel has no size that could be printed";
    return false;
  }
  const PrintRenderSize size = LimitPrintBitmap(layout.bw, layout.bh);

  // The screen's lists stay the screen's: the print pass builds its own in its own context and
  // deletes them there, and the screen's ids come back untouched whatever happens.
  struct ScreenLists {
    CVelnorView& v;
    unsigned gridX, gridY, panel;
    BOOL ready;
    explicit ScreenLists(CVelnorView& view)
        : v(view), gridX(view.m_gridListX), gridY(view.m_gridListY), panel(view.m_panelList), ready(view.m_listsReady) {
      v.m_gridListX = v.m_gridListY = v.m_panelList = 0;
    }
    ~ScreenLists() {
      v.m_gridListX = gridX;
      v.m_gridListY = gridY;
      v.m_panelList = panel;
      v.m_listsReady = ready;
    }
  } screen(*this);

  try {
    OffscreenGLContext ctx(size.width, size.height);
    OffscreenGLScope scope(ctx);
    const auto deletePrintLists = [this] {
      if (m_gridListX != 0) glDeleteLists(m_gridListX, 1);
      if (m_gridListY != 0) glDeleteLists(m_gridListY, 1);
      if (m_panelList != 0) glDeleteLists(m_panelList, 1);
      m_gridListX = m_gridListY = m_panelList = 0;
    };
    // Without a renderer behind the calls, every gl* call would quietly do nothing.
    if (glGetString(GL_RENDERER) == nullptr) {
      error = "the off-screen OpenGL context has no renderer";
      return false;
    }
    GLint maxViewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
    if (maxViewport[0] < size.width || maxViewport[1] < size.height) {
      error = "the print bitmap is larger than OpenGL can draw";
      return false;
    }
    glViewport(0, 0, size.width, size.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, size.width, 0, size.height);
    // Panel units to bitmap pixels, the bitmap possibly drawn smaller than the page takes it.
    const double kx = static_cast<double>(size.width) / layout.bw;
    const double ky = static_cast<double>(size.height) / layout.bh;
    glScaled(layout.sx * kx, layout.sy * ky, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glFrontFace(GL_CW);

    const DisplaySettings& ds = m_pDocument->GetDisplay();
    // The printed grid starts at the origin in whole panel units.
    BuildGridLists(ds.GetGridPitchX(), ds.GetGridPitchY(),
                   CDPoint(std::trunc(ds.GetGridOriginX()), std::trunc(ds.GetGridOriginY())));
    BuildPanelList();
    m_listsReady = TRUE;

    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // A context that draws nothing would give a blank page reported as printed: the cleared
    // white must read back before anything is drawn on it.
    GLubyte probe[4] = {0, 0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, probe);
    if (probe[0] != 255 || probe[1] != 255 || probe[2] != 255) {
      deletePrintLists();
      error = "the off-screen OpenGL context draws nothing";
      return false;
    }

    DrawScene(PrintSceneFlags(options, preview));
    std::vector<uint8_t> pixels = ctx.ReadPixels();
    // Read here, in the print context: once it is gone the errors would be the screen's.
    const GLenum glError = glGetError();
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    deletePrintLists();
    if (glError != GL_NO_ERROR) {
      error = GLErrorText(glError);
      return false;
    }
    out.width = size.width;
    out.height = size.height;
    out.rgba = std::move(pixels);
    return true;
  } catch (const OffscreenGLError& e) {
    error = e.what();
  } catch (const std::bad_alloc&) {
    error = "there is not enough memory for the print bitmap";
  }
  return false;
}
