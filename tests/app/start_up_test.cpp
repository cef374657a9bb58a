// Start-up pieces: the command line, the help mapping, the file type registration, the settings
// and recent files across runs, the clipboard format, the splash and the about box.
#include <wx/display.h>
#include <wx/eventfilter.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/hyperlink.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <memory>

#include "app/about_dlg.h"
#include "app/app_fixture.h"
#include "app/command_line_info.h"
#include "app/file_config_settings_store.h"
#include "app/help_map.h"
#include "app/shell_registration.h"
#include "app/splash_wnd.h"
#include "resources/command_ids.h"

namespace velnor_test {
namespace {

namespace fs = std::filesystem;

TEST(CommandLine, ParsesTheFrameworkSwitches) {
  using C = CCommandLineInfo;
  struct Row {
    std::vector<std::string> args;
    C::ShellCommand command;
    std::string file, printer, driver, port;
    bool splash;
  };
  // Switches ignore case, and an unknown one is skipped, so -zz alone still means a new design
  // with the splash. A leading slash begins a path, not a switch. After -pt the names fill file,
  // printer, driver and port in that order, and missing ones stay empty. A second file name is
  // ignored. -Embedding and -automation keep FileNew but turn the splash off.
  const Row rows[] = {
      {{}, C::FileNew, "", "", "", "", true},
      {{"a.vnx"}, C::FileOpen, "a.vnx", "", "", "", false},
      {{"/abs/path/b.vnx"}, C::FileOpen, "/abs/path/b.vnx", "", "", "", false},
      {{"-p", "a.vnx"}, C::FilePrint, "a.vnx", "", "", "", false},
      {{"-P", "a.vnx"}, C::FilePrint, "a.vnx", "", "", "", false},
      {{"-pt", "a.vnx", "P1", "drv", "port"}, C::FilePrintTo, "a.vnx", "P1", "drv", "port", false},
      {{"-pt", "a.vnx", "P1"}, C::FilePrintTo, "a.vnx", "P1", "", "", false},
      {{"-Embedding"}, C::FileNew, "", "", "", "", false},
      {{"-automation"}, C::FileNew, "", "", "", "", false},
      {{"-dde"}, C::FileDDE, "", "", "", "", false},
      {{"-Regserver"}, C::AppRegister, "", "", "", "", false},
      {{"-Unregister"}, C::AppUnregister, "", "", "", "", false},
      {{"-zz", "c.vnx"}, C::FileOpen, "c.vnx", "", "", "", false},
      {{"-zz"}, C::FileNew, "", "", "", "", true},
      {{"a.vnx", "extra.vnx"}, C::FileOpen, "a.vnx", "", "", "", false},
  };
  for (const Row& r : rows) {
    const C info = ParseCommandLine(r.args);
    const std::string where = r.args.empty() ? "(none)" : r.args[0];
    EXPECT_EQ(info.m_nShellCommand, r.command) << where;
    EXPECT_EQ(info.m_strFileName, r.file) << where;
    EXPECT_EQ(info.m_strPrinterName, r.printer) << where;
    EXPECT_EQ(info.m_strDriverName, r.driver) << where;
    EXPECT_EQ(info.m_strPortName, r.port) << where;
    EXPECT_EQ(info.m_bShowSplash, r.splash) << where;
  }
}

TEST(HelpMap, MapsTheLowWordThroughTheTable) {
  // Only the low 16 bits are looked up, so 0x10000 + 32811 gives 169 just as 32811 does. A low
  // word that is not in the table, such as 128 or 32772, is returned unchanged as the context.
  const std::pair<uint32_t, int> rows[] = {
      {162, 107},           {201, 200},    {32811, 169},         {32813, 10010}, {32814, 10000},
      {32845, 107},         {32872, 160},  {32878, 179},         {32889, 181},   {32896, 184},
      {32901, 186},         {32903, 1059}, {32944, 200},         {57607, 174},   {0x10000 + 32811, 169},
      {0x20000 + 162, 107}, {128, 128},    {0x20000 + 128, 128}, {32772, 32772}, {0x7FFF0000u + 57607, 174},
  };
  for (const auto& [data, context] : rows) {
    const HelpRequest r = MapHelpContext(data);
    EXPECT_FALSE(r.defaultTopic) << data;
    EXPECT_EQ(r.context, context) << data;
  }
  // A low word of zero asks for the default topic, whatever the high word holds.
  EXPECT_TRUE(MapHelpContext(0).defaultTopic);
  EXPECT_TRUE(MapHelpContext(0x20000).defaultTopic);
}

TEST(ShellRegistration, ExecArgumentQuotesAndEscapes) {
  // A desktop entry is unescaped twice, first as a string and then as a quoted argument. A quote,
  // dollar or backtick therefore gets two backslashes in the file, and one backslash becomes four.
  // A percent sign is doubled because it would start a field code. A line break, invalid UTF-8 or
  // an empty path gives an empty result, which means refusal.
  const std::pair<std::string, std::string> rows[] = {
      {"/usr/bin/velnor", "\"/usr/bin/velnor\""},
      {"/opt/my apps/velnor", "\"/opt/my apps/velnor\""},
      {"/a\"b", "\"/a\\\\\"b\""},
      {"/a$b`c", "\"/a\\\\$b\\\\`c\""},
      {"/a\\b", "\"/a\\\\\\\\b\""},
      {"/100%/v", "\"/100%%/v\""},
      {"/a\nb", ""},
      {"/bad\xFF", ""},
      {"", ""},
  };
  for (const auto& [in, out] : rows) EXPECT_EQ(DesktopExecArgument(in), out) << in;
}

TEST(ShellRegistration, WritesTheTypeAndTheEntryOnceUnderXdgDataHome) {
  // getenv returns null for an unset variable and a path cannot be built from null, so
  // XDG_DATA_HOME has to be set before this test runs.
  const fs::path data = fs::path(getenv("XDG_DATA_HOME"));
  const ShellRegistration first = RegisterShellFileTypes("/opt/velnor/bin/velnor");
  ASSERT_TRUE(first.ok);
  // This needs a data directory without an earlier registration; files with the same content would
  // report changed as false, as the second call below does.
  EXPECT_TRUE(first.changed);
  EXPECT_EQ(first.mimeFile, data / "mime/packages/velnor-document.xml");
  EXPECT_EQ(first.desktopFile, data / "applications/velnor.desktop");
  const std::string mime = ReadFile(first.mimeFile);
  EXPECT_NE(mime.find("<glob pattern=\"*.vnx\"/>"), std::string::npos);
  EXPECT_NE(mime.find("type=\"application/x-velnor-document\""), std::string::npos);
  EXPECT_NE(mime.find("<comment>Velnor.Document</comment>"), std::string::npos);
  EXPECT_NE(mime.find("offset=\"1\" value=\"This is a Velnor data file\""), std::string::npos);
  const std::string desktop = ReadFile(first.desktopFile);
  // %f stands outside the quotes because field codes are not allowed inside a quoted argument.
  EXPECT_NE(desktop.find("Exec=\"/opt/velnor/bin/velnor\" %f\n"), std::string::npos);
  EXPECT_NE(desktop.find("MimeType=application/x-velnor-document;\n"), std::string::npos);
  const ShellRegistration again = RegisterShellFileTypes("/opt/velnor/bin/velnor");
  EXPECT_TRUE(again.ok);
  EXPECT_FALSE(again.changed);
  // The path is refused before anything is written, so the entry of the earlier call must still be
  // there unchanged.
  EXPECT_FALSE(RegisterShellFileTypes("/bad\npath").ok);
  EXPECT_EQ(ReadFile(first.desktopFile), desktop) << "a refused path must not overwrite the entry";
  EXPECT_TRUE(UnregisterShellFileTypes());
  EXPECT_FALSE(fs::exists(first.mimeFile));
  EXPECT_FALSE(fs::exists(first.desktopFile));
  EXPECT_TRUE(UnregisterShellFileTypes()) << "nothing to remove is no failure";
}

using StartUpTest = AppTest;

// Nothing here calls the registration itself, so the format, the desktop entry and the drop target
// must all come from Start.
TEST_F(StartUpTest, RegistersTheClipboardFormatAndTheFileType) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(App().GetClipboardFormat().GetId(), "Velnor_CShapeListV1");
  EXPECT_TRUE(fs::exists(fs::path(getenv("XDG_DATA_HOME")) / "applications/velnor.desktop"));
  EXPECT_NE(Frame()->GetDropTarget(), nullptr);
}

TEST_F(StartUpTest, SettingsAndRecentFilesSurviveARestart) {
  ASSERT_TRUE(Start());
  // The dollar sign is deliberate: wxConfig can expand $libs as an environment variable when it
  // reads a value, and the folder has to come back exactly as it was written.
  EXPECT_TRUE(App().WriteSettingsString("Library Folder", "/home/u/My $libs"));
  // Eight files go in and the list holds six, newest first: d8 ends up at index 0 and d3 at index
  // 5, while d1 and d2 fall out.
  for (int i = 1; i <= 8; ++i) App().RecentFiles().Add("/designs/d" + std::to_string(i) + ".vnx");
  App().RecentFiles().Save(App().Settings());
  App().ExitInstance();
  // The second Start happens in the same process, so events left over from the first run are
  // handled before it.
  PumpPending();

  ASSERT_TRUE(Start());
  EXPECT_EQ(App().GetSettingsString("Library Folder"), "/home/u/My $libs");
  ASSERT_EQ(App().RecentFiles().Count(), 6u);
  EXPECT_EQ(App().RecentFiles().Get(0), "/designs/d8.vnx");
  EXPECT_EQ(App().RecentFiles().Get(5), "/designs/d3.vnx");
  wxMenuItem* first = Frame()->GetMenuBar()->FindItem(WxCommandId(ID_FILE_MRU_FILE1));
  ASSERT_NE(first, nullptr);
  // Menu numbers start at 1 while the list starts at 0. GetItemLabel keeps the ampersand that
  // marks the mnemonic.
  EXPECT_EQ(first->GetItemLabel(), "&1 /designs/d8.vnx");
  EXPECT_TRUE(first->IsEnabled());
  // The settings are the file under the private XDG_CONFIG_HOME.
  const std::string conf = ReadFile(CFileConfigSettingsStore::DefaultPath());
  // wxFileConfig escapes the spaces of a group name, so the file really has a backslash before
  // each space.
  EXPECT_NE(conf.find("[Recent\\ File\\ List]"), std::string::npos) << conf;
  EXPECT_NE(conf.find("[Settings]"), std::string::npos);
}

TEST_F(StartUpTest, HelpShowsTheMappedTopicOfTheBook) {
  ASSERT_TRUE(Start());
  // The command id 32811 maps to context 169, whose page is drawing_lines.html. The calls below go
  // through 162, which maps to 107, and through 0, which asks for the default topic and so for the
  // index page.
  Frame()->HtmlHelp(HID_BASE_COMMAND + 32811);
  wxHtmlHelpController* help = Frame()->HelpController();
  ASSERT_NE(help, nullptr);
  ASSERT_NE(help->GetHelpWindow(), nullptr);
  EXPECT_TRUE(help->GetHelpWindow()->GetHtmlWindow()->GetOpenedPage().EndsWith("drawing_lines.html"));
  Frame()->HtmlHelp(HID_BASE_RESOURCE + 162);
  EXPECT_TRUE(help->GetHelpWindow()->GetHtmlWindow()->GetOpenedPage().EndsWith("settings.html"));
  Frame()->HtmlHelp(0);
  EXPECT_TRUE(help->GetHelpWindow()->GetHtmlWindow()->GetOpenedPage().EndsWith("index.html"));
  // The help frame is a top-level window of its own and would otherwise stay open after the test.
  if (wxFrame* f = help->GetFrame()) f->Destroy();
}

TEST_F(StartUpTest, ContextHelpModeExplainsTheNextCommandInsteadOfRunningIt) {
  ASSERT_TRUE(Start());
  // The document target has to accept the command; otherwise the count of 0 below would prove
  // nothing about the help mode.
  docTarget.handles = {ID_INSERT_LINE};
  wxCommandEvent enter(wxEVT_MENU, WxCommandId(ID_CONTEXT_HELP));
  Frame()->ProcessWindowEvent(enter);
  ASSERT_TRUE(Frame()->InContextHelpMode());
  wxCommandEvent line(wxEVT_MENU, WxCommandId(ID_INSERT_LINE));
  // The mode takes this one command, shows its topic and ends. The same event sent again further
  // down runs normally and brings the count to 1.
  Frame()->ProcessWindowEvent(line);
  EXPECT_FALSE(Frame()->InContextHelpMode());
  EXPECT_EQ(docTarget.Count(ID_INSERT_LINE), 0);
  ASSERT_NE(Frame()->HelpController(), nullptr);
  EXPECT_TRUE(
      Frame()->HelpController()->GetHelpWindow()->GetHtmlWindow()->GetOpenedPage().EndsWith("drawing_lines.html"));
  Frame()->ProcessWindowEvent(line);
  EXPECT_EQ(docTarget.Count(ID_INSERT_LINE), 1);
  if (wxFrame* f = Frame()->HelpController()->GetFrame()) f->Destroy();
}

TEST_F(StartUpTest, ContextHelpModeEndsWithEscapeOrAClickThatAsksAboutTheWindow) {
  ASSERT_TRUE(Start());
  wxWindow* view = Frame()->ViewWindow();
  int clicks = 0;
  // Counts the presses that get through to the view. Skip passes them on, so the counter does not
  // change what the view does with a click.
  view->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent& e) {
    ++clicks;
    e.Skip();
  });
  view->SetFocus();
  wxUIActionSimulator sim;
  const wxPoint inside = view->GetScreenRect().GetPosition() + wxPoint(60, 60);
  sim.MouseMove(inside);
  // Simulated input arrives as real system events, some time after the call. Pointer and focus
  // must be in place before the mode starts, or the Escape or the click could end up in another
  // window.
  ASSERT_TRUE(PumpUntil([&] { return wxGetMousePosition() == inside && wxWindow::FindFocus() == view; }));

  wxCommandEvent enter(wxEVT_MENU, WxCommandId(ID_CONTEXT_HELP));
  Frame()->ProcessWindowEvent(enter);
  ASSERT_TRUE(Frame()->InContextHelpMode());
  sim.Char(WXK_ESCAPE);
  EXPECT_TRUE(PumpUntil([&] { return !Frame()->InContextHelpMode(); }));
  // The help controller is created on first use, so a null pointer shows that no help was opened
  // so far in this run.
  EXPECT_EQ(Frame()->HelpController(), nullptr) << "Esc shows no help";

  Frame()->ProcessWindowEvent(enter);
  // MouseClick acts at the current pointer position, which is still the point inside the view set
  // above.
  sim.MouseClick();
  EXPECT_TRUE(PumpUntil([&] { return !Frame()->InContextHelpMode(); }));
  // Waiting for idle gives a click that was wrongly passed on the time to be counted.
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(clicks, 0) << "the click only asked for help";
  ASSERT_NE(Frame()->HelpController(), nullptr);
  EXPECT_TRUE(Frame()->HelpController()->GetHelpWindow()->GetHtmlWindow()->GetOpenedPage().EndsWith("index.html"));
  if (wxFrame* f = Frame()->HelpController()->GetFrame()) f->Destroy();
}

