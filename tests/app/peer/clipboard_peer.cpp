// A second running program for the clipboard tests between two processes: the real program,
// started on the design file its command line names, copies that design's selection with
// Edit > Copy (routed as the menu routes it), writes "copied" to its standard output once the
// clipboard holds the block, and then runs, answering the clipboard's requests, until its
// standard input closes.
#include <unistd.h>
#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>

#include <cstdio>
#include <memory>

#include "app/main_frame.h"
#include "app/velnor_app.h"
#include "app/wx_clipboard.h"
#include "resources/command_ids.h"

namespace {

// Ends the program when the test closes the pipe on the standard input.
class InputClosed : public wxEventLoopSourceHandler {
 public:
  void OnReadWaiting() override {
    char buf[64];
    if (read(STDIN_FILENO, buf, sizeof buf) <= 0) End();
  }
  void OnWriteWaiting() override {}
  void OnExceptionWaiting() override { End(); }

 private:
  void End() {
    if (m_ended) return;
    m_ended = true;
    wxTheApp->ExitMainLoop();
  }
  bool m_ended = false;
};

class PeerApp : public CVelnorApp {
 public:
  bool OnInit() override {
    AllowSplash(false);
    if (!CVelnorApp::OnInit()) return false;
    m_input.reset(
        wxEventLoopBase::AddSourceForFD(STDIN_FILENO, &m_inputClosed, wxEVENT_SOURCE_INPUT | wxEVENT_SOURCE_EXCEPTION));
    CallAfter([this] { Copy(); });
    return true;
  }
  int OnExit() override {
    m_input.reset();
    return CVelnorApp::OnExit();
  }

 private:
  void Copy() {
    wxCommandEvent copy(wxEVT_MENU, WxCommandId(ID_EDIT_COPY));
    copy.SetEventObject(MainFrame());
    MainFrame()->ProcessWindowEvent(copy);
    const bool copied = Clipboard() != nullptr && Clipboard()->IsFormatAvailable();
    std::printf("%s\n", copied ? "copied" : "not copied");
    std::fflush(stdout);
  }

  InputClosed m_inputClosed;
  std::unique_ptr<wxEventLoopSource> m_input;
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(PeerApp);

int main(int argc, char** argv) {
  setenv("GDK_BACKEND", "x11", 0);
  return wxEntry(argc, argv);
}
