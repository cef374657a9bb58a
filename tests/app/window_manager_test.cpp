// The program under a real window manager: what only one gives (maximising, focus) is as the
// user meets it when the program starts and after its dialogs.
#include <wx/display.h>
#include <wx/glcanvas.h>
#include <wx/prntbase.h>
#include <wx/scrolbar.h>

#include "app/view/velnor_view.h"
#include "app/view_canvas.h"
#include "app/wx_message_box.h"
#include "document/doc_test_support.h"
#include "real_program_fixture.h"
#include "window_manager.h"
#include "x_input.h"
#include "x_keys.h"

namespace velnor_test {
namespace {

namespace fs = std::filesystem;

class WindowManagerTest : public RealProgramTest {
 protected:
  void SetUp() override {
    RealProgramTest::SetUp();
    // Windows that tests before left behind in this process would take the focus.
    for (wxWindow* w : wxTopLevelWindows) w->Destroy();
    PumpPending();
    const std::string why = m_wm.Start();
    ASSERT_TRUE(why.empty()) << why;
  }
  void TearDown() override {
    StopProgram();
    m_wm.Stop();
  }

  CViewCanvas* Canvas() { return dynamic_cast<CViewCanvas*>(Frame()->ViewWindow()); }
  // Waits until the frame is maximised and its view has taken the size that gives it.
  bool Maximised() {
    return PumpUntil([&] {
      CViewCanvas* c = Canvas();
      if (!Frame()->IsMaximized() || !c || !c->GLCanvas()->IsShownOnScreen() || c->PaintCount() == 0) return false;
      const wxSize shown = c->GLCanvas()->GetClientSize();
      const CSize held = c->View().m_clientSize;
      return Frame()->GetSize().x >= wxGetClientDisplayRect().width - 8 && held.cx == shown.x && held.cy == shown.y;
    });
  }

  WindowManager m_wm;
};

TEST_F(WindowManagerTest, TheFirstFitUsesTheMaximisedView) {
  const fs::path file = Home() / "wide.vnx";
  {
    CVelnorDoc design;
    design.OnNewDocument();
    design.m_panelSize = CSize(40000, 8000);
    const std::vector<uint8_t> bytes = design.SaveToBytes();
    WriteFile(file, std::string(bytes.begin(), bytes.end()));
  }
  struct Case {
    const char* what;
    std::vector<std::string> args;
  };
  for (const Case& c : {Case{"a new design", {}}, Case{"a design on the command line", {file.string()}}}) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(StartProgram(c.args, false));
    ASSERT_TRUE(Maximised());
    PumpPending();
    const CVelnorView& v = Canvas()->View();
    const CSize panel = Doc().GetPanelSize();
    const double fit = std::min(double(v.m_clientSize.cx) / panel.cx, double(v.m_clientSize.cy) / panel.cy);
    EXPECT_DOUBLE_EQ(v.m_zoom, fit) << "fitted to " << v.m_zoom * panel.cx << " x " << v.m_zoom * panel.cy
                                    << " in a view of " << v.m_clientSize.cx << " x " << v.m_clientSize.cy;
    EXPECT_EQ(v.m_center, CPoint(panel.cx / 2, panel.cy / 2));
    // Once the user zoomed, a new size of the window keeps the zoom.
    const wxRect shown = Canvas()->GLCanvas()->GetScreenRect();
    ASSERT_TRUE(FakePointerTo(shown.x + shown.width / 2, shown.y + shown.height / 2));
    ASSERT_TRUE(FakeWheelNotch(true));
    ASSERT_TRUE(PumpUntil([&] { return v.m_zoom != fit; }));
    const double zoomed = v.m_zoom;
    Frame()->Maximize(false);
    ASSERT_TRUE(PumpUntil([&] { return v.m_clientSize.cx < shown.width; }));
    PumpPending();
    EXPECT_DOUBLE_EQ(v.m_zoom, zoomed);
    StopProgram();
  }
}

// Runs answer from the event loop of a modal dialog once the window manager made the window of
// the given title active, then every pass until it returns true.
class WhenActive : public wxTimer {
 public:
  WhenActive(std::string title, std::function<bool()> answer) : m_title(std::move(title)), m_answer(std::move(answer)) {
    Start(20);
  }
  void Notify() override {
    if (ActiveWindowTitle() == m_title && m_answer()) Stop();
  }

