// The program's entry point: the only place that instantiates the application.
#include <cstdlib>

#include "app/assert_log.h"
#include "app/command_line_info.h"
#include "app/velnor_app.h"
#include "platform/heap_settings.h"

wxIMPLEMENT_APP_NO_MAIN(CVelnorApp);

int main(int argc, char** argv) {
  ConfigureProgramHeap();
  // Debian's wxWidgets draws GL through GLX only: run on X11 (XWayland on a Wayland desktop),
  // unless the user chose a backend.
  setenv("GDK_BACKEND", "x11", 0);
  LogToolkitAssertions();
  KeepRawArguments(argc, argv);
  return wxEntry(argc, argv);
}
