// The GUI test programs' set-up: the toolkit's environment, wx started inside the test
// program, GoogleTest run from within the wx event loop, wx asserts reported as test failures,
// and a helper that pumps events until a condition holds.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/window.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace velnor_test {

// Handles every event that is due now, then the idle handlers (update handlers of toolbars run there).
inline void PumpPending() {
  wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  if (!loop) return;
  for (int i = 0; i < 1000 && loop->Pending(); ++i) loop->Dispatch();
  wxTheApp->ProcessPendingEvents();
  wxTheApp->ProcessIdle();
}

// Runs the event loop until done() holds; false after timeoutMs without it. Waits for events
// rather than sleeping, so a test takes as long as the state it waits for.
inline bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
  wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  if (!loop) return done();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (loop->Pending()) {
      loop->Dispatch();
    } else {
      wxTheApp->ProcessPendingEvents();
      if (!wxTheApp->ProcessIdle()) loop->DispatchTimeout(10);
    }
  }
  return true;
}

// Runs the event loop until nothing is left to do now: no event due, no posted event waiting,
// and an idle pass that posted nothing new. After waiting for the event that a test caused, this
// lets everything that event set off run, so a test can then assert what did not happen. False
// when the program never came to rest within timeoutMs.
inline bool PumpUntilIdle(int timeoutMs = 10000) {
  wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  if (!loop) return true;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (loop->Pending()) {
      loop->Dispatch();
    } else if (wxTheApp->HasPendingEvents()) {
      wxTheApp->ProcessPendingEvents();
    } else {
      wxTheApp->ProcessIdle();
      if (!loop->Pending() && !wxTheApp->HasPendingEvents()) return true;
    }
  }
}

// The test program's application: Base's behaviour, but OnInit runs every test from inside the
// event loop and ends it; wx asserts fail the running test.
template <class Base>
class GuiTestApp : public Base {
 public:
  bool OnInit() override {
    // Tests open and close main windows one after the other; the loop ends when they are done.
    this->SetExitOnFrameDelete(false);
    this->CallAfter([this] {
      m_result = RUN_ALL_TESTS();
      this->ExitMainLoop();
    });
    return true;
  }
  int OnRun() override {
    Base::OnRun();
    return m_result;
  }
  void OnAssertFailure(const wxChar* file, int line, const wxChar* func, const wxChar* cond,
                       const wxChar* msg) override {
    ADD_FAILURE_AT(wxString(file).utf8_str().data(), line)
        << "wx assert in " << wxString(func).utf8_str().data() << ": " << wxString(cond).utf8_str().data()
        << (msg ? " (" + std::string(wxString(msg).utf8_str().data()) + ")" : std::string());
  }

 private:
  int m_result = 1;
};

// The body of a GUI test program's main: listing tests needs no display (ctest discovers them at
// build time); running them starts wx in the private home that every test program has.
inline int RunGuiTests(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  // The private home is made before main (fixtures/private_home.cpp). No settings daemon, no accessibility bus, pixels
  // from llvmpipe on every machine; Debian's wx draws GL through GLX only.
  setenv("GSETTINGS_BACKEND", "memory", 1);
  setenv("NO_AT_BRIDGE", "1", 1);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  setenv("GDK_BACKEND", "x11", 1);
  // GTK's printing sees the file printer only: a printing system with real queues can hang a
  // headless run. GTK reads this from the private home's settings.
  if (const char* config = getenv("XDG_CONFIG_HOME")) {
    const std::filesystem::path dir = std::filesystem::path(config) / "gtk-3.0";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "settings.ini") << "[Settings]\ngtk-print-backends=file\n";
  }
  return wxEntry(argc, argv);
}

}  // namespace velnor_test
