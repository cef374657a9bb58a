// The floor under the program's start-up: a bare toolkit frame, maximised as the program's main
// window is, holding nothing but a GL canvas that clears to the colour given on the command line
// (six hex digits, RRGGBB) at every paint. It links only the toolkit's GL, core and base libraries.
#include <GL/gl.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>

#include <cstdlib>
#include <memory>

namespace {

class CFloorApp : public wxApp {
 public:
  bool OnInit() override {
    const unsigned long rgb = argc > 1 ? std::strtoul(argv[1].utf8_str(), nullptr, 16) : 0xFFFFFF;
    m_red = static_cast<float>((rgb >> 16) & 0xFF) / 255.0f;
    m_green = static_cast<float>((rgb >> 8) & 0xFF) / 255.0f;
    m_blue = static_cast<float>(rgb & 0xFF) / 255.0f;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Start-up floor", wxDefaultPosition, wxSize(1024, 768),
                              wxDEFAULT_FRAME_STYLE | wxMAXIMIZE);
    wxGLAttributes attrs;
    attrs.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).EndList();
    m_canvas = new wxGLCanvas(frame, attrs, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE);
    m_context = std::make_unique<wxGLContext>(m_canvas);
    m_canvas->Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    m_canvas->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxPaintDC dc(m_canvas);
      if (!m_context->SetCurrent(*m_canvas)) return;
      const wxSize size = m_canvas->GetClientSize() * m_canvas->GetContentScaleFactor();
      glViewport(0, 0, size.x, size.y);
      glClearColor(m_red, m_green, m_blue, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
      m_canvas->SwapBuffers();
    });
    frame->Maximize(true);
    frame->Show(true);
    return true;
  }
  int OnExit() override {
    m_context.reset();
    return wxApp::OnExit();
  }

 private:
  wxGLCanvas* m_canvas = nullptr;
  std::unique_ptr<wxGLContext> m_context;
  float m_red = 1, m_green = 1, m_blue = 1;
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(CFloorApp);

int main(int argc, char** argv) {
  // As the program does: the toolkit's GL is GLX only.
  setenv("GDK_BACKEND", "x11", 0);
  return wxEntry(argc, argv);
}