TEST_F(StartUpTest, AboutBoxShowsVersionAndOpensItsLinksThroughTheShell) {
  ASSERT_TRUE(Start());
  // The dialog is neither shown nor run modally, so its controls can be checked without a loop
  // that waits for the user. wxDynamicCast gives null for a missing control or one of another
  // class, which the asserts catch.
  auto* dlg = new CAboutDlg(Frame(), shell);
  EXPECT_EQ(dlg->GetTitle(), "About Velnor");
  auto* version = wxDynamicCast(dlg->FindWindow(CAboutDlg::IDC_VERSION), wxStaticText);
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->GetLabel(), "Velnor Quillet V1.3");
  auto* visit = wxDynamicCast(dlg->FindWindow(CAboutDlg::IDC_VISIT), wxStaticText);
  ASSERT_NE(visit, nullptr);
  EXPECT_EQ(visit->GetLabel(), "Please visit our Website for new version:");
  const std::pair<int, std::string> links[] = {{CAboutDlg::IDC_WEB_DE, kMakerWebGermany},
                                               {CAboutDlg::IDC_MAIL_DE, kMakerMailGermany},
                                               {CAboutDlg::IDC_WEB_US, kMakerWebUsa},
                                               {CAboutDlg::IDC_MAIL_US, kMakerMailUsa}};
  for (const auto& [id, url] : links) {
    auto* link = wxDynamicCast(dlg->FindWindow(id), wxHyperlinkCtrl);
    ASSERT_NE(link, nullptr) << id;
    EXPECT_EQ(link->GetURL(), wxString(url));
    // The event is built by hand and given to the control's handlers, so the step in which wx
    // itself launches a browser is not involved. The address must reach the shell host, which
    // records the four in click order.
    wxHyperlinkEvent click(link, id, link->GetURL());
    link->GetEventHandler()->ProcessEvent(click);
  }
  EXPECT_EQ(shell.urls, (std::vector<std::string>{kMakerWebGermany, kMakerMailGermany, kMakerWebUsa, kMakerMailUsa}));
  EXPECT_EQ(std::string(kMakerMailGermany).rfind("mailto:", 0), 0u);
  EXPECT_NE(dlg->FindWindow(wxID_OK), nullptr);
  // wx windows are released with Destroy, not with delete.
  dlg->Destroy();
}

