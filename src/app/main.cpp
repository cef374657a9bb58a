// The program's entry point: the only place that instantiates the application.
#include <cstdio>
#include <cstdlib>

#include "app/command_line_info.h"
#include "app/velnor_app.h"

wxIMPLEMENT_APP_NO_MAIN(CVelnorApp);

namespace {

// A toolkit assertion is a fault of ours or of the toolkit, never a question for the user (its
// dialog's Stop ends the program): it goes to the log.
void LogAssertion(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg) {
  std::fprintf(stderr, "wx assertion %s:%d in %s: %s %s\n", static_cast<const char*>(file.utf8_str()), line,
               static_cast<const char*>(func.utf8_str()), static_cast<const char*>(cond.utf8_str()),
               static_cast<const char*>(msg.utf8_str()));
}

}  // namespace

int main(int argc, char** argv) {
  // Debian's wxWidgets draws GL through GLX only: run on X11 (XWayland on a Wayland desktop),
  // unless the user chose a backend.
  setenv("GDK_BACKEND", "x11", 0);
  wxSetAssertHandler(LogAssertion);
  KeepRawArguments(argc, argv);
  return wxEntry(argc, argv);
}