 private:
  std::string m_title;
  std::function<bool()> m_answer;
};

TEST_F(WindowManagerTest, PrintSetupOpensThePageSetupOnTheToolkitsPrintData) {
  ASSERT_TRUE(StartProgram());
  ASSERT_TRUE(PumpUntil([&] { return ActiveWindowTitle() == std::string(Frame()->GetTitle().utf8_str()); }))
      << ActiveWindowTitle();
  ASSERT_TRUE(theApp().PrintData().IsOk());
  // The print data belongs to the toolkit's printing, so what its dialog sets reaches print jobs.
  ASSERT_NE(theApp().PrintData().GetNativeData(), nullptr);
  EXPECT_STREQ(theApp().PrintData().GetNativeData()->GetClassInfo()->GetClassName(), L"wxGtkPrintNativeData");
  const wxPrintOrientation before = theApp().PrintData().GetOrientation();
  WhenActive answer("Page Setup", [] { return FakeKeyPress(XKey::Escape); });
  Send(ID_FILE_PRINT_SETUP);
  EXPECT_FALSE(answer.IsRunning()) << "the page setup never showed";
  EXPECT_EQ(theApp().PrintData().GetOrientation(), before);
  // And again: the dialog works each time.
  WhenActive again("Page Setup", [] { return FakeKeyPress(XKey::Escape); });
  Send(ID_FILE_PRINT_SETUP);
  EXPECT_FALSE(again.IsRunning());
  EXPECT_TRUE(theApp().PrintData().IsOk());
}

TEST_F(WindowManagerTest, TheViewHasTheKeysWhenTheWindowShowsAndAfterEveryDialog) {
  ASSERT_TRUE(StartProgram({}, false));
  ASSERT_TRUE(Maximised());
  wxWindow* keys = Canvas()->GLCanvas();
  EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == keys; }, 3000))
      << "the focus is on "
      << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetClassInfo()->GetClassName() : L"none");

  CWxMessageBox box;
  struct Case {
    const char* what;
    const char* title;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"a message box", "Velnor question", [&] { box.Show("Go on?", MB_OKCANCEL, "Velnor question"); }},
      {"the about box", "About Velnor", [&] { Send(ID_APP_ABOUT); }},
      {"the page setup", "Page Setup", [&] { Send(ID_FILE_PRINT_SETUP); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The focus was elsewhere in the window before the dialog.
    wxScrollBar* bar = Canvas()->ScrollBar(SB_HORZ);
    bar->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == bar; }, 3000));
    WhenActive answer(c.title, [] { return FakeKeyPress(XKey::Escape); });
    c.run();
    EXPECT_FALSE(answer.IsRunning()) << "the dialog never showed";
    EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == keys; }, 3000));
  }
}

TEST_F(WindowManagerTest, ReturnInTheAboutBoxClosesIt) {
  ASSERT_TRUE(StartProgram());
  ASSERT_TRUE(PumpUntil([&] { return ActiveWindowTitle() == std::string(Frame()->GetTitle().utf8_str()); }))
      << ActiveWindowTitle();
  bool pressed = false;
  WhenActive answer("About Velnor", [&] {
    if (!pressed) {
      pressed = FakeKeyPress(XKey::Return);
      return false;
    }
    // Return opened a link and left the box open: Escape closes it.
    return !shell.urls.empty() && FakeKeyPress(XKey::Escape);
  });
  Send(ID_APP_ABOUT);
  EXPECT_TRUE(pressed);
  EXPECT_TRUE(shell.urls.empty()) << shell.urls.front();
}

}  // namespace
}  // namespace velnor_test