// The splash pointer and the enabled flag are global, so they outlast a test. The clean-up stands
// in TearDown because it also runs after a failed ASSERT, and it comes before the fixture takes
// the application down.
class SplashTest : public AppTest {
 protected:
  void TearDown() override {
    if (g_pSplash) g_pSplash->Hide();
    CSplashWnd::Enable(false);
    AppTest::TearDown();
  }
};

TEST_F(SplashTest, ShowsOnceCentredForItsTime) {
  CSplashWnd::Enable(true);
  CSplashWnd::Show(IDB_SPLASH, nullptr);
  ASSERT_NE(g_pSplash, nullptr);
  CSplashWnd* first = g_pSplash;
  CSplashWnd::Show(IDB_SPLASH, nullptr);
  EXPECT_EQ(g_pSplash, first) << "a second splash while one is shown";
  // The toolkit may give the window its final size some time after Show, so the size is waited for
  // before the position is compared.
  EXPECT_TRUE(PumpUntil([&] { return first->Window()->GetClientSize() == wxSize(480, 360); }, 3000))
      << first->Window()->GetClientSize().x << " x " << first->Window()->GetClientSize().y;
  // A plain 0 could mean either a display index or a null window pointer, and the cast picks the
  // index.
  const wxRect area = wxDisplay(static_cast<unsigned>(0)).GetClientArea();
  // The splash is centred in the area that task bars leave free. With an area of 1920 by 1080 at
  // 0,0 the corner would be at 720,360.
  EXPECT_EQ(first->Window()->GetPosition(), wxPoint(area.x + (area.width - 480) / 2, area.y + (area.height - 360) / 2));
  EXPECT_TRUE(first->Timer().IsRunning());
  EXPECT_TRUE(first->Timer().IsOneShot());
  EXPECT_EQ(first->Timer().GetInterval(), 4750);
  // Hide also clears the global pointer, which is what lets a later Show put up a new splash.
  first->Hide();
  EXPECT_EQ(g_pSplash, nullptr);
}

