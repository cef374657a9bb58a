// The program's entry point: the only place that instantiates the application.
#include <cstdlib>

#include <wx/wx.h>

class CVelnorApp : public wxApp {
 public:
  bool OnInit() override {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Velnor");
    frame->Show();
    return true;
  }
};

wxIMPLEMENT_APP_NO_MAIN(CVelnorApp);

int main(int argc, char** argv) {
  // Debian's wxWidgets draws GL through GLX only: run on X11 (XWayland on a Wayland desktop).
  setenv("GDK_BACKEND", "x11", 0);
  return wxEntry(argc, argv);
}
