// A window's GLX context and the off-screen EGL scope share one process: each must draw into its
// own pixels, before and after the other was used.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>

#include <array>
#include <memory>

#include "harness/gui_test_app.h"
#include "platform/offscreen_gl.h"

namespace {

using Rgb = std::array<int, 3>;

// A canvas that counts its paints, so the test can wait for the window to be on screen.
class CountingCanvas : public wxGLCanvas {
 public:
  CountingCanvas(wxWindow* parent, const wxGLAttributes& attrs) : wxGLCanvas(parent, attrs, wxID_ANY) {
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxPaintDC dc(this);
      ++paints;
    });
  }
  int paints = 0;
};

// Clears the current framebuffer to a colour and reads the pixel at (x, y) back.
Rgb ClearAndRead(float r, float g, float b, int x, int y) {
  glClearColor(r, g, b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glFinish();
  unsigned char px[4] = {};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
  return {px[0], px[1], px[2]};
}

Rgb ReadPixel(int x, int y) {
  unsigned char px[4] = {};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
  return {px[0], px[1], px[2]};
}

class GLContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_frame = new wxFrame(nullptr, wxID_ANY, "GL test", wxPoint(0, 0), wxSize(240, 200));
    wxGLAttributes attrs;
    attrs.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).EndList();
    ASSERT_TRUE(wxGLCanvas::IsDisplaySupported(attrs));
    m_canvas = new CountingCanvas(m_frame, attrs);
    m_frame->Show();
    m_frame->Raise();
    ASSERT_TRUE(velnor_test::PumpUntil([&] { return m_canvas->paints > 0 && m_canvas->IsShownOnScreen(); }));
    m_context = std::make_unique<wxGLContext>(m_canvas);
    ASSERT_TRUE(m_context->IsOK());
  }
  void TearDown() override {
    m_context.reset();
    if (m_frame) m_frame->Destroy();
    velnor_test::PumpPending();
  }

  wxFrame* m_frame = nullptr;
  CountingCanvas* m_canvas = nullptr;
  std::unique_ptr<wxGLContext> m_context;
};

TEST_F(GLContextTest, WindowAndOffscreenContextsEachDrawTheirOwnPixels) {
  ASSERT_TRUE(m_canvas->SetCurrent(*m_context));
  glReadBuffer(GL_BACK);
  EXPECT_EQ(ClearAndRead(1, 0, 0, 5, 5), (Rgb{255, 0, 0}));

  OffscreenGLContext offscreen(32, 16);
  {
    OffscreenGLScope scope(offscreen);
    EXPECT_EQ(ClearAndRead(0, 1, 0, 31, 15), (Rgb{0, 255, 0}));
    const std::vector<uint8_t> pixels = offscreen.ReadPixels();
    ASSERT_EQ(pixels.size(), 32u * 16u * 4u);
    EXPECT_EQ(pixels[0], 0);
    EXPECT_EQ(pixels[1], 255);
  }

  // Back in the window's context: it draws, and what it reads is its own buffer, not the
  // off-screen one (a skipped make-current would leave the calls in the EGL context).
  EXPECT_EQ(ReadPixel(5, 5), (Rgb{255, 0, 0}));
  EXPECT_EQ(ClearAndRead(0, 0, 1, 5, 5), (Rgb{0, 0, 255}));
  m_canvas->SwapBuffers();

  {
    OffscreenGLScope scope(offscreen);
    EXPECT_EQ(ReadPixel(3, 3), (Rgb{0, 255, 0})) << "the window's clear reached the off-screen buffer";
  }
  EXPECT_EQ(ClearAndRead(1, 1, 0, 7, 7), (Rgb{255, 255, 0}));
}

TEST_F(GLContextTest, ScopeRestoresTheWindowContextWhenTheBodyThrows) {
  ASSERT_TRUE(m_canvas->SetCurrent(*m_context));
  glReadBuffer(GL_BACK);
  OffscreenGLContext offscreen(8, 8);
  try {
    OffscreenGLScope scope(offscreen);
    ClearAndRead(0, 1, 0, 1, 1);
    throw std::runtime_error("render failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(ClearAndRead(1, 0, 1, 2, 2), (Rgb{255, 0, 255}));
}

}  // namespace