TEST_F(SplashTest, DisabledSplashIsNotShown) {
  CSplashWnd::Enable(false);
  CSplashWnd::Show(IDB_SPLASH, nullptr);
  EXPECT_EQ(g_pSplash, nullptr);
}

TEST_F(SplashTest, AKeyDuringTheSplashOnlyClosesIt) {
  ASSERT_TRUE(Start());
  // The view target accepts every command, so a count of 0 later means that the key was swallowed
  // and not that nobody handled it.
  viewTarget.handlesAll = true;
  Frame()->ViewWindow()->SetFocus();
  wxUIActionSimulator sim;
  const wxPoint inside = Frame()->ViewWindow()->GetScreenRect().GetPosition() + wxPoint(40, 40);
  sim.MouseMove(inside);
  ASSERT_TRUE(
      PumpUntil([&] { return wxGetMousePosition() == inside && wxWindow::FindFocus() == Frame()->ViewWindow(); }));
  // The same key works once the splash is gone, so it did reach the frame while it showed.
  CSplashWnd::Enable(true);
  CSplashWnd::Show(IDB_SPLASH, nullptr);
  ASSERT_NE(g_pSplash, nullptr);
  // Sees the splash's timer go off, should it end the splash before the key does.
  struct TimerWatch : wxEventFilter {
    TimerWatch() { wxEvtHandler::AddFilter(this); }
    ~TimerWatch() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& e) override {
      // The id is compared too, so other timers that go off meanwhile do not count.
      if (e.GetEventType() == wxEVT_TIMER && e.GetId() == SPLASH_TIMER_ID) fired = true;
      return Event_Skip;
    }
    bool fired = false;
  } timer;
  // Shared with the handler, which outlives this test with the window.
  auto ups = std::make_shared<int>(0);
  Frame()->ViewWindow()->Bind(wxEVT_KEY_UP, [ups](wxKeyEvent& e) {
    ++*ups;
    e.Skip();
  });
  // T is an accelerator of its own (no modifier key, whose press would close the splash first).
  sim.Char('t');
  // The limit is twice the splash time, so the wait also succeeds when the timer closes the
  // splash. The check after it tells the two cases apart.
  ASSERT_TRUE(PumpUntil([] { return g_pSplash == nullptr; }, 2 * kSplashMilliseconds));
  EXPECT_FALSE(timer.fired) << "the splash ended by its timer, not by the key";
  // The release comes after the press was handled: then nothing the press set off is left to run.
  ASSERT_TRUE(PumpUntil([&] { return *ups > 0; }, 5000));
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(viewTarget.Count(ID_TOGGLE_SUBSTATE), 0);
  // The counterpart of the check above: with the splash gone the same key must run the command
  // exactly once, so the earlier 0 was due to the splash and not to a dead accelerator.
  sim.Char('t');
  EXPECT_TRUE(PumpUntil([&] { return viewTarget.Count(ID_TOGGLE_SUBSTATE) == 1; }, 5000));
}

TEST_F(SplashTest, StartingWithAFileShowsNoSplash) {
  const fs::path file = Home() / "start.vnx";
  WriteFile(file, "VELNOR\nx");
  // The hosts are set by hand instead of through Start, so that the splash can be allowed right
  // before InitInstance. That way a missing splash is due to the file on the command line and not
  // to the switch.
  App().SetMessageBox(&messages);
  App().SetShell(&shell);
  App().SetFileDialogs(&files);
  App().SetDocument(&doc, &docTarget, &view, &viewTarget);
  App().AllowSplash(true);
  ASSERT_TRUE(App().InitInstance({file.string()}));
  App().AllowSplash(false);
  EXPECT_EQ(g_pSplash, nullptr);
  EXPECT_FALSE(App().CommandLine().m_bShowSplash);
}

TEST(CommandLine, RawArgumentsKeepBytesThatAreNotUtf8) {
  // The bytes E9 FF are not valid UTF-8. The strings are not const because argv takes writable
  // pointers, and they must live as long as argv is used.
  std::string program = "velnor", name = "/tmp/panel-\xE9\xFF.vnx", flag = "-p";
  char* argv[] = {program.data(), flag.data(), name.data(), nullptr};
  KeepRawArguments(3, argv);
  // The program name at index 0 is left out and the other bytes come back unchanged, through the
  // parser as well.
  EXPECT_EQ(RawArguments(), (std::vector<std::string>{"-p", name}));
  EXPECT_EQ(ParseCommandLine(RawArguments()).m_strFileName, name);
  // The arguments are kept for the whole process, so a count of 0 empties them again for the tests
  // that follow.
  KeepRawArguments(0, argv);
  EXPECT_TRUE(RawArguments().empty());
}

TEST(CommandLine, StartUpArgumentsKeepWhatTheToolkitDroppedOrCouldNotDecode) {
  const std::string bad = "/tmp/panel-\xE9\xFF.vnx";
  struct Row {
    std::vector<std::string> raw, toolkit, expected;
  };
  // The toolkit's list decides which options were taken: --display, its value :1 and --sync are
  // missing there and stay out. A raw argument that is not valid UTF-8 is put back at its own
  // place, so after -pt the file still comes before P1 and drv. With no raw arguments the
  // toolkit's list is used as it is.
  const Row rows[] = {
      {{}, {"a.vnx"}, {"a.vnx"}},                           // main kept nothing (tests)
      {{"-p", "a.vnx"}, {"-p", "a.vnx"}, {"-p", "a.vnx"}},  // nothing dropped
      {{bad}, {}, {bad}},                                   // a name it could not decode
      {{"-p", bad}, {"-p"}, {"-p", bad}},                   //   after a switch
      {{"--display", ":1", bad}, {}, {bad}},                // its own options taken
      {{"--sync", "a.vnx"}, {"a.vnx"}, {"a.vnx"}},          //   before a plain name
      {{"-pt", bad, "P1", "drv"}, {"-pt", "P1", "drv"}, {"-pt", bad, "P1", "drv"}},
  };
  for (const Row& r : rows) EXPECT_EQ(StartUpArguments(r.raw, r.toolkit), r.expected) << r.raw.size();
}

}  // namespace
}  // namespace velnor_test
